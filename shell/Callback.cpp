/*
 * Every Callback registers itself by name with the callback manager of the Input singleton as soon
 * as it is constructed.
 */
#include "shell/Callback.h"

#include "foundation/Singleton.h"
#include "shell/Input.h"

Callback::Callback(const std::string& name_) : name(name_)
{
    Singleton<Input>::instance()->callbackManager.addCallback(this);
}
