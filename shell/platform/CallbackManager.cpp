/*
 * Keeps the actions in a hash map keyed by name. The game's creating function and fallback name
 * sit in static pointers set before init, and init runs that function so each new action registers
 * itself through addCallback.
 */
#include "shell/platform/CallbackManager.h"

#include "foundation/Trace.h"
#include "shell/platform/Callback.h"

void (*CallbackManager::createActions_)() = nullptr;
const char* CallbackManager::fallback_ = nullptr;

CallbackManager::CallbackManager() : callbacks(100) {}

CallbackManager::~CallbackManager()
{
    // Live actions are deleted here; replaced ones are deleted as the unique_ptrs in replaced_ are
    // cleared.
    for (auto& entry : callbacks) {
        delete entry.second;
    }
    callbacks.clear();
    replaced_.clear();
}

void CallbackManager::init()
{
    if (createActions_) {
        createActions_();
    }
}

void CallbackManager::useActions(void (*create)(), const char* fallback)
{
    createActions_ = create;
    fallback_ = fallback;
}

void CallbackManager::addCallback(Callback* cb)
{
    Trace::Log(LOG_INFO) << "Adding callback for action [" << cb->name << "]" << std::endl;
    Callback* old = findHash(cb->name, callbacks);
    // Registering the same object again changes nothing; pushing it into replaced_ as well would
    // delete it twice.
    if (old == cb) {
        return;
    }
    if (old) {
        replaced_.emplace_back(old);
    }
    callbacks[cb->name] = cb;
}

Callback* CallbackManager::getCallback(const std::string& name) const
{
    Callback* cb = findHash(name, callbacks);
    if (cb) {
        return cb;
    }
    Trace::Log(LOG_ERROR) << "Unable to find callback for " << name << std::endl;
    // The fallback is looked up in the same map, so a fallback name that was never registered also
    // yields null.
    return fallback_ ? findHash(std::string(fallback_), callbacks) : nullptr;
}
