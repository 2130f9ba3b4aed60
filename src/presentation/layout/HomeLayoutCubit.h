#pragma once

#include "core/utils/Cubit.h"

#include <QList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The tab in force on the home layout. Each new home layout page starts on the
// video categories (index 1); tabs change only through the bottom bar.
class HomeLayoutCubit : public Cubit
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // The tab pages, in the bar's order, as the route table resolves them.
    Q_PROPERTY(QList<QUrl> tabPages READ tabPages CONSTANT)

public:
    enum State { HomeLayoutInitial, HomeLayoutChangeScreenState };
    Q_ENUM(State)

    State state() const { return State(stateValue()); }

    static constexpr int initialIndex = 1;

    static HomeLayoutCubit *instance();
    static HomeLayoutCubit *create(class QQmlEngine *, class QJSEngine *);

    int currentIndex() const { return m_currentIndex; }
    QList<QUrl> tabPages() const;

    // A new home layout page: a fresh tab controller on the middle tab.
    Q_INVOKABLE void attachNewLayout();
    Q_INVOKABLE void changeTab(int index);

signals:
    void currentIndexChanged();

private:
    HomeLayoutCubit();

    int m_currentIndex = initialIndex;
};
