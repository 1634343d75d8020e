// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/control.h"
#include "toolkit/menu.h"
#include "toolkit/timer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ruftaslot::toolkit {

class Screen;

enum class WindowState { Normal, Minimized };

// Told when a form is shown, hidden, moved or unloaded, so a display can follow.
class FormObserver {
public:
    virtual ~FormObserver() = default;
    virtual void formChanged(Form& form) = 0;
};

// A window: owns its controls in stacking order (front first), its menus and its
// timers. Loading applies the design again, so every load starts from the layout
// the window was designed with, then runs the load handler.
class Form {
public:
    Form(Screen& screen, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return m_name; }
    Screen& screen() const { return m_screen; }

    // Controls, created once by the window's design; stacking order is the order
    // of creation, front first.
    template <class T> T& add(std::string name, Control* container = nullptr) {
        auto control = std::make_unique<T>(std::move(name), *this);
        T& ref = *control;
        ref.setContainer(container);
        m_controls.push_back(std::move(control));
        registerControl(ref);
        return ref;
    }
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }
    Control* find(const std::string& name) const;
    MenuItem& addMenu(std::string name, std::string caption);
    const std::vector<std::unique_ptr<MenuItem>>& menus() const { return m_menus; }

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption);
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Moving or sizing runs the resize handler when the size changes.
    void move(int left, int top);
    void resize(int width, int height);
    void setWidth(int width) { resize(width, m_height); }
    void setHeight(int height) { resize(m_width, height); }
    // The frame around the client area, in twips: a fixed single border on each
    // side, the title bar, and the menu bar when the window has menus.
    static constexpr int kBorderTwips = 45;
    static constexpr int kCaptionTwips = 270;
    static constexpr int kMenuBarTwips = 285;
    int frameWidth() const { return 2 * kBorderTwips; }
    int frameHeight() const {
        return 2 * kBorderTwips + kCaptionTwips + (m_frame.menuBar ? kMenuBarTwips : 0);
    }
    // Sizes the window so that its client area is width x height.
    void resizeClient(int width, int height) {
        resize(width + frameWidth(), height + frameHeight());
    }
    int clientWidth() const { return m_width - frameWidth(); }
    int clientHeight() const { return m_height - frameHeight(); }

    Color backColor() const { return m_back; }
    void setBackColor(Color color);

    // Title-bar and frame settings.
    struct Frame {
        bool fixedBorder = true;
        bool minButton = false;
        bool maxButton = false;
        bool controlBox = true;
        bool showInTaskbar = true;
        bool menuBar = false;
    };
    const Frame& frame() const { return m_frame; }
    void setFrame(Frame frame);

    WindowState windowState() const { return m_state; }
    void setWindowState(WindowState state);

    bool loaded() const { return m_loaded; }
    bool visible() const { return m_visible; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // While input is blocked the window looks as it is but takes no clicks,
    // keys, menu choices or close requests.
    bool inputBlocked() const { return m_inputBlocked; }
    void setInputBlocked(bool blocked);
    bool takesInput() const { return m_loaded && m_enabled && !m_inputBlocked; }

    // Loads the window if it is not loaded (design, then the load handler).
    void load();
    // Loads if needed and shows the window.
    void show();
    void hide();
    // Runs the unload handler and removes the window; nothing when not loaded.
    void unload();
    // The close box: unloads while the window takes input. Asked while input is
    // blocked (the reels spin), the close waits: takeCloseRequest() tells once.
    void userClose();
    bool takeCloseRequest();

    std::function<void()> onLoad;
    std::function<void()> onUnload;
    std::function<void()> onResize;
    // Asked when the close box is pressed; returning false keeps the window open.
    std::function<bool()> onCloseRequest;

    void setObserver(FormObserver* observer) { m_observer = observer; }
    // Attaches one observer to every control, those created later included.
    void setControlObserver(ControlObserver* observer);

    // The cancel button (pressed by Esc) when it would take a click; nullptr otherwise.
    Button* cancelButton() const;

protected:
    // Sets every control and the window itself as designed.
    virtual void applyDesign() {}

private:
    void registerControl(Control& control);
    void changed();
    void timersChanged();

    Screen& m_screen;
    std::string m_name;
    std::vector<std::unique_ptr<Control>> m_controls;
    std::vector<std::unique_ptr<MenuItem>> m_menus;
    std::string m_caption;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    Color m_back{0xC0C0C0};
    Frame m_frame;
    WindowState m_state = WindowState::Normal;
    bool m_loaded = false;
    bool m_visible = false;
    bool m_enabled = true;
    bool m_inputBlocked = false;
    bool m_closeRequested = false;
    FormObserver* m_observer = nullptr;
    ControlObserver* m_controlObserver = nullptr;
};

} // namespace ruftaslot::toolkit
