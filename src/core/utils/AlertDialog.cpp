/*
 * Holds one dialog's open flag. close() only asks the layer; markClosed() clears the flag once,
 * signals, then schedules deletion.
 */
#include "core/utils/AlertDialog.h"

AlertDialog::AlertDialog(QQmlComponent *content, const QColor &backgroundColor, QObject *parent)
    : QObject(parent)
    , m_content(content)
    , m_backgroundColor(backgroundColor)
{
}

void AlertDialog::close()
{
    if (m_open)
        emit closeRequested();
}

void AlertDialog::markClosed()
{
    if (!m_open)
        return;
    m_open = false;
    emit closed();
    // Deletion is deferred, so slots on `closed` still run with a live object.
    deleteLater();
}
