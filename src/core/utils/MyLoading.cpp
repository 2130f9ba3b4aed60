/*
 * Process-wide overlay flag reached through static calls on one instance; signals only on an
 * actual change, so repeated calls do nothing.
 */
#include "core/utils/MyLoading.h"

#include <QJSEngine>
#include <QQmlEngine>

MyLoading *MyLoading::instance()
{
    static MyLoading *loading = new MyLoading;
    return loading;
}

MyLoading *MyLoading::create(QQmlEngine *, QJSEngine *)
{
    // C++ ownership stops the QML engine from deleting the shared instance.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void MyLoading::show()
{
    MyLoading *self = instance();
    if (self->m_isLoadingShown)
        return;
    self->m_isLoadingShown = true;
    emit self->isLoadingShownChanged();
}

void MyLoading::dismis()
{
    MyLoading *self = instance();
    if (!self->m_isLoadingShown)
        return;
    self->m_isLoadingShown = false;
    emit self->isLoadingShownChanged();
}
