#pragma once

#include "platform/KeepAwake.h"

#include <QObject>
#include <QString>

// Through the desktop's screensaver over D-Bus (org.freedesktop.ScreenSaver):
// Inhibit gives a cookie, UnInhibit hands it back. The calls never wait for the
// bus; a desktop without the service simply does not answer.
class KeepAwakeLinux : public QObject, public KeepAwake
{
    Q_OBJECT

public:
    explicit KeepAwakeLinux(QString service = QStringLiteral("org.freedesktop.ScreenSaver"));
    ~KeepAwakeLinux() override;

    void setActive(bool active) override;
    bool active() const override { return m_active; }

private:
    void inhibit();
    void uninhibit(uint cookie);

    QString m_service;
    bool m_active = false;
    bool m_pending = false;  // an Inhibit call is on its way
    uint m_cookie = 0;       // 0: nothing held
};
