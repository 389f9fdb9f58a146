/*
 * Reads one enemy element of a level into an LEnemy definition and builds the enemy from it.
 * Reader wraps the element and turns each missing attribute, child or non-finite number into a
 * WARNING line and a false result, so readDefinition chains its checks with && and stops at the
 * first gap. Named paths come from the LPathManager cache; entry and idle paths are required,
 * while attack and retreat paths that fail are dropped one at a time. createEnemy keeps only
 * enemies that got a particle.
 */
#include "enemies/EnemyFactory.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "enemies/Boss1Enemy.h"
#include "enemies/LEnemy.h"
#include "enemies/LPath.h"
#include "enemies/LPathManager.h"
#include "enemies/SimpleEnemy.h"
#include "foundation/Constants.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "shell/GameState.h"

namespace {

// The element being read, for the log lines that say what it lacks.
class Reader
{
public:
    explicit Reader(TiXmlElement* e) : element(e) {}

    // Logs why the element is skipped; always false.
    bool fail(const std::string& what) const
    {
        Trace::Log(LOG_WARNING) << "Enemy [" << element->ValueStr() << "] line " << element->Row()
                                << ": " << what << ", skipped" << std::endl;
        return false;
    }

    bool text(TiXmlElement* from, const char* attribute, std::string& out) const
    {
        const char* value = from->Attribute(attribute);
        if (!value) {
            // For the element itself the message is just the missing name; for a child the child's
            // name comes first, as in Home has no "x".
            return fail(describe(from) + "no \"" + attribute + "\"");
        }
        out = value;
        return true;
    }

    bool number(TiXmlElement* from, const char* attribute, float& out) const
    {
        std::string value;
        if (!text(from, attribute, value)) {
            return false;
        }
        // atof gives 0 for text that is no number, so only values such as "1e999" (overflowing to
        // infinity) or "nan" fail the check below.
        out = static_cast<float>(atof(value.c_str()));
        // An enemy that never appears or sits nowhere would hold its wave
        // for ever.
        if (!std::isfinite(out)) {
            std::string owner = from == element ? std::string() : from->ValueStr() + " ";
            return fail(owner + "\"" + attribute + "\" is no finite number (" + value + ")");
        }
        return true;
    }

    bool child(const char* name, TiXmlElement*& out) const
    {
        out = element->FirstChildElement(name);
        return out ? true : fail(std::string("no \"") + name + "\"");
    }

    bool point(const char* name, Point3D& out) const
    {
        TiXmlElement* e = nullptr;
        // Stops at the first missing child or coordinate, so only that one is logged.
        return child(name, e) && number(e, "x", out.x) && number(e, "y", out.y) &&
               number(e, "z", out.z);
    }

    // The path a child names, through the cache; null (logged by the
    // cache) when it does not load.
    static LPath* path(TiXmlElement* from)
    {
        const char* name = from->Attribute("Name");
        // A child without "Name" yields null with no cache call; paths then logs it as dropped.
        return name ? Singleton<LPathManager>::instance()->getResource(name) : nullptr;
    }

    // Every child so named whose path loads, in document order.
    std::vector<LPath*> paths(const char* name) const
    {
        std::vector<LPath*> found;
        for (TiXmlElement* e = element->FirstChildElement(name); e;
             e = e->NextSiblingElement(name)) {
            if (LPath* p = path(e)) {
                found.push_back(p);
            } else {
                Trace::Log(LOG_WARNING) << "Enemy [" << element->ValueStr() << "] line " << e->Row()
                                        << ": " << name << " dropped" << std::endl;
            }
        }
        return found;
    }

    TiXmlElement* element;

private:
    std::string describe(TiXmlElement* from) const
    {
        return from == element ? std::string() : from->ValueStr() + " has ";
    }
};

LPath** toArray(const std::vector<LPath*>& paths)
{
    // No paths gives a null array beside a count of 0; otherwise a new[] array holds the same
    // pointers in document order.
    if (paths.empty()) {
        return nullptr;
    }
    LPath** array = new LPath*[paths.size()];
    for (size_t i = 0; i < paths.size(); i++) {
        array[i] = paths[i];
    }
    return array;
}

}  // namespace

LEnemy* EnemyFactory::readDefinition(TiXmlNode* node, int& type)
{
    // Cleared first so that every null return leaves type 0.
    type = 0;
    TiXmlElement* element = node ? node->ToElement() : nullptr;
    if (!element) {
        return nullptr;
    }
    Reader in(element);
    // The unique_ptr frees the definition on each early return; release hands it to the caller
    // only after every check passed.
    std::unique_ptr<LEnemy> d(new LEnemy());
    if (!in.number(element, "spawnTime", d->spawnTime)) {
        return nullptr;
    }
    if (const char* t = element->Attribute("type")) {
        // atoi gives 0 for text that is no number, so such a type makes a SimpleEnemy.
        type = atoi(t);
    }
    TiXmlElement* model = nullptr;
    TiXmlElement* entry = nullptr;
    TiXmlElement* idle = nullptr;
    std::string entryName;
    std::string idleName;
    // Checked in this order, with only the first gap logged.
    if (!in.child("Model", model) || !in.text(model, "Name", d->modelName) ||
        !in.point("SpawnPoint", d->spawnPoint) || !in.point("Home", d->home) ||
        !in.child("EntryPath", entry) || !in.text(entry, "Name", entryName) ||
        !in.child("IdlePath", idle) || !in.text(idle, "Name", idleName)) {
        return nullptr;
    }

    LPathManager* cache = Singleton<LPathManager>::instance();
    d->entryPath = cache->getResource(entryName);
    d->idlePath = cache->getResource(idleName);
    if (!d->entryPath || !d->idlePath) {
        // When both paths fail, the message names the entry path.
        in.fail(std::string(d->entryPath ? "idle" : "entry") + " path did not load");
        return nullptr;
    }

    std::vector<LPath*> attack = in.paths("AttackPath");
    d->numAttackPaths = static_cast<int>(attack.size());
    d->attackPaths = toArray(attack);
    std::vector<LPath*> retreat = in.paths("RetreatPath");
    d->numRetreatPaths = static_cast<int>(retreat.size());
    d->retreatPaths = toArray(retreat);
    return d.release();
}

void EnemyFactory::createEnemy(TiXmlNode* node)
{
    int type = 0;
    LEnemy* definition = readDefinition(node, type);
    if (!definition) {
        return;
    }
    // The pointer is not kept here; a BaseEnemy deletes itself in the update that finds its
    // particle dead.
    BaseEnemy* enemy = type == 1 ? static_cast<BaseEnemy*>(new Boss1Enemy(definition))
                                 : new SimpleEnemy(definition);
    if (!enemy->particle) {
        // A full "Enemies" group: an enemy without a particle would never
        // fly nor die, and its wave would never end.
        Trace::Log(LOG_WARNING) << "Enemy [" << node->ValueStr() << "] line " << node->Row()
                                << ": no room in " << ENEMIES_GROUP << ", skipped" << std::endl;
        // The constructor counted the enemy in GameState::numObjects, so that count is taken back
        // before the delete.
        GameState::numObjects--;
        delete enemy;
    }
}
