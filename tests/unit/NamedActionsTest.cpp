// The named actions in the order the game creates them and the keys that
// DEFAULT KEYS binds, typed out here once by hand. Players' config.txt
// files name these actions and keys, and both lists are otherwise made
// from one generated table: a row moved or a key changed there changes
// every copy at once, and only this one stays as it was.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/ActionCallbacks.h"
#include "foundation/Config.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "shell/platform/Input.h"
#include "shell/platform/Trigger.h"
#include "support/LogCapture.h"
#include "support/ProcessReset.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

namespace {

const char* const CREATION_ORDER[] = {
    "PrimaryFire", "SecondaryFire", "TertiaryFire", "MegaBomb",   "Rocket",     "Snapshot",
    "Motion",      "MotionRight",   "MotionLeft",   "MotionUp",   "MotionDown", "PauseGame",
    "Confirm",     "EscapeAction",  "QuibbetBoard", "HyperSpace",
};

// (action, key), in the order DEFAULT KEYS binds them.
const std::pair<const char*, const char*> DEFAULT_KEYS[] = {
    {"PauseGame", "P"},        {"QuibbetBoard", "TAB"},  {"MotionLeft", "LEFT"},
    {"MotionRight", "RIGHT"},  {"MotionUp", "UP"},       {"MotionDown", "DOWN"},
    {"HyperSpace", "H"},       {"PrimaryFire", "SPACE"}, {"SecondaryFire", "LALT"},
    {"TertiaryFire", "LCTRL"}, {"MegaBomb", "D"},        {"Rocket", "F"},
};

// The log lines that start with prefix, without it, in order.
std::vector<std::string> linesAfter(const std::vector<std::string>& lines,
                                    const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            out.push_back(line.substr(prefix.size()));
        }
    }
    return out;
}

}  // namespace

// A fresh start (no config.txt, the shipped configuration read) creates
// the actions in that order and gives each of the rows its key; DEFAULT
// KEYS then binds the rows' keys in the rows' order.
TEST(NamedActionsTest, FreshStartCreatesAndBindsTheActionsInTheirOrder)
{
    TempDir dir(true);
    ProcessReset reset;
    Singleton<ResourceManager>::instance()->addResourceDirectory(sourceDir() + "/game/data");
    Config* config = Singleton<Config>::instance();
    Input* input = Singleton<Input>::instance();
    LogCapture starting;
    useGameActions();
    config->handlers.push_back(input->preinit());
    config->updateFromFile();

    std::vector<std::string> created;
    for (std::string name : linesAfter(starting.lines(), "INFO: Adding callback for action [")) {
        created.push_back(name.substr(0, name.size() - 1));
    }
    EXPECT_EQ(created,
              std::vector<std::string>(std::begin(CREATION_ORDER), std::end(CREATION_ORDER)));
    EXPECT_TRUE(starting.contains("Config file [config.txt] not found, using default."))
        << starting.text();

    std::vector<std::string> expected;
    for (const auto& row : DEFAULT_KEYS) {
        EXPECT_EQ(input->getKeyForAction(row.first), row.second) << row.first;
        Trigger t;
        ASSERT_TRUE(input->keys.convertStringToTrigger(row.second, t)) << row.second;
        expected.push_back(std::string(row.first) + " - " + std::to_string(t.type) + ":" +
                           std::to_string(t.data1));
    }

    // The rows' keys taken away first, so that each row binds its key anew.
    for (const auto& row : DEFAULT_KEYS) {
        input->unbindKeys(row.first);
    }
    LogCapture resetting;
    input->defaultKeys();
    EXPECT_EQ(linesAfter(resetting.lines(), "INFO: Creating binding for "), expected);
    for (const auto& row : DEFAULT_KEYS) {
        EXPECT_EQ(input->getKeyForAction(row.first), row.second) << row.first;
    }
}
