#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "foundation/Value.h"
#include "menus/BoolSelectable.h"
#include "menus/EnumSelectable.h"
#include "menus/FloatSelectable.h"
#include "menus/KeySelectable.h"
#include "menus/MenuManager.h"
#include "menus/ResolutionSelectable.h"
#include "shell/GameState.h"
#include "shell/platform/Input.h"
#include "shell/platform/Trigger.h"
#include "support/MenuWorld.h"

namespace {

const BoundingBox AT{{180, 400}, {0, 0}};

Trigger at(int type, float x, float y, int data1 = 1)
{
    Trigger t;
    t.type = type;
    t.data1 = data1;
    t.fx = x;
    t.fy = y;
    return t;
}

void click(Selectable& item, float x, float y, int button = 1)
{
    item.input(at(TriggerMouseButton, x, y, button), true);
    item.input(at(TriggerMouseButton, x, y, button), false);
}

class SettingsItemsTest : public ::testing::Test
{
protected:
    MenuWorld world{"<Menu Text=\"TOP\"/>"};
    Config* config = Singleton<Config>::instance();

    // The stored keyword's kind and text, "" when it is not stored.
    std::string stored(const std::string& key, int kind)
    {
        Value* v = findHash(key, config->persistent);
        if (v == nullptr) {
            return "";
        }
        EXPECT_EQ(v->kind, kind) << key;
        return v->text;
    }
};

TEST_F(SettingsItemsTest, SwitchFlipsItsBooleanAndTwoClicksRestoreIt)
{
    BoolSelectable item(AT, "FPS", "", "showFPS");
    // Label 30 wide at 0.7 = 21, then 10, then half the 48-pixel mark.
    EXPECT_FLOAT_EQ(item.checkX, 211.0f);
    EXPECT_FLOAT_EQ(item.hitBox.max.x, 235.0f);

    click(item, 200, 405);  // missing: false, so the first click stores true
    EXPECT_EQ(stored("showFPS", Value::KindBool), "1");
    click(item, 200, 405);
    EXPECT_EQ(stored("showFPS", Value::KindBool), "0");
    item.input(at(TriggerMouseButton, 200, 405), false);  // a release alone does nothing
    EXPECT_EQ(stored("showFPS", Value::KindBool), "0");

    // A keyword set for this run only masks what the switch writes.
    config->updateTransitoryKeyword("showFPS", "1");
    for (int i = 0; i < 2; i++) {
        click(item, 200, 405);
        bool b = false;
        config->getBoolean("showFPS", b);
        EXPECT_TRUE(b);
    }
}

TEST_F(SettingsItemsTest, ChoiceStepsThroughItsValuesAndWraps)
{
    struct Case
    {
        const char* storedBefore;  // null: the keyword is missing
        const char* values;
        std::vector<std::string> clicks;  // the keyword after each click
    };
    const Case cases[] = {
        {"30", "0 30 60", {"60", "0", "30", "60"}},
        {"30", "30 60 30 90", {"90", "30", "60"}},  // a value twice: its last place
        {"45", "0 30 60", {"0", "30"}},             // none matches: the first one first
        {nullptr, "\t25  50\n", {"25", "50", "25"}},
    };
    for (const Case& c : cases) {
        config->remove("maxFPS");
        if (c.storedBefore != nullptr) {
            config->updateKeyword("maxFPS", new Value(std::string(c.storedBefore)));
        }
        EnumSelectable item(AT, "LIMIT", "", "maxFPS", c.values);
        for (const std::string& expected : c.clicks) {
            click(item, 200, 405);
            EXPECT_EQ(stored("maxFPS", Value::KindString), expected) << c.values;
        }
    }
    // Without values a click changes nothing.
    config->remove("maxFPS");
    EnumSelectable empty(AT, "LIMIT", "", "maxFPS", "");
    click(empty, 200, 405);
    EXPECT_EQ(stored("maxFPS", Value::KindString), "");
}

TEST_F(SettingsItemsTest, SliderDragsItsKnobAndStoresOnEveryRelease)
{
    config->updateKeyword("musicVolume", new Value(0.25f));
    FloatSelectable item(AT, "VOL", "", "musicVolume", "0 1", "130");
    EXPECT_FLOAT_EQ(item.position, 35.0f);
    EXPECT_FLOAT_EQ(item.knobBox.min.x, 412.0f);  // 180 + 102 + 130
    EXPECT_FLOAT_EQ(item.hitBox.max.x, 1000.0f);

    // A release anywhere stores the value, nothing dragged.
    item.input(at(TriggerMouseButton, 990, 10), false);
    EXPECT_EQ(stored("musicVolume", Value::KindFloat), "0.250000");

    // Press on the knob (moved by its position), drag by 70, release.
    item.input(at(TriggerMouseButton, 447, 410), true);
    EXPECT_FLOAT_EQ(item.dragX, 447.0f);
    item.input(at(TriggerMotion, 517, 600), true);
    EXPECT_FLOAT_EQ(item.position, 105.0f);
    item.input(at(TriggerMotion, 2000, 600), true);  // stops at the track's end
    EXPECT_FLOAT_EQ(item.position, 140.0f);
    item.input(at(TriggerMouseButton, 2000, 600), false);
    EXPECT_EQ(stored("musicVolume", Value::KindFloat), "1.000000");
    EXPECT_FLOAT_EQ(item.dragX, -1.0f);

    // Pressed beside the knob, the motion drags nothing.
    item.input(at(TriggerMouseButton, 300, 410), true);
    item.input(at(TriggerMotion, 100, 410), true);
    EXPECT_FLOAT_EQ(item.position, 140.0f);

    // A stored value outside the range puts the knob off the track until
    // it is dragged.
    config->updateKeyword("musicVolume", new Value(2.0f));
    FloatSelectable wide(AT, "VOL", "", "musicVolume", "0 1", "");
    EXPECT_FLOAT_EQ(wide.position, 280.0f);
    wide.input(at(TriggerMouseButton, 282 + 280 + 5, 410), true);
    wide.input(at(TriggerMotion, 282 + 280 + 4, 410), true);
    EXPECT_FLOAT_EQ(wide.position, 140.0f);

    // Equal ends: the knob at the left, the left end stored.
    FloatSelectable flat(AT, "VOL", "", "musicVolume", "0.5 0.5", "");
    EXPECT_FLOAT_EQ(flat.position, 0.0f);
    flat.input(at(TriggerMouseButton, 0, 0), false);
    EXPECT_EQ(stored("musicVolume", Value::KindFloat), "0.500000");
}

TEST_F(SettingsItemsTest, KeyItemWaitsForANamedKeyAndReplacesTheFirstKeyBinding)
{
    MenuManager* menu = world.menu();
    Input* input = Singleton<Input>::instance();
    input->handleLine("bind PrimaryFire SPACE");
    input->handleLine("bind PrimaryFire MOUSEBUTTON1");
    auto* item = new KeySelectable(AT, BoundingBox{{400, 406}, {0, 0}}, "FIRE", "", "PrimaryFire");
    menu->items.insert(menu->items.begin(), item);
    EXPECT_FLOAT_EQ(item->hitBox.max.x, 510.0f);  // 330 from the label's left edge
    EXPECT_FLOAT_EQ(item->posBox.min.x, 180.0f);

    // Escape gives up; the binding stays.
    MenuWorld::pointTo(200, 405);
    MenuWorld::button();
    EXPECT_TRUE(item->waiting);
    EXPECT_EQ(menu->waitingKey, item);
    MenuWorld::key(27);
    EXPECT_FALSE(item->waiting);
    EXPECT_EQ(input->getKeyForAction("PrimaryFire"), "SPACE");

    // While it waits, clicks (here on the escape icon) are dropped, a key
    // without a name is passed over, and keys the menu would act on are
    // bound like any other.
    const int keys[] = {13, 293, 273};
    const char* names[] = {"RETURN", "F12", "UP"};
    for (int i = 0; i < 3; i++) {
        item->select();
        MenuWorld::pointTo(865, 535);
        MenuWorld::button();
        EXPECT_TRUE(GameState::isAlive);
        MenuWorld::key(37);  // no name
        EXPECT_TRUE(item->waiting);
        MenuWorld::key(keys[i]);
        EXPECT_FALSE(item->waiting);
        EXPECT_EQ(menu->waitingKey, nullptr);
        EXPECT_EQ(input->getKeyForAction("PrimaryFire"), names[i]);
    }
    // The mouse binding survived every rebinding.
    Trigger mouse;
    mouse.type = TriggerMouseButton;
    mouse.data1 = 1;
    ASSERT_NE(findHash(mouse, input->bindings), nullptr);

    // A key press that is not waited for changes nothing; neither does a
    // second item's click while the first one waits.
    item->keypress('q');
    EXPECT_EQ(input->getKeyForAction("PrimaryFire"), "UP");
    KeySelectable other(AT, BoundingBox{{400, 406}, {0, 0}}, "B", "", "Rocket");
    item->select();
    other.select();
    EXPECT_FALSE(other.waiting);
    EXPECT_EQ(menu->waitingKey, item);
    menu->makeMenu(menu->topNode);  // a new level ends the wait
    EXPECT_EQ(menu->waitingKey, nullptr);
}

std::vector<std::string> texts(const ResolutionSelectable& item)
{
    std::vector<std::string> out;
    for (const auto& r : item.resolutions) {
        out.push_back(r.text);
    }
    return out;
}

TEST_F(SettingsItemsTest, ResolutionListComesFromTheKeywordOrTheDefaults)
{
    {
        ResolutionSelectable item(AT, "RES", "");
        EXPECT_EQ(texts(item),
                  (std::vector<std::string>{"1600x1200", "1280x960", "1152x864", "1024x768",
                                            "800x600", "640x480", "512x384"}));
        EXPECT_EQ(stored("resolutions", Value::KindString),
                  ResolutionSelectable::DEFAULT_RESOLUTIONS);
        EXPECT_EQ(item.resolutions[item.current].text, "640x480");  // no width/height: 640x480
    }
    std::string many;
    for (int i = 0; i < 25; i++) {
        many += std::to_string(2000 - i * 40) + "x" + std::to_string(1500 - i * 30) + ",";
    }
    config->updateKeyword("resolutions", many);
    config->updateKeyword("width", new Value(123));
    {
        ResolutionSelectable item(AT, "RES", "");
        EXPECT_EQ(item.resolutions.size(), 19u);
        EXPECT_EQ(item.current, 18u);  // the configured size is none: the list's last
    }
    config->updateKeyword("resolutions", "");
    {
        ResolutionSelectable item(AT, "RES", "");
        ASSERT_EQ(item.resolutions.size(), 1u);
        EXPECT_EQ(item.resolutions[0].width, 0);
        click(item, item.checkBox.max.x, item.checkBox.max.y);  // the placeholder is not stored
        int w = 0;
        config->getInteger("width", w);
        EXPECT_EQ(w, 123);
    }
}

TEST_F(SettingsItemsTest, ScreenModesJoinTheListInFallingWidth)
{
    config->updateKeyword("resolutions", "1280x960,1024x768,800x600");
    config->updateKeyword("width", new Value(1024));
    config->updateKeyword("height", new Value(768));
    ResolutionSelectable item(AT, "RES", "");
    item.addModes({{1024, 768}, {1280, 1024}, {1024, 600}, {1600, 1200}, {320, 240}});
    // A new mode goes before the first narrower entry: after those of its width.
    EXPECT_EQ(texts(item),
              (std::vector<std::string>{"1600x1200", "1280x960", "1280x1024", "1024x768",
                                        "1024x600", "800x600", "320x240"}));
    EXPECT_EQ(item.resolutions[item.current].text, "1024x768");  // still the shown one
}

TEST_F(SettingsItemsTest, StepsKeepToFourByThreeBothWaysAndTheCheckMarkApplies)
{
    config->updateKeyword("resolutions", "1600x1200,1280x1024,1280x960,1024x768");
    config->updateKeyword("width", new Value(1600));
    config->updateKeyword("height", new Value(1200));
    ResolutionSelectable item(AT, "RES", "");
    ASSERT_EQ(item.current, 0u);
    float x = item.posBox.min.x + 5, y = item.posBox.min.y + 5;

    click(item, x, y);
    EXPECT_EQ(item.resolutions[item.current].text, "1280x960");  // past 1280x1024
    click(item, x, y, 4);                                        // the wheel turned up: back
    EXPECT_EQ(item.resolutions[item.current].text, "1600x1200");
    click(item, x, y, 4);  // from the first to the last
    EXPECT_EQ(item.resolutions[item.current].text, "1024x768");

    config->updateKeyword("allowAnyAspectRatio", new Value(true));
    click(item, x, y, 4);
    click(item, x, y, 4);
    EXPECT_EQ(item.resolutions[item.current].text, "1280x1024");
    click(item, item.checkBox.min.x, item.checkBox.min.y);  // edges belong to the box
    EXPECT_EQ(stored("width", Value::KindInt), "1280");
    EXPECT_EQ(stored("height", Value::KindInt), "1024");

    // A list without any 4:3 mode: one pass, then the click is over.
    config->updateKeyword("allowAnyAspectRatio", new Value(false));
    config->updateKeyword("resolutions", "1280x1024,1366x768,99999999999x1");
    ResolutionSelectable odd(AT, "RES", "");
    size_t before = odd.current;
    click(odd, x, y);
    EXPECT_EQ(odd.current, before);
}

}  // namespace
