// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/qt_signals.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace ruftaslot::toolkit::qt {

namespace {

constexpr std::array<int, 3> kEndSignals = {SIGTERM, SIGHUP, SIGINT};
constexpr int kRetryMs = 10;

// A signal handler may only write to a descriptor: it tells the event loop through
// this pipe, which has to be reachable from the handler and so lives at file scope.
int g_signalPipe[2] = {-1, -1};

// What each of kEndSignals did before; a signal the user ignored (nohup, a shell's
// background job) stays ignored and is not caught.
struct PreviousAction {
    struct sigaction action {};
    bool caught = false;
};
std::array<PreviousAction, kEndSignals.size()> g_previous;

extern "C" void onEndSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t wrote = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

// Closes open menus and modal boxes, so that the handlers waiting on them go on.
void closeOpenBoxes() {
    for (int guard = 0; guard < 16; ++guard) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            continue;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }
}

} // namespace

QtEndRequests::QtEndRequests(std::function<bool()> end) : m_end(std::move(end)) {
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { onSignalBytes(); });
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
            PreviousAction& previous = g_previous[i];
            previous.caught = ::sigaction(kEndSignals[i], nullptr, &previous.action) == 0 &&
                              previous.action.sa_handler != SIG_IGN &&
                              ::sigaction(kEndSignals[i], &action, nullptr) == 0;
        }
    }
    m_retry = new QTimer(this);
    m_retry->setInterval(kRetryMs);
    connect(m_retry, &QTimer::timeout, this, [this] { attempt(); });
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this, [this] { request(); });
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            if (!m_ended) {
                m_ended = m_end();
            }
        });
    }
}

QtEndRequests::~QtEndRequests() {
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        PreviousAction& previous = g_previous[i];
        if (previous.caught) {
            ::sigaction(kEndSignals[i], &previous.action, nullptr);
            previous.caught = false;
        }
    }
    delete m_notifier;
    m_notifier = nullptr;
    for (int& fd : g_signalPipe) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

void QtEndRequests::endBySignal() {
    if (m_signal == 0) {
        return;
    }
    ::signal(m_signal, SIG_DFL);
    ::raise(m_signal);
}

void QtEndRequests::onSignalBytes() {
    unsigned char bytes[16];
    ssize_t got = 0;
    while ((got = ::read(g_signalPipe[0], bytes, sizeof bytes)) > 0) {
        if (m_signal == 0) {
            m_signal = bytes[0];
        }
    }
    request();
}

void QtEndRequests::request() {
    if (m_ended) {
        return;
    }
    // The boxes' handlers go on once this returns to the event loop, by which time
    // the first attempt has made every answer the one that changes nothing.
    closeOpenBoxes();
    attempt();
    if (!m_ended) {
        m_retry->start();
    }
}

void QtEndRequests::attempt() {
    m_ended = m_end();
    if (m_ended) {
        m_retry->stop();
    }
}

} // namespace ruftaslot::toolkit::qt
