#pragma once

#include "core/themes/colorscheme/AppColorScheme.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class Navigator;

// Process-wide utilities: the root navigator, local sign-out, the forced refresh
// of every screen, the version reading and the mode in force.
class Utils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDark READ isDarkMode NOTIFY appModeChanged)

public:
    static Utils *instance();
    static Utils *create(class QQmlEngine *, class QJSEngine *);

    // The navigator key's role: navigation without a screen.
    static Navigator *navigatorKey();

    // Local sign-out: forget the token now, delete the stored one in the
    // background, and leave the sign-in route as the only route.
    Q_INVOKABLE static void removeToken();

    // Makes every screen read the colour scheme again, covered screens included.
    Q_INVOKABLE static void rebuildAllChildren();

    // Reads the package version into the session.
    static QCoro::Task<> getVerison();

    static Brightness appMode();
    static void setAppMode(Brightness mode);
    static bool isDarkMode() { return appMode() == Brightness::dark; }

    // Adds a left-to-right mark after a trailing character that would otherwise
    // jump to the wrong end of right-to-left text.
    Q_INVOKABLE static QString fixRtlLastChar(const QString &text);

signals:
    void appModeChanged();

private:
    Utils() = default;
};
