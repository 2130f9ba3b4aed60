/*
 * Process-wide helpers for QML and C++ in one singleton: sign-out goes to Session, screen refresh
 * to Theme, brightness is read from AppThemes, and web addresses are handed to the platform.
 */
#include "core/utils/Utils.h"

#include "core/routes/Navigator.h"
#include "core/themes/AppThemes.h"
#include "core/themes/Theme.h"
#include "core/utils/SafeHtml.h"
#include "core/utils/Session.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLoggingCategory>
#include <QJSEngine>
#include <QQmlEngine>

Utils::Utils()
{
    connect(&AppThemes::instance(), &AppThemes::schemeChanged, this, [this] {
        // m_shownMode holds the mode last announced, so a scheme change that keeps the same
        // brightness emits nothing.
        if (m_shownMode != appMode()) {
            m_shownMode = appMode();
            emit appModeChanged();
        }
    });
}

Utils *Utils::instance()
{
    static Utils *utils = new Utils;
    return utils;
}

Utils *Utils::create(QQmlEngine *, QJSEngine *)
{
    // C++ ownership keeps the QML engine from deleting the object that instance() still returns.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

Navigator *Utils::navigatorKey()
{
    return Navigator::instance();
}

void Utils::removeToken()
{
    Session::instance()->end();
}

void Utils::rebuildAllChildren()
{
    Theme::instance()->refresh();
}

// The part before the first '+': "2.3.1+45" gives "2.3.1", and a text without '+' comes back
// whole.
QString Utils::packageVersion()
{
    // The version field of the package, without a build number.
    return QStringLiteral(QUORVEL_VERSION).section(QLatin1Char('+'), 0, 0);
}

QCoro::Task<> Utils::getVerison()
{
    const QString version = packageVersion();
    // The application's version and the session's version are both set from the same text.
    QCoreApplication::setApplicationVersion(version);
    Session::instance()->setAppVersion(version);
    co_return;
}

Brightness Utils::appMode()
{
    return AppThemes::instance().brightness();
}

void Utils::fixRtlLastChar(QObject *controller)
{
    if (!controller)
        return;
    const int length = controller->property("text").toString().size();
    const int start = controller->property("selectionStart").toInt();
    const int end = controller->property("selectionEnd").toInt();
    // Example: text "abcd" (length 4) with selection 3..3 and caret 3 moves the caret to 4; caret
    // 3 with selection 2..3 stays where it is.
    const int caret = controller->property("cursorPosition").toInt();
    // Only a collapsed caret exactly one before the end moves; a selection or a
    // caret elsewhere is what the member chose. An empty text never matches (-1).
    if (start == end && caret == start && caret == length - 1)
        controller->setProperty("cursorPosition", length);
}

Q_LOGGING_CATEGORY(lcOpen, "quorvel.open")

void Utils::openPdf(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (SafeHtml::isWebAddress(url) && QDesktopServices::openUrl(url))
        return;
    qCInfo(lcOpen) << "document not opened; scheme:" << url.scheme();
    // Emitted on the singleton because the method is static and has no this.
    emit instance()->snackBarRequested(QStringLiteral("Could not open PDF"), 4000);
}

bool Utils::openLink(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!SafeHtml::isWebAddress(url)) {
        qCInfo(lcOpen) << "link not followed; scheme:" << url.scheme();
        return false;
    }
    return QDesktopServices::openUrl(url);
}
