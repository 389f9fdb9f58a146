#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/HashMap.h"

class Callback;

// The registry of named actions, a member of the input object. It owns
// every action registered with it and deletes them in its destructor. The
// actions themselves belong to the game, which gives the function that
// creates them (useActions) before the input object's preinit.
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
    // The function that init calls; set by the game's start-up and kept
    // for the whole run.
    static void useActions(void (*create)());

    // Stores cb under its name in place of an earlier action of that name.
    // The earlier one is kept (bindings may still point to it) and deleted
    // with the registry.
    void addCallback(Callback* cb);

    // The action of that name; an unknown name logs an error and gives the
    // action "TertiaryFire" (null only if that is missing too).
    Callback* getCallback(const std::string& name) const;

    HashMap<std::string, Callback*> callbacks;

private:
    std::vector<std::unique_ptr<Callback>> replaced_;
    static void (*createActions_)();
};
