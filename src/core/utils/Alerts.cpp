/*
 * Singleton behind QML's snack and dialog calls. Snacks are recorded and forwarded as signals.
 * Dialog handles are kept in a list of guarded pointers, and each handle removes itself when it
 * signals `closed`. Closing goes through each handle's close(), so the list only shrinks once the
 * layer reports the dialog gone.
 */
#include "core/utils/Alerts.h"

#include "core/routes/Navigator.h"

#include <QCoro/QCoroSignal>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcAlerts, "quorvel.alerts")

Alerts::Alerts()
{
    // A reset of the navigator (local sign-out included) leaves no dialog behind.
    connect(Navigator::instance(), &Navigator::closeDialogsRequested, this, &Alerts::closeAllDialogs);
}

Alerts *Alerts::instance()
{
    // Never deleted; create() hands QML this same object under C++ ownership so the engine will
    // not free it.
    static Alerts *alerts = new Alerts;
    return alerts;
}

Alerts *Alerts::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

namespace {

int g_snackDurationMs = 2000;

} // namespace

int Alerts::snackDurationMs()
{
    return g_snackDurationMs;
}

void Alerts::setSnackDurationMs(int ms)
{
    if (g_snackDurationMs == ms)
        return;
    g_snackDurationMs = ms;
    emit instance()->snackDurationMsChanged();
}

void Alerts::snack(SnakState::Value state, const QString &message)
{
    Alerts *self = instance();
    self->m_lastState = state;
    self->m_lastMessage = message;
    qCDebug(lcAlerts) << "snack" << state;
    emit self->snackRequested(state, message);
}

void Alerts::snack(int state, const QString &message)
{
    // Any value other than failed becomes success, so snack(5, m) shows a success snack.
    snack(state == SnakState::failed ? SnakState::failed : SnakState::success, message);
}

AlertDialog *Alerts::dialog(QQmlComponent *child, const QColor &backgroundColor)
{
    auto *dialog = new AlertDialog(child, backgroundColor, this);
    QJSEngine::setObjectOwnership(dialog, QJSEngine::CppOwnership);
    m_dialogs.append(dialog);
    // Both signals fire on open and on close, so openDialogs always matches the list size when
    // observers read it.
    connect(dialog, &AlertDialog::closed, this, [this, dialog] {
        m_dialogs.removeAll(dialog);
        emit openDialogsChanged();
    });
    emit openDialogsChanged();
    emit dialogRequested(dialog);
    return dialog;
}

QCoro::Task<> Alerts::dialogClosed(AlertDialog *dialog)
{
    // Returns at once if the dialog is already deleted or closed; otherwise resumes on `closed`,
    // before deferred deletion runs.
    QPointer<AlertDialog> guard(dialog);
    if (!guard || !guard->isOpen())
        co_return;
    co_await qCoro(guard.data(), &AlertDialog::closed);
}

void Alerts::popDialog()
{
    // Deleted or closed handles at the top are dropped until an open one is found; only that one
    // is asked to close.
    while (!m_dialogs.isEmpty()) {
        AlertDialog *last = m_dialogs.last();
        if (last && last->isOpen()) {
            last->close();
            return;
        }
        m_dialogs.removeLast();
    }
}

void Alerts::closeAllDialogs()
{
    // Iterates a copy, because a dialog closed synchronously removes itself from m_dialogs during
    // the loop.
    const auto dialogs = m_dialogs;
    for (const auto &dialog : dialogs)
        if (dialog)
            dialog->close();
}
