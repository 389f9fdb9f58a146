#pragma once

#include <cstdint>

enum TriggerType
{
    TriggerNone = 0,
    TriggerKey = 1,
    TriggerMouseButton = 2,
    TriggerMotion = 3,
};

// One input occurrence, copied by value. As a binding key only the type and
// (except for motion) the key or button code count.
struct Trigger
{
    int32_t type = TriggerNone;
    int32_t data1 = 0;  // SDL key code or mouse button number
    int32_t data2 = 0;  // SDL modifier bits of a key event
    int32_t data3 = 0;  // 16-bit character code of a key event
    float fx = 0.0f;    // horizontal motion
    float fy = 0.0f;    // vertical motion, up positive

    uint32_t hash() const
    {
        if (type == TriggerMotion) {
            return 3000u;
        }
        return static_cast<uint32_t>(type * 1000 + data1);
    }

    bool operator==(const Trigger& other) const
    {
        if (type != other.type) {
            return false;
        }
        if (type == TriggerMotion) {
            return true;
        }
        return data1 == other.data1;
    }
    bool operator!=(const Trigger& other) const { return !(*this == other); }
};
