/*
 * A fixed pool of particle records for each group. Free and live singly linked lists run through
 * next from the freeHead and usedHead sentinels. A spawn pops the head of the free list, pushes it
 * onto the head of the live list, sets its type, copies in the position or template, then calls
 * the type's init. updateParticles steps the live list and unlinks particles whose update returns
 * false. detectCollisions pairs every live particle of two groups using whole circles or per-part
 * circles. The static type registry falls back to its first entry on an unknown name. init must
 * run before any spawn.
 */
#include "action/ParticleGroup.h"

#include "action/ParticleType.h"
#include "action/ParticleTypeLibrary.h"
#include "foundation/PerRun.h"
#include "foundation/Trace.h"

HashMap<std::string, ParticleType*> ParticleGroup::_particleTypeMap;

ParticleGroup::ParticleGroup(const std::string& name, int n)
    : pool(nullptr), aliveCount(0), name(name), numParticles(n)
{
}

ParticleGroup::~ParticleGroup()
{
    Trace::Log(LOG_INFO) << name << " has " << aliveCount << " particles still alive.\n";
    killAll();
    delete[] pool;
}

bool ParticleGroup::init()
{
    // PerRun makes the type creation below happen once per run, not once per group.
    static PerRun<bool> initialized(false);

    if (numParticles > MAX_PARTICLES) {
        numParticles = MAX_PARTICLES;
    }
    if (numParticles < 0) {
        // Capacity is kept within 0..MAX_PARTICLES, so a request of 5000 gets 2048.
        numParticles = 0;  // an empty pool: every spawn fails
    }
    delete[] pool;
    pool = new ParticleInfo[numParticles];
    // Room for a text in every slot, so that spawning a text particle
    // allocates nothing during play.
    for (int i = 0; i < numParticles; i++) {
        pool[i].text.reserve(TEXT_ROOM);
    }
    // Cleared before reset so that killAll does not walk records of the pool just deleted.
    usedHead.next = nullptr;
    aliveCount = 0;
    reset();

    // The manager's destructor empties the registry: a new run fills it again.
    if (!*initialized) {
        ParticleTypeLibrary::createAll();
        *initialized = true;
    }
    return true;
}

void ParticleGroup::killAll()
{
    for (ParticleInfo* p = usedHead.next; p; p = p->next) {
        p->tod = 0.0f;
        // tod 0 tells the update it is a forced end; its result is ignored. Particles it spawns
        // land at the live head and are not reached by this walk.
        p->particle->update(p);
    }
}

void ParticleGroup::reset()
{
    killAll();
    // Whatever the final updates spawned here goes with the rest.
    for (int i = 0; i < numParticles; i++) {
        // With 3 slots the free list becomes 0 → 1 → 2 → null.
        pool[i].next = i + 1 < numParticles ? &pool[i + 1] : nullptr;
    }
    freeHead.next = numParticles > 0 ? &pool[0] : nullptr;
    usedHead.next = nullptr;
    aliveCount = 0;
}

ParticleInfo* ParticleGroup::takeSlot(ParticleType* type)
{
    ParticleInfo* p = freeHead.next;
    if (!p) {
        Trace::Log(LOG_ERROR) << name << " is out of particles!" << std::endl;
        return nullptr;
    }
    freeHead.next = p->next;
    p->next = usedHead.next;
    usedHead.next = p;
    // Only the type is set here, so the caller can fill fields before init runs.
    p->particle = type;
    return p;
}

ParticleInfo* ParticleGroup::finishSpawn(ParticleInfo* p)
{
    // init runs after the fields are filled, so it can read them; HeroStinger, for example,
    // derives extra.y from position.y.
    p->particle->init(p);
    aliveCount++;
    return p;
}

ParticleInfo* ParticleGroup::newParticle(ParticleType* type, float x, float y, float z)
{
    ParticleInfo* p = takeSlot(type);
    if (!p) {
        return nullptr;
    }
    p->position.x = x;
    p->position.y = y;
    p->position.z = z;
    return finishSpawn(p);
}

ParticleInfo* ParticleGroup::newParticle(ParticleType* type, const ParticleInfo& tmpl)
{
    ParticleInfo* p = takeSlot(type);
    if (!p) {
        return nullptr;
    }
    p->position = tmpl.position;
    p->velocity = tmpl.velocity;
    p->extra = tmpl.extra;
    p->color = tmpl.color;
    // Up to TEXT_ROOM characters fit the capacity reserved in init, so copying the text reuses the
    // slot's buffer.
    p->text = tmpl.text;
    p->damage = tmpl.damage;
    p->related = tmpl.related;
    return finishSpawn(p);
}

static ParticleType* typeFor(const std::string& typeName)
{
    ParticleType* type = ParticleGroup::getParticleType(typeName);
    if (!type) {
        // getParticleType already falls back to the first registered type, so this logs only when
        // the registry is empty.
        Trace::Log(LOG_ERROR) << "Unknown particleType [" << typeName << "]" << std::endl;
    }
    return type;
}

