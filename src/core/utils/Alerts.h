#pragma once

#include "core/utils/AlertDialog.h"
#include "core/utils/SnakState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Snacks and modal dialogs. C++ asks; the frame's toast and dialog layers show.
class Alerts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int openDialogs READ openDialogs NOTIFY openDialogsChanged)
    Q_PROPERTY(int snackDurationMs READ snackDurationMs NOTIFY snackDurationMsChanged)

public:
    static Alerts *instance();
    static Alerts *create(class QQmlEngine *, class QJSEngine *);

    // Shows a snack for 2 s over every page, replacing the one shown; returns at once.
    static void snack(SnakState::Value state, const QString &message);
    // The QML face of snack(): `state` is SnakState.success or SnakState.failed.
    Q_INVOKABLE void snack(int state, const QString &message);

    // Opens `child` in a modal dialog over the whole window. The handle's
    // `closed` signal tells when it has gone; C++ callers can await dialogClosed().
    Q_INVOKABLE AlertDialog *dialog(QQmlComponent *child, const QColor &backgroundColor = QColor());
    static QCoro::Task<> dialogClosed(AlertDialog *dialog);
    // Closes the most recent dialog opened here (what a dialog's content does to leave).
    Q_INVOKABLE void popDialog();

    int openDialogs() const { return int(m_dialogs.size()); }

    // How long a snack stays: 2 s. Tests that inspect a shown snack lengthen it;
    // a change restarts the count of the snack shown.
    static int snackDurationMs();
    static void setSnackDurationMs(int ms);
    // The last snack asked for; tests and logs read it.
    SnakState::Value lastSnackState() const { return m_lastState; }
    QString lastSnackMessage() const { return m_lastMessage; }

signals:
    void snackRequested(int state, const QString &message);
    void dialogRequested(AlertDialog *dialog);
    void openDialogsChanged();
    void snackDurationMsChanged();

private:
    Alerts();
    void closeAllDialogs();

    QList<QPointer<AlertDialog>> m_dialogs;
    SnakState::Value m_lastState = SnakState::success;
    QString m_lastMessage;
};
