#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/HashMap.h"

class Callback;

// The registry of named actions, a member of the input object. It owns
// every action registered with it and deletes them in its destructor. The
// actions themselves belong to the game, which gives the function that
// creates them and the name of its fallback action (useActions) before
// the input object's preinit.
class CallbackManager
{
public:
    CallbackManager();
    ~CallbackManager();

    CallbackManager(const CallbackManager&) = delete;
    CallbackManager& operator=(const CallbackManager&) = delete;

    // Creates the program's actions with the function given to useActions
    // (none before that); each registers itself on construction.
    void init();
    // The function that init calls and the action an unknown name falls
    // back to (none: null); set by the game's start-up (useGameActions)
    // and kept for the whole run.
    static void useActions(void (*create)(), const char* fallback);

    // Stores cb under its name in place of an earlier action of that name.
    // The earlier one is kept (bindings may still point to it) and deleted
    // with the registry.
    void addCallback(Callback* cb);

    // The action of that name; an unknown name logs an error and gives the
    // fallback action (null when there is none).
    Callback* getCallback(const std::string& name) const;

    HashMap<std::string, Callback*> callbacks;

private:
    std::vector<std::unique_ptr<Callback>> replaced_;
    static void (*createActions_)();
    static const char* fallback_;
};
