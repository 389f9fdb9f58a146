/*
 * Cycles a text keyword through a list of words separated by whitespace. The constructor splits
 * the list, remembers the index of the stored value, and extends the box 100 units right to make
 * room for the value. Each click advances the index modulo the list size and stores that word.
 * draw shows the keyword's current text from Config, not the list entry.
 */
#include "menus/EnumSelectable.h"

#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "foundation/Tokenizer.h"
#include "foundation/Value.h"
#include "shell/platform/Trigger.h"

EnumSelectable::EnumSelectable(const BoundingBox& box, const std::string& text,
                               const std::string& info, const std::string& variable_,
                               const std::string& valueList)
    : TextOnlySelectable(box, text, info, false, 0.7f, 1.0f, 1.0f, 1.0f),
      variable(variable_),
      current(-1)
{
    std::string stored;
    Singleton<Config>::instance()->getString(variable, stored);
    Tokenizer tokens(valueList, " \t\n\r");
    // The loop ends at the first empty token. If the stored value appears more than once in the
    // list, the later index wins.
    for (std::string token = tokens.next(); !token.empty(); token = tokens.next()) {
        values.push_back(token);
        if (token == stored) {
            current = static_cast<int>(values.size()) - 1;
        }
    }
    valueX = posBox.max.x + 5.0f;
    posBox.max.x += 100.0f;
    hitBox = posBox;
}

void EnumSelectable::input(const Trigger& t, const bool& isDown)
{
    if (!isDown) {
        return;
    }
    if (t.type == TriggerMotion) {
        activate();
    } else if (t.type == TriggerMouseButton && !values.empty()) {
        // Example: with three words, current -1 becomes 0 on the first click, and 2 wraps to
        // (2+1)%3 = 0. An empty list makes clicks do nothing, which keeps the modulo away from
        // zero.
        current = (current + 1) % static_cast<int>(values.size());
        Singleton<Config>::instance()->updateKeyword(
            variable, new Value(values[static_cast<size_t>(current)]));
    }
}

void EnumSelectable::draw()
{
    TextOnlySelectable::draw();
    std::string shown;
    Singleton<Config>::instance()->getString(variable, shown);
    drawValue(shadowFont, shown, valueX);
}
