#include "shell/platform/Input.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/ActionCallbacks.h"
#include "app/GameActionTable.h"
#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "shell/ProcessState.h"
#include "shell/platform/Callback.h"
#include "shell/platform/Trigger.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> sortedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

class InputBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        input = Singleton<Input>::instance();
        useGameActions();
        input->preinit();
    }
    void TearDown() override { ProcessState::reset(); }

    void feed(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            input->handleLine(line);
        }
    }

    // The binding section as save() writes it.
    std::string saved()
    {
        std::string path = dir.file("bindings.txt");
        {
            std::ofstream out(path.c_str());
            input->save(out);
        }
        return dir.read("bindings.txt");
    }

    std::string boundTo(const std::string& text)
    {
        Trigger t;
        if (!input->keys.convertStringToTrigger(text, t)) {
            return "?";
        }
        Callback* cb = findHash(t, input->bindings);
        return cb ? cb->name : "";
    }

    Input* input = nullptr;
    TempDir dir;
};

TEST_F(InputBindingTest, ActionsAreCreatedInOrderAndUnknownNamesFallBack)
{
    Singleton<Input>::destroy();
    LogCapture log;
    input = Singleton<Input>::instance();
    input->preinit();

    std::string text = log.text();
    size_t last = 0;
    for (const GameAction& action : GameActionTable::rows) {
        const std::string name = action.name;
        std::string line = "INFO: Adding callback for action [" + name + "]";
        size_t at = text.find(line);
        ASSERT_NE(std::string::npos, at) << name;
        EXPECT_LE(last, at) << name;
        last = at;
        Callback* cb = input->callbackManager.getCallback(name);
        ASSERT_NE(nullptr, cb);
        EXPECT_EQ(name, cb->name);
    }
    EXPECT_EQ(std::size(GameActionTable::rows), input->callbackManager.callbacks.size());

    Callback* fallback = input->callbackManager.getCallback("NoSuchAction");
    ASSERT_NE(nullptr, fallback);
    EXPECT_EQ("TertiaryFire", fallback->name);
    EXPECT_TRUE(log.contains("*ERROR*: Unable to find callback for NoSuchAction\n"));

    // A "bind" line naming no action binds its trigger to the fallback.
    input->handleLine("bind NoSuchAction SPACE");
    EXPECT_EQ("TertiaryFire", boundTo("SPACE"));
}

// The registry creates what the game gives it, falls back to the action
// the game names and restores the game's default keys; it knows none of
// them itself.
TEST_F(InputBindingTest, PreinitCreatesTheActionsTheGameGave)
{
    struct Only : Callback
    {
        Only() : Callback("Only") {}
        void performAction(Trigger&, bool) override {}
    };
    static const Input::DefaultKey keys[] = {{"Only", "X"}};
    const struct
    {
        void (*create)();
        const char* fallback;
        const Input::DefaultKey* keys;
        size_t actions;
    } cases[] = {
        {nullptr, nullptr, nullptr, 0},
        {[] { new Only(); }, "Only", keys, 1},
    };
    for (const auto& c : cases) {
        Singleton<Input>::destroy();
        CallbackManager::useActions(c.create, c.fallback);
        Input::useDefaultKeys(c.keys, c.actions);
        input = Singleton<Input>::instance();
        input->preinit();
        EXPECT_EQ(c.actions, input->callbackManager.callbacks.size());
        Callback* fallback = input->callbackManager.getCallback("TertiaryFire");
        EXPECT_EQ(c.fallback ? c.fallback : "", fallback ? fallback->name : "");
        input->defaultKeys();
        EXPECT_EQ(c.actions, input->bindings.size());
        EXPECT_EQ(c.actions ? "Only" : "", boundTo("X"));
    }
    useGameActions();
}

TEST_F(InputBindingTest, LinesThatAreNotBindingsAreIgnored)
{
    LogCapture log;
    // A trigger text that names nothing (missing or empty) is ignored
    // without a message, whatever the action.
    feed({"set width = 800", "bind PrimaryFire space", "bind PrimaryFire NOSUCHKEY",
          "  # bind PrimaryFire SPACE", "bindPrimaryFire SPACE", "", "bind", "bind ",
          "bind PrimaryFire", "bind NoSuchAction", "bind PrimaryFire \"\""});
    EXPECT_EQ(0u, input->bindings.size());
    EXPECT_EQ("", log.text());
    EXPECT_EQ("# --- Binding section --- \n", saved());

    // Blanks, tabs and quotes as the tokenizer allows; extra tokens are ignored.
    feed({"bind\tRocket \"F\" extra\r"});
    EXPECT_EQ("Rocket", boundTo("F"));
}

TEST_F(InputBindingTest, RebindingATriggerReplacesItsAction)
{
    LogCapture log;
    feed({"bind PrimaryFire SPACE", "bind Rocket SPACE"});
    EXPECT_EQ(1u, input->bindings.size());
    EXPECT_EQ("Rocket", boundTo("SPACE"));
    std::string text = log.text();
    EXPECT_EQ(1, occurrences(text, "INFO: Removing old binding\n"));
    EXPECT_EQ(1, occurrences(text, "INFO: DELETE SUCCESSFULL\n"));
    EXPECT_EQ(1, occurrences(text, "INFO: Creating binding for PrimaryFire - 1:32\n"));
    EXPECT_EQ(1, occurrences(text, "INFO: Creating binding for Rocket - 1:32\n"));
}

