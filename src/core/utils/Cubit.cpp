#include "core/utils/Cubit.h"

#include <QMetaEnum>

Cubit::Cubit(int initialState, QObject *parent)
    : QObject(parent)
    , m_state(initialState)
{
}

QString Cubit::stateName() const
{
    const QMetaObject *meta = metaObject();
    const int index = meta->indexOfEnumerator("State");
    if (index < 0)
        return QString::number(m_state);
    return QString::fromLatin1(meta->enumerator(index).valueToKey(m_state));
}

void Cubit::close()
{
    if (m_closed)
        return;
    m_closed = true;
    emit closedChanged();
}

void Cubit::emitState(int state)
{
    if (m_closed)
        return;
    m_state = state;
    ++m_emissions;
    emit stateChanged();
}
