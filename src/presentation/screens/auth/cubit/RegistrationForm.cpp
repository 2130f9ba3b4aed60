/*
 * Writes fields through member pointers, emitting changed on each real edit.
 */
#include "presentation/screens/auth/cubit/RegistrationForm.h"

void RegistrationForm::setText(Field field, const QString &value)
{
    if (m_request.*field == value)
        return;
    m_request.*field = value;
    emit changed();
}

void RegistrationForm::clear()
{
    m_request = RegisterRequest{};
    emit changed();
}
