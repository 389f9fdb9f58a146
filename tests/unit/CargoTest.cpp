/*
 * Unit tests for the cargo goods table and for the price lists that planets and holds build from
 * it. The table test checks each of the thirteen goods field by field. A planet's list is created
 * on the first getPrice using exactly four scripted random draws, and is kept after that. Tech
 * level and rebel sentiment choose prices and buy answers. A missed findItem returns a shared
 * fallback, while find misses quietly, and the text save/load round trip is covered. Each test
 * scripts its draws through RandomScript before the call that creates a list, and money is read
 * from the fixture's game().
 */
#include "galaxy/Cargo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "galaxy/CargoItemInfo.h"
#include "galaxy/Planet.h"
#include "shell/Game.h"
#include "support/CampaignTest.h"
#include "support/LogCapture.h"

namespace {

using CargoTest = CampaignTest;

// Builds a default Planet with only tech level and rebel sentiment set; its price list starts
// empty and is filled later by getPrice, as the price test checks.
Planet planetWith(float techLevel, int rebelSentiment)
{
    Planet planet;
    planet.techLevel = techLevel;
    planet.rebelSentiment = rebelSentiment;
    return planet;
}

}  // namespace

TEST(CargoItemInfoTest, GoodsTable)
{
    // Mirrors CargoItemInfo field by field, so a mismatch is reported under the item's name
    // through SCOPED_TRACE.
    struct Row
    {
        const char* name;
        const char* model;
        float iconScale;
        int techLevel, priceType, basePrice, legality, space, maxQuantity;
        const char* description;
    } want[] = {
        {"Food", "models/Pumpkin", 4, 1, 1, 50, 0, 1, 0,
         "Cheaper on planets with lower tech level"},
        {"Electronics", "models/ArmorPierce", 6, 5, 2, 195, 0, 1, 0,
         "Cheaper on planets with higher tech level"},
        {"Alien artifacts", "models/SuperBonus", 5, -1, 0, 20, 0, -1, 0,
         "Some of the aliens you shoot might drop it"},
        {"Jewelry", "models/Bonus1", 6, 3, 3, 400, 0, 1, 0, "Price of this item varies randomly"},
        {"Firearms", "GUN", 1, 4, 0, 600, 1, 1, 0,
         "Trading this item is illegal on Empire planets"},
        {"Narcotics", "models/Boss1_Teeth", 2, 3, 1, 395, 3, 1, 0,
         "Trading this item is illegal on all planets"},
        {"Slaves", "models/Boss1_Eye1", 5, 1, 0, 400, 2, 1, 0,
         "Trading this item is illegal on Rebel planets"},
        {"Proton enhancer", "models/IceSprayPierce", 1, 6, 0, 900, 0, 0, 1,
         "Enhances primary and secondary weapon power"},
        {"Wave emitter", "models/FlankBurster", 0.8f, 8, 0, 1200, 0, 0, 1,
         "Tertiary weapon - use middle mouse button or left ALT key"},
        {"Space grenade", "models/WeaponUpgrade", 5, 8, 0, 1000, 0, 0, 20,
         "Destroys multiple enemies - press key D to detonate"},
        {"Stinger rocket", "models/Stinger", 1, 1, 0, 50, 0, 0, 20,
         "Ammo for rocket launcher - press key F to fire"},
        {"Shield upgrade", "models/ShieldBoost", 3, 7, 0, 2000, 0, 0, 1,
         "Allows your ship to have 200 shield energy"},
        {"Fuel", "models/Boss1_Leg1", 1.5f, 1, 0, 20, 0, 0, 40,
         "Needed for hyperspace travel between planets"},
    };
    std::vector<CargoItemInfo>& table = CargoItemInfo::getCargoInfo();
    // Both calls must yield the same object, because other code and these tests hold a reference
    // to the table across calls.
    EXPECT_EQ(&table, &CargoItemInfo::getCargoInfo());
    // ASSERT rather than EXPECT, so the loop below never indexes past the end of either array.
    ASSERT_EQ(table.size(), std::size(want));
    for (size_t i = 0; i < table.size(); ++i) {
        const CargoItemInfo& got = table[i];
        const Row& w = want[i];
        SCOPED_TRACE(w.name);
        EXPECT_EQ(got.name, w.name);
        EXPECT_EQ(got.model, w.model);
        EXPECT_FLOAT_EQ(got.iconScale, w.iconScale);
        EXPECT_EQ(got.techLevel, w.techLevel);
        EXPECT_EQ(got.priceType, w.priceType);
        EXPECT_EQ(got.basePrice, w.basePrice);
        EXPECT_EQ(got.legality, w.legality);
        EXPECT_EQ(got.space, w.space);
        EXPECT_EQ(got.maxQuantity, w.maxQuantity);
        EXPECT_EQ(got.description, w.description);
    }
}

