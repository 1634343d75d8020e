// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/design.h"
#include "toolkit/screen.h"
#include "toolkit/timer.h"
#include "windows/controls.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string_view>

class QAction;
class QMenuBar;

namespace ruftaslot::windows {

// The object name of a game window's client area.
inline constexpr const char* kClientName = "client";

// A window of the game: a top-level window of the desktop with its design's caption,
// title-bar buttons, menus on a real menu bar, a client area of the designed size and
// its controls made from the layout table (see Controls). It is loaded (designed
// afresh, then Form_Load), shown, and unloaded (Form_Unload, then hidden), as the
// game's windows are. It stands in the desktop's free area, its design's place moved
// in as little as keeps its frame inside. While disabled, or while its input is
// blocked (the reels spin), it looks as it is but takes no clicks, keys, menu choices
// or close requests; a close asked for while blocked is remembered.
class GameWindow : public QWidget {
public:
    // desktop: the desktop's free area; the design's left 0, top 0 lies at its top-left.
    GameWindow(const forms::WindowDesign& design, toolkit::Screen& screen, QRect desktop);
    ~GameWindow() override;

    const forms::WindowDesign& design() const { return m_design; }
    toolkit::Screen& screen() const { return m_screen; }
    // The area the controls are placed on, below the menu bar.
    QWidget* client() const { return m_client; }
    QMenuBar* menuBar() const { return m_menuBar; }
    // A menu entry of the design, by name; nullptr when it has none of that name.
    QAction* menu(std::string_view name) const;
    // A timer of the design, by name; it ticks only while the window is loaded.
    toolkit::Timer* timer(std::string_view name) const;

    bool loaded() const { return m_loaded; }
    // Loads the window if it is not loaded: every control and timer as designed, then
    // Form_Load.
    void load();
    // Loads if needed and shows the window, in front.
    void open();
    // Form_Unload, then the window goes; nothing when not loaded.
    void unload();

    // The window takes the player's input only while enabled and not blocked.
    bool windowEnabled() const { return m_enabled; }
    void setWindowEnabled(bool enabled) { m_enabled = enabled; }
    bool inputBlocked() const { return m_blocked; }
    void setInputBlocked(bool blocked) { m_blocked = blocked; }
    bool takesInput() const { return m_loaded && m_enabled && !m_blocked; }
    // Whether a press of this control counts: the window takes input and the control
    // is shown and enabled.
    bool accepts(const QWidget* control) const {
        return takesInput() && control->isVisibleTo(this) && control->isEnabled();
    }

    // The close box: unloads while the window takes input, when Form_QueryUnload
    // agrees. Asked while input is blocked, the close waits: takeCloseRequest()
    // tells once.
    void userClose();
    bool takeCloseRequest();

    // Asked, as the window is shown, for the window that owns one kept out of the taskbar.
    std::function<QWidget*()> owner;
    // Told when the window has been unloaded.
    std::function<void()> onUnloaded;
    // Asked before the window shows: a load that ended the program leaves it unshown.
    std::function<bool()> programEnded;

    // The widgets made from the layout table.
    const Controls& controls() const { return *m_controls; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // Whether a close by the close box may go on.
    virtual bool Form_QueryUnload() { return true; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenus();
    void place();
    // The table places the outer frame, whose size the window manager tells only once
    // the window is up: the window is placed again as soon as it is known.
    void placeFrame();
    QPoint framePlace(QMargins frame) const;

    const forms::WindowDesign& m_design;
    toolkit::Screen& m_screen;
    QRect m_desktop;
    QWidget* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    std::unique_ptr<Controls> m_controls;
    std::map<std::string_view, QAction*> m_menus;
    std::map<std::string_view, std::unique_ptr<toolkit::Timer>> m_timers;
    bool m_loaded = false;
    bool m_enabled = true;
    bool m_blocked = false;
    bool m_closeRequested = false;
    int m_placeTries = 0;
    static constexpr int kPlaceTries = 50;
    static constexpr int kPlaceWaitMs = 20;
};

} // namespace ruftaslot::windows
