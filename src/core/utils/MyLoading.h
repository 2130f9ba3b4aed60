#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The loading overlay the REST client puts up while a request changes data.
// One flag, so any number of show() calls are matched by one dismis(); the
// frame's overlay follows `isLoadingShown`.
class MyLoading : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isLoadingShown READ isLoadingShown NOTIFY isLoadingShownChanged)

public:
    static MyLoading *instance();
    static MyLoading *create(class QQmlEngine *, class QJSEngine *);

    bool isLoadingShown() const { return m_isLoadingShown; }

    // Puts the overlay up unless it is up already.
    Q_INVOKABLE static void show();
    // Takes it down if it is up; otherwise nothing, and no other dialog is touched.
    Q_INVOKABLE static void dismis();

signals:
    void isLoadingShownChanged();

private:
    MyLoading() = default;

    bool m_isLoadingShown = false;
};
