#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>

// One modal dialog opened through Alerts.dialog: what the dialog layer shows and
// the handle its opener keeps. The layer calls markClosed() when the dialog has
// gone, whatever closed it (a click outside, the content, a reset of the navigator).
class AlertDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through Alerts.dialog")
    Q_PROPERTY(QQmlComponent *content READ content CONSTANT)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor CONSTANT)
    Q_PROPERTY(bool hasBackgroundColor READ hasBackgroundColor CONSTANT)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY closed)

public:
    AlertDialog(QQmlComponent *content, const QColor &backgroundColor, QObject *parent = nullptr);

    QQmlComponent *content() const { return m_content; }
    // Invalid when the toolkit's dialog colour is to be used.
    QColor backgroundColor() const { return m_backgroundColor; }
    bool hasBackgroundColor() const { return m_backgroundColor.isValid(); }
    bool isOpen() const { return m_open; }

    // Asks the layer to close the dialog; `closed` follows once it has.
    Q_INVOKABLE void close();
    // Called by the dialog layer when the dialog is gone.
    Q_INVOKABLE void markClosed();

signals:
    void closeRequested();
    void closed();

private:
    QPointer<QQmlComponent> m_content;
    QColor m_backgroundColor;
    bool m_open = true;
};
