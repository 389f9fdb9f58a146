/*
 * Registers each newly constructed action with the input object's action registry.
 */
#include "shell/platform/Callback.h"

#include "foundation/Singleton.h"
#include "shell/platform/Input.h"

Callback::Callback(const std::string& name_) : name(name_)
{
    Singleton<Input>::instance()->callbackManager.addCallback(this);
}
