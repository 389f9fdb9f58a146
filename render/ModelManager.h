#pragma once

#include <string>

#include "foundation/HashMap.h"

class Model;

// The cache of models by resource name ("models/Hero" reads
// "models/Hero.model"). Never hands out null: a missing or broken model is
// cached like any other and draws nothing (or what of it could be read).
// Process-wide (Singleton<ModelManager>): created on first use, deleted
// with every model by the game object's shut-down.
class ModelManager
{
public:
    ~ModelManager();

    // The look-up every user makes: the cached model, else load(name)
    // cached under the name. Each name is loaded at most once per run.
    Model* getModel(const std::string& name);
    // Loads name + ".model"; logs "Unable to load: NAME.model" on failure
    // and returns the (empty or partial) model all the same.
    Model* load(const std::string& name);
    // Compiles every held model again after the window was re-created.
    void reload();

    HashMap<std::string, Model*> models;
};
