#include "action/ParticleTypeLibrary.h"

#include "action/Hero.h"
#include "foundation/Singleton.h"

void ParticleTypeLibrary::createAll()
{
    if (!Singleton<Hero>::_instance) {
        Singleton<Hero>::instance();
    }
}
