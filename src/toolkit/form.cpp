// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/form.h"

#include "toolkit/clock.h"
#include "toolkit/screen.h"

namespace ruftaslot::toolkit {

Form::Form(Screen& screen, std::string name) : m_screen(screen), m_name(std::move(name)) {
    m_screen.addForm(*this);
}

Form::~Form() {
    m_screen.removeForm(*this);
    // Timers unregister themselves from the host as they are destroyed.
}

// Hands the control the observer set so far, so controls added after setControlObserver get it
// too; timers get the screen's timer host.
void Form::registerControl(Control& control) {
    control.setObserver(m_controlObserver);
    if (auto* timer = dynamic_cast<Timer*>(&control)) {
        timer->setHost(&m_screen.timers());
    }
}

void Form::setControlObserver(ControlObserver* observer) {
    m_controlObserver = observer;
    for (const auto& control : m_controls) {
        control->setObserver(observer);
    }
}

// Returns the first cancel button in stacking order that would take a click, so a disabled one
// lets a later one answer.
Button* Form::cancelButton() const {
    for (const auto& control : m_controls) {
        auto* button = dynamic_cast<Button*>(control.get());
        if (button != nullptr && button->cancel() && button->acceptsInput()) {
            return button;
        }
    }
    return nullptr;
}

Control* Form::find(const std::string& name) const {
    for (const auto& control : m_controls) {
        if (control->name() == name) {
            return control.get();
        }
    }
    return nullptr;
}

MenuItem& Form::addMenu(std::string name, std::string caption) {
    m_menus.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption), *this));
    // Any menu turns the menu bar on, which adds kMenuBarTwips to frameHeight.
    m_frame.menuBar = true;
    return *m_menus.back();
}

void Form::changed() {
    if (m_observer != nullptr) {
        m_observer->formChanged(*this);
    }
}

// Called after m_loaded changes on load and unload, so the host hears of every timer in the new
// state.
void Form::timersChanged() {
    for (const auto& control : m_controls) {
        if (auto* timer = dynamic_cast<Timer*>(control.get())) {
            m_screen.timers().timerChanged(*timer);
        }
    }
}

void Form::setCaption(std::string caption) {
    m_caption = std::move(caption);
    changed();
}

void Form::move(int left, int top) {
    m_left = left;
    m_top = top;
    changed();
}

// The observer hears every call, but onResize runs only when the size really changes on a loaded
// form.
void Form::resize(int width, int height) {
    const bool sizeChanged = width != m_width || height != m_height;
    m_width = width;
    m_height = height;
    changed();
    if (sizeChanged && m_loaded && onResize) {
        onResize();
    }
}

void Form::setBackColor(Color color) {
    m_back = color;
    changed();
}

// The menu bar follows the menus and not the caller, so the current flag is kept.
void Form::setFrame(Frame frame) {
    frame.menuBar = m_frame.menuBar;
    m_frame = frame;
    changed();
}

void Form::setWindowState(WindowState state) {
    const bool stateChanged = state != m_state;
    m_state = state;
    changed();
    if (stateChanged && m_loaded && onResize) {
        onResize();
    }
}

void Form::setEnabled(bool enabled) {
    m_enabled = enabled;
    changed();
}

void Form::setInputBlocked(bool blocked) {
    m_inputBlocked = blocked;
    changed();
}

// State flags are reset before applyDesign so a reload starts from them. m_loaded is set only
// after the design, so sizes set during the design do not run onResize.
void Form::load() {
    if (m_loaded) {
        return;
    }
    m_state = WindowState::Normal;
    m_enabled = true;
    m_inputBlocked = false;
    m_closeRequested = false;
    applyDesign();
    m_loaded = true;
    timersChanged();
    changed();
    if (onLoad) {
        onLoad();
    }
}

// onLoad may unload the form or end the program; in either case the form is not shown.
void Form::show() {
    load();
    if (!m_loaded || m_screen.ended()) {
        return;
    }
    m_screen.bringToFront(*this);
    m_visible = true;
    changed();
}

void Form::hide() {
    m_visible = false;
    changed();
}

// onUnload runs while the form still counts as loaded.
void Form::unload() {
    if (!m_loaded) {
        return;
    }
    if (onUnload) {
        onUnload();
    }
    m_loaded = false;
    m_visible = false;
    timersChanged();
    changed();
}

// A loaded, enabled form with input blocked stores the request for later. Any other form that does
// not take input ignores the close, and onCloseRequest may still veto it.
void Form::userClose() {
    if (m_loaded && m_enabled && m_inputBlocked) {
        m_closeRequested = true;
        return;
    }
    if (!takesInput()) {
        return;
    }
    if (onCloseRequest && !onCloseRequest()) {
        return;
    }
    unload();
}

// Reports a stored request once, and only while loaded, so a request left from before an unload is
// dropped.
bool Form::takeCloseRequest() {
    const bool requested = m_closeRequested && m_loaded;
    m_closeRequested = false;
    return requested;
}

} // namespace ruftaslot::toolkit
