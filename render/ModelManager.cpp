/*
 * Caches Model objects by name, loading each one through load on first request. The map owns every
 * model, including failed ones, until the destructor deletes them.
 */
#include "render/ModelManager.h"

#include "foundation/Trace.h"
#include "render/Model.h"

ModelManager::~ModelManager()
{
    for (auto& held : models) {
        delete held.second;
    }
    models.clear();
}

Model* ModelManager::getModel(const std::string& name)
{
    Model* model = findHash(name, models);
    if (!model) {
        model = load(name);
        // A failed model is stored too, so a broken file is read only once.
        models[name] = model;
    }
    return model;
}

Model* ModelManager::load(const std::string& name)
{
    Model* model = new Model();
    if (!model->load(name + ".model")) {
        Trace::Log(LOG_ERROR) << "Unable to load: " << name << ".model" << std::endl;
    }
    return model;
}

void ModelManager::reload()
{
    for (auto& held : models) {
        held.second->reload();
    }
}
