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

    // Local sign-out: forget the token now; the application layer deletes the
    // stored one in the background and leaves the sign-in route as the only route.
    Q_INVOKABLE static void removeToken();

    // Makes every screen read the colour scheme again, covered screens included.
    Q_INVOKABLE static void rebuildAllChildren();

    // Reads the package version into the session.
    static QCoro::Task<> getVerison();
    // The package's version text, without a build number.
    static QString packageVersion();

    // The mode in force, as AppThemes holds it.
    static Brightness appMode();
    static bool isDarkMode() { return appMode() == Brightness::dark; }

    // After a tap into a field: a caret left just before the last character
    // (where a tap at the end of right-to-left text lands) goes to the end.
    // `controller` is a text input (text, selectionStart, selectionEnd,
    // cursorPosition); null does nothing.
    Q_INVOKABLE static void fixRtlLastChar(QObject *controller);

signals:
    void appModeChanged();

private:
    Utils();

    Brightness m_shownMode = appMode();
};
