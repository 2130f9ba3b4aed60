/*
 * Counts remainingSeconds down on each tick and stops the timer on the first tick that finds it
 * already at zero.
 */
#include "presentation/screens/auth/ResendCountdown.h"

#include "core/utils/FirstFrame.h"

ResendCountdown::ResendCountdown(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &ResendCountdown::tick);
}

void ResendCountdown::setTickMs(int ms)
{
    // Zero, negative or unchanged intervals are ignored.
    if (ms <= 0 || ms == m_timer.interval())
        return;
    m_timer.setInterval(ms);
    emit tickMsChanged();
}

void ResendCountdown::startTimer()
{
    m_timer.start();
    emit runningChanged();
}

void ResendCountdown::startAfterFirstFrame(QQuickWindow *window)
{
    afterNextFrame(window, this, [this] { startTimer(); });
}

void ResendCountdown::restart()
{
    m_remainingSeconds = kFullSeconds;
    emit remainingSecondsChanged();
    startTimer();
}

void ResendCountdown::tick()
{
    // From 1: one tick reaches 0 and notifies; the next stops the timer, so running falls one tick
    // after 0.
    if (m_remainingSeconds != 0) {
        --m_remainingSeconds;
        emit remainingSecondsChanged();
        return;
    }
    m_timer.stop();
    emit runningChanged();
}
