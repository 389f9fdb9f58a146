#pragma once

#include <string>

struct Trigger;

// A named action that keys, mouse buttons or the mouse motion can be bound
// to. The constructor registers the action with the input object's registry,
// which owns it from then on.
class Callback
{
public:
    explicit Callback(const std::string& name);
    virtual ~Callback() {}
    virtual void performAction(Trigger& t, bool isDown) = 0;

    std::string name;
};
