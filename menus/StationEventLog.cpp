// PlanetManager's event log: the pilot's entries and the news, kept to the
// newest, and their saved form.

#include "menus/PlanetManager.h"

#include <istream>
#include <ostream>

#include "galaxy/SaveTokens.h"

static void appendEvent(std::list<QuestEvent>& events, QuestEvent::QuestEventType type,
                        std::string const& text)
{
    events.push_back(QuestEvent(type, text));
    // Keeps the newest MAX_EVENTS entries: once one more than that is added, the oldest one goes.
    if (events.size() > PlanetManager::MAX_EVENTS) {
        events.pop_front();
    }
}

void PlanetManager::addEvent(QuestEvent::QuestEventType type, std::string const& text)
{
    appendEvent(events, type, text);
}

void PlanetManager::saveEvents(std::ostream& out) const
{
    for (const QuestEvent& event : events) {
        writeToken(out, static_cast<int>(event.type));
        writeToken(out, removespaces(event.text));
    }
    // This -1, written after the last pair, is what readEvents stops at.
    out << -1;
}

bool PlanetManager::readEvents(std::istream& in, std::list<QuestEvent>& events, std::string* why)
{
    events.clear();
    std::string token;
    for (size_t read = 0; readToken(in, token); read++) {
        int type = 0;
        if (!parseInt(token, type)) {
            in.setstate(std::ios::failbit);
            return false;
        }
        if (type == -1) {
            return true;
        }
        // The check runs before the text is read, so at most MAX_READ_EVENTS entries are accepted;
        // a longer list is refused rather than trimmed.
        if (read == MAX_READ_EVENTS) {
            return refuseLongList(in, "far more events than the log keeps", why);
        }
        if (!readToken(in, token)) {
            in.setstate(std::ios::failbit);
            return false;
        }
        // Numbers other than the two the game writes are kept as read.
        appendEvent(events, static_cast<QuestEvent::QuestEventType>(type), addspaces(token));
    }
    // The tokens ran out before the -1; the result then rests on the stream's fail state, and the
    // entries read so far are kept.
    return !in.fail();
}
