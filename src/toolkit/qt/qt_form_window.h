// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/form.h"
#include "toolkit/qt/qt_controls.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QMenuBar;

namespace ruftaslot::toolkit::qt {

// A form as a top-level window of the desktop: its caption, title-bar buttons and
// place from the form, its menus on a real menu bar, its client area of the
// designed size, and every control a widget on it in the designed stacking and Tab
// order. The window follows the form through the observers; the window manager's
// minimise, restore and close go back to the form (a close is the form's close
// box), and Esc presses the form's cancel button.
class QtFormWindow : public QWidget, public FormObserver, public ControlObserver {
public:
    // desktop: the desktop's free area; the form's left 0, top 0 lies at its top-left.
    // The window's frame stays inside it, moved in from the form's place as needed.
    QtFormWindow(Form& form, QRect desktop);
    ~QtFormWindow() override;

    Form& form() const { return m_form; }
    // The area the controls are placed on, below the menu bar.
    QWidget* client() const { return m_client; }
    QMenuBar* menuBar() const { return m_menuBar; }
    // The widget showing a control; nullptr for one that shows nothing (a timer)
    // or before the form was first loaded.
    QWidget* widgetOf(const Control& control) const;

    // Asked, as the window is shown, for the window that owns a window kept out of
    // the taskbar.
    std::function<QWidget*()> owner;
    // Told when the form has been unloaded.
    std::function<void()> onUnloaded;

    void formChanged(Form& form) override;
    void controlChanged(Control& control) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void buildMenus();
    void applyFrame();
    void applyTabOrder();
    void applyState();
    void placeFrame();
    // Where the frame goes: the form's place, moved in as little as keeps the frame,
    // with the margins the window manager gave it, inside the desktop's free area.
    QPoint framePlace(QMargins frame) const;

    Form& m_form;
    QRect m_desktop;
    QWidget* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    std::map<const Control*, std::unique_ptr<BoundControl>> m_bound;
    bool m_built = false;
    bool m_applying = false;
    bool m_wasLoaded = false;
    int m_placeTries = 0;
    static constexpr int kPlaceTries = 50;
    static constexpr int kPlaceWaitMs = 20;
    Qt::WindowFlags m_flags;
    QPoint m_place;
    QPoint m_framePlace{-1000000, -1000000};
};

} // namespace ruftaslot::toolkit::qt
