#pragma once

#include "platform/KeepAwake.h"

// Through SetThreadExecutionState on the user-interface thread: display and
// system stay on while active.
class KeepAwakeWindows : public KeepAwake
{
public:
    ~KeepAwakeWindows() override;

    void setActive(bool active) override;
    bool active() const override { return m_active; }

private:
    bool m_active = false;
};
