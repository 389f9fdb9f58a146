#pragma once

class ParticleGroup;

// A particle group looked up by name once per run and kept: the spawners'
// function-local statics (`static GroupLookup effects(EFFECTS_GROUP2);`,
// then `effects->newParticle(...)`). The first run looks the group up when
// the static is made, as a plain pointer would be set; a later run in the
// same process, whose manager has new groups, at the static's first use.
// A missing group is null (after the manager's ERROR line), once per run.
class GroupLookup
{
public:
    explicit GroupLookup(const char* name);

    ParticleGroup* get();
    operator ParticleGroup*() { return get(); }
    ParticleGroup* operator->() { return get(); }

private:
    void lookUp();

    const char* name_;
    ParticleGroup* group_;
    unsigned run_;
};
