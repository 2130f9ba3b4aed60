#pragma once

#include <memory>

// Keeps the screen from blanking while a video plays. Active or not; going
// away releases whatever it holds.
class KeepAwake
{
public:
    virtual ~KeepAwake() = default;
    virtual void setActive(bool active) = 0;
    virtual bool active() const = 0;

    // The one for this platform.
    static std::unique_ptr<KeepAwake> create();
};
