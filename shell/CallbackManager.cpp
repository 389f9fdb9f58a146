/*
 * Holds the named action callbacks that input triggers look up. init creates one callback of each
 * action, and each constructor registers itself through addCallback, so the objects reach the map
 * without being stored here. When a name is registered twice, the newest callback is kept and the
 * older one moves to replaced_, so the destructor still deletes both.
 */
#include "shell/CallbackManager.h"

#include "foundation/Trace.h"
#include "shell/ActionCallbacks.h"
#include "shell/Callback.h"

// getCallback returns this callback for an unknown name; the result is null if init has not run.
static const char FALLBACK_ACTION[] = "TertiaryFire";

CallbackManager::CallbackManager() : callbacks(100) {}

CallbackManager::~CallbackManager()
{
    for (auto& entry : callbacks) {
        delete entry.second;
    }
    callbacks.clear();
    for (Callback* cb : replaced_) {
        delete cb;
    }
    replaced_.clear();
}

void CallbackManager::init()
{
    // The order of creation shows in the log.
    new WeaponFireAction("PrimaryFire", 0);
    new WeaponFireAction("SecondaryFire", 1);
    new WeaponFireAction("TertiaryFire", 2);
    new MegaBombFireAction("MegaBomb");
    new RocketFireAction("Rocket");
    new SnapshotAction("Snapshot");
    new MotionAction("Motion");
    new MotionRightAction("MotionRight");
    new MotionLeftAction("MotionLeft");
    new MotionUpAction("MotionUp");
    new MotionDownAction("MotionDown");
    new PauseGame("PauseGame");
    new ConfirmAction("Confirm");
    new EscapeAction("EscapeAction");
    new QuibbetBoard("QuibbetBoard");
    new HyperSpaceJump("HyperSpace");
}

void CallbackManager::addCallback(Callback* cb)
{
    Trace::Log(LOG_INFO) << "Adding callback for action [" << cb->name << "]" << std::endl;
    Callback* old = findHash(cb->name, callbacks);
    // The same object registered again is ignored, so it is never both in the map and in
    // replaced_, which would delete it twice.
    if (old == cb) {
        return;
    }
    if (old) {
        replaced_.push_back(old);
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
    return findHash(std::string(FALLBACK_ACTION), callbacks);
}