ParticleInfo* ParticleGroup::newParticle(const std::string& typeName, float x, float y, float z)
{
    ParticleType* type = typeFor(typeName);
    return type ? newParticle(type, x, y, z) : nullptr;
}

ParticleInfo* ParticleGroup::newParticle(const std::string& typeName, const ParticleInfo& tmpl)
{
    ParticleType* type = typeFor(typeName);
    return type ? newParticle(type, tmpl) : nullptr;
}

void ParticleGroup::updateParticles()
{
    ParticleInfo* prev = &usedHead;
    ParticleInfo* p = prev->next;
    while (p) {
        // A particle that survives becomes the predecessor of the next one.
        if (p->particle->update(p)) {
            prev = p;
            p = p->next;
            continue;
        }
        // The update may have spawned into this group: new particles sit at
        // the head of the live list, so p's predecessor can have changed
        // when p was at the head.
        while (prev->next != p) {
            prev = prev->next;
        }
        ParticleInfo* next = p->next;
        prev->next = next;
        p->next = freeHead.next;
        // The freed slot goes to the free head, so the next spawn reuses it first.
        freeHead.next = p;
        aliveCount--;
        p = next;
    }
}

void ParticleGroup::drawParticles()
{
    for (ParticleInfo* p = usedHead.next; p; p = p->next) {
        p->particle->draw(p);
    }
}

static bool overlap(float r1, float r2, float dx, float dy)
{
    float r = r1 + r2;
    // Squared distances avoid a square root; circles that only touch exactly do not count as
    // overlapping.
    return r * r > dx * dx + dy * dy;
}

// A particle killed by a hit deals nothing for the rest of the pass.
static void disarmDead(ParticleInfo* p, ParticleInfo* q)
{
    if (p->tod == 0.0f) {
        p->damage = 0;
    }
    if (q->tod == 0.0f) {
        q->damage = 0;
    }
}

// The part-wise test: every circle of p against every circle of q; the
// circle counts are asked again at every turn.
static void detectPartCollisions(ParticleInfo* p, ParticleInfo* q)
{
    ParticleType* pt = p->particle;
    ParticleType* qt = q->particle;
    for (int i = 0; i < pt->getRadiiCount(); i++) {
        float ri = pt->getRadius(i);
        if (ri == 0.0f) {
            // A part radius of 0 means the particle's own radius is used.
            ri = p->radius;
        }
        vec3 oi = pt->getOffset(i);
        float cpx = p->position.x + oi.x;
        float cpy = p->position.y + oi.y;
        for (int j = 0; j < qt->getRadiiCount(); j++) {
            float rj = qt->getRadius(j);
            if (rj == 0.0f) {
                rj = q->radius;
            }
            vec3 oj = qt->getOffset(j);
            float dx = q->position.x + oj.x - cpx;
            float dy = q->position.y + oj.y - cpy;
            if (overlap(ri, rj, dx, dy)) {
                // This form of hit receives the other particle and the part index, rather than a
                // damage value.
                pt->hit(p, q, i);
                qt->hit(q, p, j);
                disarmDead(p, q);
            }
        }
    }
}

void ParticleGroup::detectCollisions(ParticleGroup* other)
{
    for (ParticleInfo* p = usedHead.next; p; p = p->next) {
        for (ParticleInfo* q = other->usedHead.next; q; q = q->next) {
            // The single-circle test is used only when both particles have a radius; if either is
            // 0, the part-wise test runs instead.
            if (p->radius != 0.0f && q->radius != 0.0f) {
                float dx = q->position.x - p->position.x;
                float dy = q->position.y - p->position.y;
                if (overlap(p->radius, q->radius, dx, dy)) {
                    p->particle->hit(p, q->damage, 0);
                    // Each side is hit with the other's damage and part index 0.
                    q->particle->hit(q, p->damage, 0);
                    disarmDead(p, q);
                }
            } else {
                detectPartCollisions(p, q);
            }
        }
    }
}

void ParticleGroup::addParticleType(ParticleType* type)
{
    if (!type) {
        return;
    }
    Trace::Log(LOG_INFO) << "New Particle type: [" << type->name << "]" << std::endl;
    _particleTypeMap[type->name] = type;
}

ParticleType* ParticleGroup::getParticleType(std::string name)
{
    ParticleType* type = findHash(name, _particleTypeMap);
    if (type) {
        return type;
    }
    Trace::Log(LOG_ERROR) << "ParticleGroup never heard of a " << name << " before!" << std::endl;
    auto first = _particleTypeMap.begin();
    // On a miss this returns whichever entry the map's iteration yields first.
    return first == _particleTypeMap.end() ? nullptr : first->second;
}
