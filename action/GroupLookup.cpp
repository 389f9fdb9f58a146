/*
 * Resolves a particle group by name through the group manager and caches the pointer, tagged with
 * the run number it was found in.
 */
#include "action/GroupLookup.h"

#include "action/ParticleGroupManager.h"
#include "foundation/PerRun.h"
#include "foundation/Singleton.h"

GroupLookup::GroupLookup(const char* name) : name_(name), group_(nullptr), run_(0)
{
    lookUp();
}

ParticleGroup* GroupLookup::get()
{
    // A new run number means the groups may have been rebuilt, so the lookup is repeated.
    if (run_ != RunNumber::current()) {
        lookUp();
    }
    return group_;
}

void GroupLookup::lookUp()
{
    group_ = Singleton<ParticleGroupManager>::instance()->getParticleGroup(name_);
    run_ = RunNumber::current();
}
