#pragma once

#include <iosfwd>
#include <list>
#include <string>

#include "menus/QuestEvent.h"

class Planet;

// The station screens' manager. It keeps the hyperspace target chosen on
// the map and the event log (the pilot's entries and the galaxy news),
// both of which survive leaving and re-entering the station and are
// replaced by a loaded game; the log also by a new campaign.
//
// Singleton<PlanetManager>: created on first use, deleted at shut-down.
class PlanetManager
{
public:
    // The log keeps this many entries, the newest.
    static const size_t MAX_EVENTS = 17;

    PlanetManager();

    // A new target also cancels a running jump countdown.
    void setHyperspaceTarget(Planet* planet);
    Planet* getHyperspaceTarget() const { return hyperspaceTarget; }

    // Appends; beyond 17 entries the oldest goes.
    void addEvent(QuestEvent::QuestEventType type, std::string const& text);
    void clearEvents() { events.clear(); }

    // Every event, oldest first (type, text with "_" for blanks), then -1.
    void saveEvents(std::ostream& out) const;
    // Replaces the log by the events read up to -1 or the end of the
    // stream; false when an entry was damaged.
    bool loadEvents(std::istream& in) { return readEvents(in, events); }
    // The same into a list of one's own, kept to the newest 17.
    static bool readEvents(std::istream& in, std::list<QuestEvent>& out);

    // The animated corner brackets around (x, y): marker true is the white
    // pulsing marker of quest and hyperspace targets, false the green
    // cursor of the map's selection.
    void drawCursor(float x, float y, bool marker);

    float tick;      // +1 per real-time logic step
    float prevTick;  // tick of the step before
    Planet* hyperspaceTarget;  // not owned; null until a galaxy exists
    std::list<QuestEvent> events;  // oldest first
};
