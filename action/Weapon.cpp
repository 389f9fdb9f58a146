#include "action/Weapon.h"

#include <utility>

#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "render/Model.h"
#include "render/ModelManager.h"

Weapon::Weapon(float energyRequired, float reloadTime, std::string name_, std::string description_)
    : energyCost(energyRequired),
      reloadDelay(reloadTime),
      damageMultiplier(1.0f),
      name(std::move(name_)),
      description(std::move(description_))
{
}

Model* Weapon::findModel(const std::string& name)
{
    Model* model = Singleton<ModelManager>::instance()->getModel(name);
    if (model == nullptr) {
        Trace::Log(LOG_ERROR) << "Unable to find model " << name << std::endl;
    }
    return model;
}

void Weapon::drawModel(Model* model)
{
    if (model != nullptr) {
        model->draw();
    }
}
