/*
 * Stores the cost, reload, name and description each weapon is built with, and starts every
 * weapon's damage multiplier at 1.
 */
#include "action/Weapon.h"

#include <utility>

#include "render/Model.h"

Weapon::Weapon(float energyRequired, float reloadTime, std::string name_, std::string description_)
    : energyCost(energyRequired),
      reloadDelay(reloadTime),
      damageMultiplier(1.0f),
      name(std::move(name_)),
      description(std::move(description_))
{
}

void Weapon::drawModel(Model* model)
{
    if (model != nullptr) {
        model->draw();
    }
}
