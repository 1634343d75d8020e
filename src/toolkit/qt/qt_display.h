// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/picture.h"
#include "toolkit/qt/qt_scale.h"
#include "toolkit/screen.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace ruftaslot::toolkit::qt {

class QtFormWindow;

// Shows the forms of a screen as windows of the desktop, one QtFormWindow each,
// placed from the top-left of the desktop's free area and kept inside it. Refuses the user's
// keys and clicks to a window whose form takes no input (disabled, or blocked
// while the reels spin) without changing its look. Ends the application when the
// screen ends the program, or once the last form has been unloaded. Soon after a
// window or box shows or goes, gives back to the system the memory freed meanwhile.
class QtDisplay : public QObject, public ScreenObserver {
public:
    // desktop: the desktop's free area the windows stand in.
    QtDisplay(Screen& screen, Pictures& pictures, QRect desktop = availableDesktop());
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
    QRect m_desktop;
    std::map<const Form*, std::unique_ptr<QtFormWindow>> m_windows;
    QTimer m_giveBack;
};

// Runs `work` once, from the event loop, after the application's first window has been
// painted: for what the player need not wait for before seeing the game.
void afterFirstFrame(std::function<void()> work);

} // namespace ruftaslot::toolkit::qt
