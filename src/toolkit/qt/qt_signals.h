// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;
class QTimer;

namespace ruftaslot::toolkit::qt {

// Turns SIGTERM, SIGHUP and SIGINT, and the end of the desktop session, into a
// request to end the program, made on the event loop: open menus and modal boxes
// are closed, then `end` is called, and called again every few milliseconds until
// it returns true (a box's handler has to return first). `end` is called once more
// if the event loop stops without it, so the game is saved however Qt quits.
// A signal ignored when it is made (nohup, a background job) stays ignored.
// One at a time; the signals get their former actions back when it goes.
class QtEndRequests : public QObject {
public:
    explicit QtEndRequests(std::function<bool()> end);
    ~QtEndRequests() override;
    QtEndRequests(const QtEndRequests&) = delete;
    QtEndRequests& operator=(const QtEndRequests&) = delete;

    // The signal that asked the program to end; 0 when none did.
    int signalReceived() const { return m_signal; }
    // Ends the process by that signal, as its default action would have done,
    // once the program has finished; returns when no signal asked for the end.
    void endBySignal();

private:
    void onSignalBytes();
    void request();
    void attempt();

    std::function<bool()> m_end;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_retry = nullptr;
    int m_signal = 0;
    bool m_ended = false;
};

} // namespace ruftaslot::toolkit::qt
