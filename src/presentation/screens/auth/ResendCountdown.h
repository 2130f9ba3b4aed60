#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The code screen's countdown to "Resend Code": 120 s, one tick a second. The
// button is enabled on the tick that reaches 0; the timer stops one tick later.
class ResendCountdown : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int fullSeconds READ fullSeconds CONSTANT)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY remainingSecondsChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    // The length of one tick; tests shorten it.
    Q_PROPERTY(int tickMs READ tickMs WRITE setTickMs NOTIFY tickMsChanged)

public:
    static constexpr int kFullSeconds = 120;

    explicit ResendCountdown(QObject *parent = nullptr);

    int fullSeconds() const { return kFullSeconds; }
    int remainingSeconds() const { return m_remainingSeconds; }
    bool running() const { return m_timer.isActive(); }
    int tickMs() const { return m_timer.interval(); }
    // A running countdown goes on at the new pace.
    void setTickMs(int ms);

    // A new periodic timer, replacing any running one.
    Q_INVOKABLE void startTimer();
    // startTimer() once the window's next frame is on screen.
    Q_INVOKABLE void startAfterFirstFrame(QQuickWindow *window);
    // Back to the full 120 s and counting.
    Q_INVOKABLE void restart();

signals:
    void remainingSecondsChanged();
    void runningChanged();
    void tickMsChanged();

private:
    void tick();

    QTimer m_timer;
    int m_remainingSeconds = kFullSeconds;
};
