#pragma once

#include <string>

class Callback;

// One row of the game's table of named actions (app/GameActionTable.h).
struct GameAction
{
    const char* name;                            // in "bind" lines, saved bindings and the menu
    Callback* (*make)(const std::string& name);  // the action, registered with the input object
    const char* keys;  // the triggers the shipped configuration binds to it, blank-separated
};

// Makes an action of class A with the constructor's arguments after its name.
template <class A, int... args>
Callback* makeAction(const std::string& name)
{
    return new A(name, args...);
}
