/*
 * Exposes each optional text field of a RegisterRequest as a QML string property. All getters go
 * through text() and all setters through setText(), each taking a member pointer, and every
 * property shares the one changed signal.
 */
#pragma once

#include "domain/requests/RegisterRequest.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The registration being prepared, as the registration and code screens edit
// it: one typed property per field. A field never set stays absent from the
// request (and reads as empty text).
class RegistrationForm : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(QString passwordConfirmation READ passwordConfirmation WRITE setPasswordConfirmation NOTIFY changed)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
    // Local file paths of the two pictures.
    Q_PROPERTY(QString identificationCard READ identificationCard WRITE setIdentificationCard NOTIFY changed)
    Q_PROPERTY(QString moneyReceipt READ moneyReceipt WRITE setMoneyReceipt NOTIFY changed)

public:
    using QObject::QObject;

    // An absent field and an empty one both read as empty text, so QML cannot tell them apart.
    QString name() const { return text(&RegisterRequest::name); }
    QString email() const { return text(&RegisterRequest::email); }
    QString phone() const { return text(&RegisterRequest::phone); }
    QString password() const { return text(&RegisterRequest::password); }
    QString passwordConfirmation() const { return text(&RegisterRequest::passwordConfirmation); }
    QString code() const { return text(&RegisterRequest::code); }
    QString identificationCard() const { return text(&RegisterRequest::identificationCard); }
    QString moneyReceipt() const { return text(&RegisterRequest::moneyReceipt); }

    // Comparing an absent field with any text is unequal, so setting "" on an absent field makes
    // it present and empty and emits changed; setting a present field to its own value does
    // nothing.
    void setName(const QString &value) { setText(&RegisterRequest::name, value); }
    void setEmail(const QString &value) { setText(&RegisterRequest::email, value); }
    void setPhone(const QString &value) { setText(&RegisterRequest::phone, value); }
    void setPassword(const QString &value) { setText(&RegisterRequest::password, value); }
    void setPasswordConfirmation(const QString &value) { setText(&RegisterRequest::passwordConfirmation, value); }
    void setCode(const QString &value) { setText(&RegisterRequest::code, value); }
    void setIdentificationCard(const QString &value) { setText(&RegisterRequest::identificationCard, value); }
    void setMoneyReceipt(const QString &value) { setText(&RegisterRequest::moneyReceipt, value); }

    const RegisterRequest &request() const { return m_request; }
    // Edits made through this reference emit no changed signal.
    RegisterRequest &request() { return m_request; }
    // Every field absent again.
    void clear();

signals:
    // One signal for all eight properties: any edit makes every binding on the form read again.
    void changed();

private:
    using Field = std::optional<QString> RegisterRequest::*;

    // Absent reads as an empty QString.
    QString text(Field field) const { return (m_request.*field).value_or(QString()); }
    void setText(Field field, const QString &value);

    RegisterRequest m_request;
};
