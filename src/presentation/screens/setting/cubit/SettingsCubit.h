#pragma once

#include "core/utils/Cubit.h"

#include <QtQml/qqmlregistration.h>

// Applies the stored dark-mode and colour choice at start, applies and stores
// every later change, and emits after each so the frame refreshes every screen.
class SettingsCubit : public Cubit
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum State { SettingsInitial, SettingsRefresh };
    Q_ENUM(State)

    static SettingsCubit *instance();
    static SettingsCubit *create(class QQmlEngine *, class QJSEngine *);

    Q_INVOKABLE void getTheme();
    Q_INVOKABLE void changeBrightness(bool isDark);
    Q_INVOKABLE void changeTheme(const QString &hex);

private:
    SettingsCubit();
};
