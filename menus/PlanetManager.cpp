#include "menus/PlanetManager.h"

#include <GL/gl.h>

#include <istream>
#include <ostream>

#include "foundation/Singleton.h"
#include "galaxy/SaveTokens.h"
#include "shell/Game.h"
#include "shell/GameState.h"

PlanetManager::PlanetManager() : tick(0.0f), prevTick(0.0f), hyperspaceTarget(nullptr)
{
}

void PlanetManager::setHyperspaceTarget(Planet* planet)
{
    hyperspaceTarget = planet;
    Singleton<Game>::instance()->hyperspaceStartTime = 0.0f;
}

static void appendEvent(std::list<QuestEvent>& events, QuestEvent::QuestEventType type, std::string const& text)
{
    events.push_back(QuestEvent(type, text));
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
    out << -1;
}

bool PlanetManager::readEvents(std::istream& in, std::list<QuestEvent>& events)
{
    events.clear();
    std::string token;
    while (readToken(in, token)) {
        if (token == "-1") {
            return true;
        }
        QuestEvent::QuestEventType type;
        if (token == "0") {
            type = QuestEvent::LogEntry;
        } else if (token == "1") {
            type = QuestEvent::News;
        } else {
            in.setstate(std::ios::failbit);
            return false;
        }
        if (!readToken(in, token)) {
            in.setstate(std::ios::failbit);
            return false;
        }
        appendEvent(events, type, addspaces(token));
    }
    return !in.fail();
}

void PlanetManager::drawCursor(float x, float y, bool marker)
{
    float t = prevTick + (tick - prevTick) * GameState::frameFractionOther;
    int phase = static_cast<int>(t) % 80;
    if (phase > 40) {
        phase = 80 - phase;
    }

    float g;
    float a;
    if (marker) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glLineWidth(2.0f);
        g = 4.0f - phase * 0.08f;
        a = 4.0f;
    } else {
        glColor4f(0.0f, 1.0f, 0.0f, 0.4f + phase * 0.01f);
        glLineWidth(3.0f);
        g = 5.0f;
        a = 10.0f;
    }

    glEnable(GL_LINE_SMOOTH);
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {1.0f, -1.0f}) {
            glBegin(GL_LINE_STRIP);
            glVertex2f(x + sx * (g + a), y + sy * g);
            glVertex2f(x + sx * g, y + sy * g);
            glVertex2f(x + sx * g, y + sy * (g + a));
            glEnd();
        }
    }
    glDisable(GL_LINE_SMOOTH);
}
