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

    // Opens an item's document with the platform's handler. Only http and https
    // addresses are handed over; any other address, or one that nothing opens,
    // shows the snack bar "Could not open PDF" for 4 s instead.
    Q_INVOKABLE static void openPdf(const QString &address);
    // A link followed in rich text: opened in the system browser when it is a
    // web address, otherwise ignored. Whether it was handed over.
    Q_INVOKABLE static bool openLink(const QString &address);

signals:
    void appModeChanged();
    // The toolkit's snack bar at the bottom of the window (apart from the snacks of Alerts).
    void snackBarRequested(const QString &message, int durationMs);

private:
    Utils();

    Brightness m_shownMode = appMode();
};
