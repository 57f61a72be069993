#include "ui/qt_event_pump.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace tl {

void QtEventPump::yield() {
    if (sinceEvents_.isValid() && sinceEvents_.nsecsElapsed() < yieldIntervalNs) {
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sinceEvents_.start();
}

void QtEventPump::waitForEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    sinceEvents_.start();
}

void QtEventPump::waitForEventsAtMost(std::chrono::milliseconds longest) {
    // The timer's own event ends the wait when no window event comes first.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(std::max(longest, std::chrono::milliseconds(0)));
    waitForEvents();
}

void QtEventPump::pause(int milliseconds) {
    if (milliseconds > 0) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
    }
}

}  // namespace tl
