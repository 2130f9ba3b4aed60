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

public:
    enum State { SplashInitial };
    Q_ENUM(State)

    static SplashCubit *instance();
    static SplashCubit *create(class QQmlEngine *, class QJSEngine *);

    // Yields "auth" or "home_layout"; sets the session on the way.
    QCoro::Task<QString> navigateDirction();

    // The splash screen's sequence: decide, wait, and replace the splash if it is still shown.
    // Runs after the splash's first frame is on screen.
    Q_INVOKABLE void start(QQuickWindow *window);

    static void setDelayMs(int ms);

private:
    SplashCubit();
    QCoro::Task<> run();
};
