#pragma once

#include "core/utils/Cubit.h"

#include <QCoro/QCoroTask>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

// Decides where the client starts: the sign-in route without a stored token,
// else the home layout once the member record has been asked for.
class SplashCubit : public Cubit
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    // How long the splash stays after the decision: 3 s. Tests shorten it.
    Q_PROPERTY(int delayMs READ delayMs WRITE setDelayMs NOTIFY delayMsChanged)

public:
    enum State { SplashInitial };
    Q_ENUM(State)

    State state() const { return State(stateValue()); }

    static SplashCubit *instance();
    static SplashCubit *create(class QQmlEngine *, class QJSEngine *);

    // Yields "auth" or "home_layout"; sets the session on the way.
    QCoro::Task<QString> navigateDirction();

    // The splash screen's sequence: decide, wait, and replace the splash if it is still shown.
    // Runs after the splash's first frame is on screen.
    Q_INVOKABLE void start(QQuickWindow *window);

    int delayMs() const { return m_delayMs; }
    void setDelayMs(int ms);

signals:
    void delayMsChanged();

private:
    SplashCubit();

    int m_delayMs = 3000;
    QCoro::Task<> run();
};
