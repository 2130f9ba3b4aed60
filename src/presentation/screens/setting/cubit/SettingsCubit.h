#pragma once

#include "core/utils/Cubit.h"

#include <QtQml/qqmlregistration.h>

// Applies the stored dark-mode and colour choice at start, applies and stores
// every later change (AppThemes, their one owner, tells every screen), and
// emits after each.
class SettingsCubit : public Cubit
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(State state READ state NOTIFY stateChanged)

public:
    enum State { SettingsInitial, SettingsRefresh };
    Q_ENUM(State)

    State state() const { return State(stateValue()); }

    static SettingsCubit *instance();
    static SettingsCubit *create(class QQmlEngine *, class QJSEngine *);

    Q_INVOKABLE void getTheme();
    Q_INVOKABLE void changeBrightness(bool isDark);
    Q_INVOKABLE void changeTheme(const QString &hex);

private:
    SettingsCubit();
};
