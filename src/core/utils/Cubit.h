#pragma once

#include <QObject>
#include <QString>

// Base of every state holder. A holder has one current state, a value of the
// subclass's Q_ENUM named "State", which the subclass shows as its typed
// `state` property (NOTIFY stateChanged). Every emission notifies, even when
// the value repeats, so listeners treat each one as a new state. Nothing is
// emitted after close().
class Cubit : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged)

public:
    explicit Cubit(int initialState, QObject *parent = nullptr);

    int stateValue() const { return m_state; }
    bool isClosed() const { return m_closed; }
    // How many states were emitted since creation; lets tests tell two equal states apart.
    quint64 emissions() const { return m_emissions; }

    Q_INVOKABLE void close();

signals:
    void stateChanged();
    void closedChanged();

protected:
    void emitState(int state);

private:
    int m_state;
    quint64 m_emissions = 0;
    bool m_closed = false;
};
