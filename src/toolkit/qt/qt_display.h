#pragma once

#include "toolkit/picture.h"
#include "toolkit/screen.h"

#include <QObject>
#include <QPoint>
#include <QSize>

#include <map>
#include <memory>

class QWidget;

namespace ruftaslot::toolkit::qt {

class QtFormWindow;

// The largest whole scale at which the game's 640 x 480 pixels and a window frame
// fit a desktop of this size (1 on 1024 x 768, 2 on 1920 x 1080).
int chooseScale(QSize available);
// Chooses the game's scale from the desktop and sets Qt's scale factor to it, so
// every window of the program, boxes and help included, shows at that scale. A
// short-lived application reads the desktop first; call before the program's
// own QApplication. Returns the scale.
int applyGameScale(char* argv0);
// The screen the game is laid out on, in twips: the desktop's available area at
// the game's scale, as much of it as the game's 640 x 480 pixels use.
QSize screenTwips(QSize availableAtScale);

// Shows the forms of a screen as windows of the desktop, one QtFormWindow each,
// placed from the top-left of the desktop's available area. Refuses the user's
// keys and clicks to a window whose form takes no input (disabled, or blocked
// while the reels spin) without changing its look. Ends the application when the
// screen ends the program, or once the last form has been unloaded.
class QtDisplay : public QObject, public ScreenObserver {
public:
    QtDisplay(Screen& screen, Pictures& pictures);
    ~QtDisplay() override;
    QtDisplay(const QtDisplay&) = delete;
    QtDisplay& operator=(const QtDisplay&) = delete;

    QtFormWindow* windowOf(const Form& form) const;
    // The window of the form shown last that is still shown; nullptr when none.
    QWidget* frontWindow() const;

    void formAdded(Form& form) override;
    void formRemoved(Form& form) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkProgramEnd();

    Screen& m_screen;
    QPoint m_origin;
    std::map<const Form*, std::unique_ptr<QtFormWindow>> m_windows;
};

} // namespace ruftaslot::toolkit::qt