// An action registered again under a name already taken replaces it in the
// registry, while bindings made before still reach the earlier one; both
// live until the registry goes.
TEST_F(InputBindingTest, ReplacedActionsLiveOnForTheirBindings)
{
    struct Probe : Callback
    {
        Probe(int& alive) : Callback("Probe"), alive(alive) { alive++; }
        ~Probe() override { alive--; }
        void performAction(Trigger&, bool) override { presses++; }
        int& alive;
        int presses = 0;
    };
    int alive = 0;
    Probe* first = new Probe(alive);
    feed({"bind Probe SPACE"});
    Probe* second = new Probe(alive);
    EXPECT_EQ(2, alive);
    EXPECT_EQ(second, input->callbackManager.getCallback("Probe"));

    Trigger t;
    t.type = TriggerKey;
    t.data1 = SDLK_SPACE;
    Callback* bound = findHash(t, input->bindings);
    ASSERT_EQ(first, bound);
    bound->performAction(t, true);
    EXPECT_EQ(1, first->presses);

    Singleton<Input>::destroy();
    EXPECT_EQ(0, alive);
}

TEST_F(InputBindingTest, SaveWritesHashOrderAndReadsBackTheSame)
{
    // Bucket = hash mod 193: SPACE 1032 -> 67, WORLD_65 1225 -> 67 (linked in
    // at the head, so written first), MOUSEBUTTON1 2001 -> 71, MOTION 3000
    // -> 105, MOUSEBUTTON10 2010 -> 80, H 1104 -> 139.
    feed({"bind PrimaryFire SPACE", "bind HyperSpace H", "bind Motion MOTION",
          "bind Rocket MOUSEBUTTON10", "bind PrimaryFire MOUSEBUTTON1", "bind Confirm WORLD_65"});
    const std::string expected =
        "# --- Binding section --- \n"
        "bind Confirm WORLD_65\n"
        "bind PrimaryFire SPACE\n"
        "bind PrimaryFire MOUSEBUTTON1\n"
        "bind Rocket MOUSEBUTTON10\n"
        "bind Motion MOTION\n"
        "bind HyperSpace H\n";
    std::string first = saved();
    EXPECT_EQ(expected, first);

    // Read back into a fresh input object: same lines, same bindings.
    Singleton<Input>::destroy();
    input = Singleton<Input>::instance();
    input->preinit();
    std::istringstream lines(first);
    for (std::string line; std::getline(lines, line);) {
        input->handleLine(line);
    }
    // The same lines; only the two sharing a bucket trade places, since
    // reading links each new entry in at the head of its chain.
    std::string second = saved();
    EXPECT_EQ(sortedLines(first), sortedLines(second));
    EXPECT_LT(second.find("bind PrimaryFire SPACE"), second.find("bind Confirm WORLD_65"));
    EXPECT_EQ("Rocket", boundTo("MOUSEBUTTON10"));
    EXPECT_EQ("PrimaryFire", boundTo("MOUSEBUTTON1"));
}

TEST_F(InputBindingTest, UnbindAndKeyForActionUseTheFirstKeyInOrder)
{
    // LEFT 1276 -> bucket 118, A 1097 -> 132: LEFT comes first.
    feed({"bind MotionLeft A", "bind MotionLeft LEFT", "bind MotionLeft MOUSEBUTTON2",
          "bind Rocket MOUSEBUTTON3"});
    EXPECT_EQ("LEFT", input->getKeyForAction("MotionLeft"));
    EXPECT_EQ("NONE!!!", input->getKeyForAction("Rocket"));
    EXPECT_EQ("NONE!!!", input->getKeyForAction("Snapshot"));
    EXPECT_EQ("NONE!!!", input->getKeyForAction("motionleft"));

    input->unbindKeys("MotionLeft");
    EXPECT_EQ("", boundTo("LEFT"));
    EXPECT_EQ("MotionLeft", boundTo("A"));
    EXPECT_EQ("MotionLeft", boundTo("MOUSEBUTTON2"));
    EXPECT_EQ("A", input->getKeyForAction("MotionLeft"));

    input->unbindKeys("MotionLeft");
    input->unbindKeys("MotionLeft");  // no key left: nothing happens
    EXPECT_EQ("NONE!!!", input->getKeyForAction("MotionLeft"));
    EXPECT_EQ("MotionLeft", boundTo("MOUSEBUTTON2"));
    EXPECT_EQ("Rocket", boundTo("MOUSEBUTTON3"));
}

TEST_F(InputBindingTest, DefaultKeysRestoreOneKeyPerAction)
{
    // HyperSpace had two keys: J goes (bucket 143 before K's 144), K stays.
    feed(
        {"bind HyperSpace J", "bind HyperSpace K", "bind PrimaryFire LSHIFT", "bind Snapshot F12"});
    input->defaultKeys();

    for (const Input::DefaultKey& d : GameActionTable::defaultKeys) {
        EXPECT_EQ(d.action, boundTo(d.key)) << d.key;
        EXPECT_EQ(d.key, input->getKeyForAction(d.action)) << d.action;
    }
    EXPECT_EQ("HyperSpace", boundTo("H"));
    EXPECT_EQ("HyperSpace", boundTo("K"));
    EXPECT_EQ("", boundTo("J"));
    EXPECT_EQ("", boundTo("LSHIFT"));
    EXPECT_EQ("Snapshot", boundTo("F12"));
    // K and F12 stay beside the default keys.
    EXPECT_EQ(std::size(GameActionTable::defaultKeys) + 2, input->bindings.size());
}

}  // namespace
