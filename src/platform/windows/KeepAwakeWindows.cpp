/*
 * While active, sets the calling thread's execution state to keep display and system on. When
 * inactive, and on destruction, it goes back to ES_CONTINUOUS alone.
 */
#include "platform/windows/KeepAwakeWindows.h"

#include <windows.h>

std::unique_ptr<KeepAwake> KeepAwake::create()
{
    return std::make_unique<KeepAwakeWindows>();
}

KeepAwakeWindows::~KeepAwakeWindows()
{
    setActive(false);
}

void KeepAwakeWindows::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    SetThreadExecutionState(active ? (ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) : ES_CONTINUOUS);
}