// The cases vary tech level (1, 3, 5, 6, 9), rebel sentiment on either side of 50/51, and draw
// values at and past the Jewelry modulus, including one with the top bit set.
TEST_F(CargoTest, PricesOnAPlanetFollowTechLevelPoliticsAndDraws)
{
    // Each create draws for Food, Electronics, Jewelry and Narcotics.
    struct Case
    {
        float techLevel;
        int rebelSentiment;
        uint32_t food, electronics, jewelry, narcotics;  // raw draws
        std::vector<std::pair<const char*, int>> prices;
    } cases[] = {
        {5,
         0,
         3,
         0,
         0,
         0,
         {{"Food", 53}, {"Electronics", 195}, {"Jewelry", 240}, {"Narcotics", 790}}},
        // Jewelry takes its draw modulo 320; 10 + 2^31 loses its top bit.
        {9,
         0,
         9,
         5,
         319,
         5,
         {{"Food", 82}, {"Electronics", 120}, {"Jewelry", 559}, {"Narcotics", 1280}}},
        {9,
         0,
         19,
         15,
         320,
         0x8000000Au,
         {{"Food", 82}, {"Electronics", 120}, {"Jewelry", 240}, {"Narcotics", 1264}}},
        {1, 0, 0, 0, 0, 5, {{"Food", 30}, {"Electronics", 273}, {"Narcotics", 320}}},
        // 400 x 2.3 is 919.99999 in double precision; the price is 920.
        {6, 0, 0, 0, 0, 5, {{"Narcotics", 920}}},
        // 50 is still an Empire planet: Firearms halved, Slaves not.
        {5, 50, 0, 0, 0, 0, {{"Firearms", 300}, {"Slaves", 400}, {"Narcotics", 790}}},
        {5, 51, 0, 0, 0, 0, {{"Firearms", 600}, {"Slaves", 200}, {"Narcotics", 790}}},
        {3,
         90,
         0,
         0,
         0,
         0,
         {{"Alien artifacts", 20},
          {"Proton enhancer", 900},
          {"Wave emitter", 1200},
          {"Space grenade", 1000},
          {"Stinger rocket", 50},
          {"Shield upgrade", 2000},
          {"Fuel", 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "tech " << c.techLevel << " rebels " << c.rebelSentiment);
        Planet planet = planetWith(c.techLevel, c.rebelSentiment);
        // Scripting exactly four draws lets the taken() check below catch list creation that draws
        // more or fewer.
        RandomScript::script({c.food, c.electronics, c.jewelry, c.narcotics});
        // The list must not exist before the first getPrice; that call builds all of it.
        EXPECT_TRUE(planet.prices.items.empty());
        planet.getPrice("Food");
        EXPECT_EQ(RandomScript::taken(), 4);
        for (const auto& [name, price] : c.prices) {
            EXPECT_EQ(planet.getPrice(name), price) << name;
        }
        EXPECT_EQ(RandomScript::taken(), 4);  // the list is kept
        // After creation all thirteen entries exist, in table order and with zero quantity,
        // whatever the case's tech level or politics.
        ASSERT_EQ(planet.prices.items.size(), 13u);
        for (size_t i = 0; i < 13; ++i) {
            EXPECT_EQ(planet.prices.items[i].name, CargoItemInfo::getCargoInfo()[i].name);
            EXPECT_EQ(planet.prices.items[i].quantity, 0);
        }
    }
}

// With no planet, create(nullptr) still prices every good. The scripted draws 7, 8, 100 and 9 give
// Food 57, Electronics 203, Jewelry 340 and Narcotics 404, while Firearms keeps its base 600.
TEST_F(CargoTest, HoldPricesAndCreateOnAFullList)
{
    Cargo hold;
    RandomScript::script({7, 8, 100, 9});
    hold.create(nullptr);
    EXPECT_EQ(hold.findItem("Food").price, 57);
    EXPECT_EQ(hold.findItem("Electronics").price, 203);
    EXPECT_EQ(hold.findItem("Jewelry").price, 340);
    EXPECT_EQ(hold.findItem("Narcotics").price, 404);
    EXPECT_EQ(hold.findItem("Firearms").price, 600);

    hold.findItem("Fuel").quantity = 30;
    // Any draw would be counted by taken(), so a count of zero shows the second create left the
    // full list untouched.
    RandomScript::zeros();
    hold.create(nullptr);
    EXPECT_EQ(RandomScript::taken(), 0);
    // Neither the size, the stored quantity nor an earlier price changes: create on a non-empty
    // list cannot reset cargo.
    EXPECT_EQ(hold.items.size(), 13u);
    EXPECT_EQ(hold.findItem("Fuel").quantity, 30);
    EXPECT_EQ(hold.findItem("Food").price, 57);
}

// Each miss logs a warning and returns a reference to one shared item named MUNGIE, so a write
// through one miss is seen through the next.
TEST_F(CargoTest, MissesShareOneFallbackItem)
{
    Cargo empty;
    LogCapture log;
    CargoItem& first = empty.findItem("Fuel");
    EXPECT_TRUE(log.contains("WARNING: CANNOT FIND CARGO ITEM Fuel"));
    CargoItem& second = empty.findItem("Stinger rocket");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.name, "MUNGIE");
    int before = first.quantity;
    // Zeroing through the first miss and reading it back through a third name proves all misses
    // share one object.
    first.quantity = 0;
    EXPECT_EQ(empty.findItem("Shield upgrade").quantity, 0);
    // Restored so that later look-ups of the shared fallback see the value it had before this
    // test.
    first.quantity = before;
}

// The quiet look-up: a hit is the entry itself, a miss is null (or 0
// units) without a warning or the shared fallback.
TEST_F(CargoTest, FindMissesQuietly)
{
    Cargo hold;
    hold.create(nullptr);
    hold.findItem("Fuel").quantity = 12;
    const Cargo& same = hold;
    LogCapture log;
    // Fuel is the last table entry, so a hit must point at items.back(), the stored element
    // itself.
    EXPECT_EQ(hold.find("Fuel"), &hold.items.back());
    EXPECT_EQ(same.find("Fuel"), &hold.items.back());
    EXPECT_EQ(same.quantityOf("Fuel"), 12);
    EXPECT_EQ(hold.find("Gold"), nullptr);
    EXPECT_EQ(same.quantityOf("Gold"), 0);
    // A Cargo with no list answers 0 for any name instead of using the fallback.
    EXPECT_EQ(Cargo().quantityOf("Fuel"), 0);
    EXPECT_FALSE(log.contains("CANNOT FIND")) << log.text();
}

// On a tech-7 planet, Alien artifacts is never for sale and Wave emitter (tech 8) is refused for
// tech. Shield upgrade costs exactly 2000 here, so 2000 is enough and 1999 is not. Food with no
// money at all is refused for money.
TEST_F(CargoTest, CanBuyAnswers)
{
    Planet planet = planetWith(7, 0);
    RandomScript::zeros();
    std::vector<CargoItemInfo>& goods = CargoItemInfo::getCargoInfo();
    struct Case
    {
        size_t good;
        int money;
        Planet::BuyStatus status;
    } cases[] = {
        {2, 100000, Planet::NotForSale},  // Alien artifacts
        {8, 100000, Planet::TechTooLow},  // Wave emitter needs tech 8
        {11, 2000, Planet::Affordable},   // Shield upgrade at exactly its price
        {11, 1999, Planet::NoMoney},     {0, 0, Planet::NoMoney},
    };
    for (const Case& c : cases) {
        // canBuy reads the player's money from the shared game() state, so it is set afresh for
        // each case.
        game().money = c.money;
        EXPECT_EQ(planet.canBuy(goods[c.good]), c.status)
            << goods[c.good].name << " with " << c.money;
    }
    EXPECT_EQ(planet.getPrice("Alien artifacts"), 20);  // never sold, but can be sold
}

// save writes each entry as name, quantity and price, with blanks in names turned into
// underscores, and ends with "CARGOEND ". load turns underscores back into blanks and replaces any
// earlier entries.
TEST_F(CargoTest, SaveAndLoadKeepNamesWithBlanks)
{
    Cargo hold;
    RandomScript::zeros();
    hold.create(nullptr);
    hold.findItem("Proton enhancer").quantity = 1;
    hold.findItem("Stinger rocket").quantity = 17;
    std::ostringstream out;
    hold.save(out);
    EXPECT_NE(out.str().find("Proton_enhancer 1 900 "), std::string::npos);
    EXPECT_EQ(out.str().substr(out.str().size() - 9), "CARGOEND ");

    std::istringstream in(out.str() + "next");
    Cargo loaded;
    // A stale entry that load must discard; the size check below fails if it survives.
    loaded.items.push_back(CargoItem("old", 1, 1));
    LogCapture log;
    ASSERT_TRUE(loaded.load(in));
    EXPECT_EQ(loaded.findItem("Proton enhancer").quantity, 1);
    EXPECT_EQ(loaded.findItem("Stinger rocket").quantity, 17);
    EXPECT_FALSE(log.contains("CANNOT FIND"));
    ASSERT_EQ(loaded.items.size(), hold.items.size());
    for (size_t i = 0; i < hold.items.size(); ++i) {
        EXPECT_EQ(loaded.items[i].name, hold.items[i].name);
        EXPECT_EQ(loaded.items[i].price, hold.items[i].price);
    }
    // Reading the next token proves load stopped right after CARGOEND and left the rest of the
    // stream unread.
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "next");
}

// load succeeds at CARGOEND or at end of input, and fails on a non-numeric, fractional or
// overflowing number, or on an entry cut short. Entries read before a failure are kept, as "Food 1
// 50 Fuel 2" leaves one.
TEST_F(CargoTest, LoadStopsAtTheEndOrFailsOnABadNumber)
{
    struct Case
    {
        const char* text;
        bool ok;
        size_t entries;
    } cases[] = {
        {"CARGOEND", true, 0},
        {"", true, 0},
        {"Food 1 50 ", true, 1},  // the list ends with the file
        {"Food 1 50 Fuel 2", false, 1},
        {"Food x 50 CARGOEND", false, 0},
        {"Food 1 5.5 CARGOEND", false, 0},
        {"Food 99999999999 5 CARGOEND", false, 0},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        Cargo cargo;
        EXPECT_EQ(cargo.load(in), c.ok) << c.text;
        EXPECT_EQ(cargo.items.size(), c.entries) << c.text;
    }
}
