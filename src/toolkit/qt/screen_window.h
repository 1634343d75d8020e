#pragma once

#include "toolkit/control.h"
#include "toolkit/form.h"
#include "toolkit/screen.h"

#include <QRectF>
#include <QWidget>

#include <map>

namespace ruftaslot::toolkit::qt {

// The program's own 640 x 480 screen in one top-level window, drawn at a whole
// scale factor. Every loaded, visible form is drawn on it as a framed window
// with title bar, border and menu bar, its controls in their stacking order, and
// kept in step with the model through the observers; mouse and keyboard go to
// the handlers through the controls' user* calls. Ending the screen quits the
// application.
class QtScreenWindow : public QWidget,
                       public ScreenObserver,
                       public FormObserver,
                       public ControlObserver {
public:
    QtScreenWindow(Screen& screen, Pictures& pictures, int scale);
    ~QtScreenWindow() override;

    // The largest whole factor at which the screen and a title bar fit the
    // available desktop (1 on 1024 x 768, 2 on 1920 x 1080).
    static int chooseScale(QSize available);
    int scale() const { return m_scale; }

    // Geometry in screen pixels. A form's outer frame, its client area, and the
    // rect a control is drawn in (a label that sizes itself: the size of its text).
    QRectF frameRect(const Form& form) const;
    QRectF clientRect(const Form& form) const;
    QRectF controlRect(const Control& control) const;
    // Where a minimised form shows its title bar.
    QRectF minimisedRect(const Form& form) const;

    void formAdded(Form& form) override;
    void formRemoved(Form& form) override;
    void formChanged(Form& form) override;
    void controlChanged(Control& control) override;

    static constexpr int kBorder = Form::kBorderTwips / kTwipsPerPixel;
    static constexpr int kCaption = Form::kCaptionTwips / kTwipsPerPixel;
    static constexpr int kMenuBar = Form::kMenuBarTwips / kTwipsPerPixel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool shown(const Form& form) const;
    Form* activeForm() const;
    Form* formAt(QPointF point) const;
    Control* controlAt(const Form& form, const Control* container, QPointF point) const;
    // The area a control's children are drawn and clipped to.
    QRectF innerRect(const Control& control) const;
    QRectF visibleRect(const Control& control) const;
    QRectF uncoveredRect(const Control& control) const;
    QRectF menuTitleRect(const Form& form, std::size_t index) const;
    void paintForm(QPainter& painter, const Form& form, const QRectF& dirty);
    void paintMinimised(QPainter& painter, const Form& form);
    void paintChildren(QPainter& painter, const Form& form, const Control* container,
                       const QRectF& clip, const QRectF& dirty);
    void invalidate(const QRectF& screenRect);
    void openMenu(Form& form, std::size_t index);
    void scroll(Control& control, int by);
    int scrollLimit(const Control& control) const;
    void checkProgramEnd();

    Screen& m_screen;
    int m_scale;
    PicturePtr m_icon;
    std::map<const Control*, QRectF> m_drawn;
    std::map<const Form*, bool> m_wasLoaded;
    std::map<const Control*, int> m_scroll;
    Control* m_pressed = nullptr;
    bool m_pressedInside = false;
    const Form* m_menuForm = nullptr;
    std::size_t m_menuIndex = 0;
};

} // namespace ruftaslot::toolkit::qt
