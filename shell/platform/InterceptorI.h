#pragma once

struct Trigger;

// The input interface of a full-screen mode (menus, station screens,
// message boxes, text entry): while set, it receives every trigger.
class InterceptorI
{
public:
    virtual void input(const Trigger& t, const bool& isDown) = 0;
    virtual ~InterceptorI() {}
};
