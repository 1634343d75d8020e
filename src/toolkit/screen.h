// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

namespace ruftaslot::toolkit {

class Form;
class TimerHost;

// Told when a form joins or leaves the screen, so a display can follow.
class ScreenObserver {
public:
    virtual ~ScreenObserver() = default;
    virtual void formAdded(Form& form) = 0;
    virtual void formRemoved(Form& form) = 0;
};

// The display the forms are placed on: 640 x 480 pixels (9600 x 7200 twips) unless
// told otherwise. It knows every form, runs their timers through its timer host,
// and ends the program when asked.
class Screen {
public:
    explicit Screen(TimerHost& timers, int widthTwips = 9600, int heightTwips = 7200)
        : m_timers(timers), m_width(widthTwips), m_height(heightTwips) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    void setHeight(int twips) { m_height = twips; }

    TimerHost& timers() const { return m_timers; }

    void addForm(Form& form);
    void removeForm(Form& form);
    // Every form, back to front: a form comes to the front each time it is shown.
    const std::vector<Form*>& forms() const { return m_forms; }
    void bringToFront(Form& form);

    void setObserver(ScreenObserver* observer) { m_observer = observer; }

    // Ends the program: the display closes once control returns to it.
    void endProgram();
    bool ended() const { return m_ended; }
    std::function<void()> onEnd;

private:
    TimerHost& m_timers;
    int m_width;
    int m_height;
    std::vector<Form*> m_forms;
    ScreenObserver* m_observer = nullptr;
    bool m_ended = false;
};

} // namespace ruftaslot::toolkit
