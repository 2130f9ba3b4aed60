#include "presentation/screens/auth/ResendCountdown.h"

#include "core/utils/FirstFrame.h"

namespace {

int g_tickMs = 1000;

} // namespace

ResendCountdown::ResendCountdown(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ResendCountdown::tick);
}

void ResendCountdown::setTickMs(int ms)
{
    g_tickMs = ms;
}

void ResendCountdown::startTimer()
{
    m_timer.start(g_tickMs);
    emit runningChanged();
}

void ResendCountdown::startAfterFirstFrame(QQuickWindow *window)
{
    afterNextFrame(window, this, [this] { startTimer(); });
}

void ResendCountdown::restart()
{
    m_remainingSeconds = fullSeconds;
    emit remainingSecondsChanged();
    startTimer();
}

void ResendCountdown::tick()
{
    if (m_remainingSeconds != 0) {
        --m_remainingSeconds;
        emit remainingSecondsChanged();
        return;
    }
    m_timer.stop();
    emit runningChanged();
}
