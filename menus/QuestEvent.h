#pragma once

#include <string>

// One entry of the station's event log.
class QuestEvent
{
public:
    // Of int, so that a saved game's other type numbers are held as read.
    enum QuestEventType : int
    {
        LogEntry = 0,  // the pilot's own log
        News = 1,      // galaxy news
    };

    QuestEvent(QuestEventType t, std::string const& s) : type(t), text(s) {}

    QuestEventType type;
    std::string text;
};
