/*
 * Stores an int state; emitState counts and notifies every emission, even repeats, and is ignored
 * once close() has run.
 */
#include "core/utils/Cubit.h"


Cubit::Cubit(int initialState, QObject *parent)
    : QObject(parent)
    , m_state(initialState)
{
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
