// PlanetManager's cargo and trade screen: the goods table with the hold,
// the prices and the BUY and SELL boxes, and the trades a click makes.

#include "menus/PlanetManager.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "foundation/Singleton.h"
#include "galaxy/CampaignRules.h"
#include "galaxy/CargoItemInfo.h"
#include "menus/Gauge.h"
#include "menus/Selectable.h"
#include "menus/StationScreen.h"
#include "render/GLBitmapFont.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "shell/Game.h"

using namespace StationScreen;

// Trade rows and columns.
static const float FIRST_ROW_Y = 585.0f;
static const float BUY_LEFT = 820.0f, BUY_RIGHT = 880.0f;
static const float SELL_LEFT = 900.0f, SELL_RIGHT = 960.0f;

// The good whose row is followed by the capacity row, matched by name.
static const char* const LAST_GOOD_BEFORE_CAPACITY = "Slaves";

bool PlanetManager::pointerInRow(float y) const
{
    // The bounds are strict, so a pointer exactly on the line between two rows belongs to neither.
    return y < mouseY && mouseY < y + ROW_HEIGHT;
}

float PlanetManager::cargoRowY(size_t i)
{
    const std::vector<CargoItemInfo>& goods = CargoItemInfo::getCargoInfo();
    // Each row lies ROW_HEIGHT below the one before, plus one extra row after Slaves; with Slaves
    // at index 1, row 2 sits at 585 - 70 - 35 = 480.
    float y = FIRST_ROW_Y - ROW_HEIGHT * static_cast<float>(i);
    for (size_t k = 0; k < i && k < goods.size(); k++) {
        if (goods[k].name == LAST_GOOD_BEFORE_CAPACITY) {
            y -= ROW_HEIGHT;  // the capacity row
        }
    }
    return y;
}

Planet::BuyStatus PlanetManager::rowStatus(Game& g, CargoItemInfo& good)
{
    // Dereferences currentPlanet, so callers check it first, as drawGoodsRow does.
    return CampaignRules::buyStatus(*g.currentPlanet, g.cargo, good);
}

// The bottom-line explanation of why a good can or cannot be bought.
std::string buyText(Planet::BuyStatus status, CargoItemInfo const& good, int price, int money)
{
    // The buffer caps the message at 159 characters; snprintf cuts off anything longer.
    char text[160];
    switch (status) {
    case Planet::Affordable:
        snprintf(text, sizeof(text), "Buy %s for %d credits", good.name.c_str(), price);
        break;
    case Planet::NotForSale:
        snprintf(text, sizeof(text), "Not available for sale");
        break;
    case Planet::TechTooLow:
        snprintf(text, sizeof(text),
                 "Item is only available on planets with tech.level %d or higher", good.techLevel);
        break;
    case Planet::NoMoney:
        snprintf(text, sizeof(text), "Item costs %d, but you only have %d credits", price, money);
        break;
    case Planet::AtMaximum:
        snprintf(text, sizeof(text), "You already have maximum possible quantity (%d)",
                 good.maxQuantity);
        break;
    case Planet::HoldFull:
    // Any status not listed also reads as a full hold.
    default:
        snprintf(text, sizeof(text), "No more space in cargo hull.");
        break;
    }
    return text;
}

static const char* buyLabel(Planet::BuyStatus status)
{
    switch (status) {
    case Planet::NotForSale:
        return "N/A";
    case Planet::TechTooLow:
        return "N/T";
    case Planet::NoMoney:
        return "N/M";
    case Planet::AtMaximum:
        return "MAX";
    default:
        // Affordable and HoldFull both give BUY, but drawTradeBoxes shows no box at all for
        // HoldFull.
        return "BUY";
    }
}

// The pistol that stands for "GUN".
static void drawGun()
{
    static const GLfloat strip1[12][3] = {
        {-18, -10, -2}, {-9, -10, -2}, {-16, 10, -2}, {-7, 4, -2}, {18, 10, -2},  {18, 4, -2},
        {18, 10, 2},    {18, 4, 2},    {-16, 10, 2},  {-7, 4, 2},  {-18, -10, 2}, {-9, -10, 2},
    };
    static const GLfloat strip2[12][3] = {
        {18, 10, -2},  {18, 10, 2},  {-16, 10, -2}, {-16, 10, 2}, {-18, -10, -2}, {-18, -10, 2},
        {-9, -10, -2}, {-9, -10, 2}, {-7, 4, -2},   {-7, 4, 2},   {18, 4, -2},    {18, 4, 2},
    };
    glColor4f(0.8f, 1.0f, 0.6f, 1.0f);
    // Two quad strips between z -2 and 2 give the pistol outline its depth.
    for (const auto* strip : {strip1, strip2}) {
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i < 12; i++) {
            glVertex3fv(strip[i]);
        }
        glEnd();
    }
}

void PlanetManager::drawItemIcon(CargoItemInfo& good, float y)
{
    // Goods without a model get no icon.
    if (good.model.empty()) {
        return;
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    beginModel();
    glPushMatrix();
    // Icons sit 17 above the row base, except the shield boost, which sits 12 above it.
    glTranslatef(240.0f, y + (good.model == "models/ShieldBoost" ? 12.0f : 17.0f), 25.0f);
    // The angle includes y, so icons in different rows turn out of step with each other.
    glRotatef(y - animation(), 0.0f, 1.0f, 0.0f);
    if (good.iconScale != 1.0f) {
        glScalef(good.iconScale, good.iconScale, good.iconScale);
    }
    // GUN names no model file; the pistol is drawn from the vertices above.
    if (good.model == "GUN") {
        drawGun();
    } else {
        Singleton<ModelManager>::instance()->getModel(good.model)->draw();
    }
    glPopMatrix();
    endModel();
}

// One row of the goods table: the good, where it stands, what the hold has
// and what the planet asks.
struct PlanetManager::GoodsRow
{
    // A reference into the goods vector, used only during the draw.
    CargoItemInfo& good;
    float y;
    int quantity;
    int price;
    Planet::BuyStatus status;
};

void PlanetManager::drawCargoHeadings(GLBitmapFont& f, bool docked, bool trading)
{
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Being docked decides the location text; trading also needs a planet.
    f.DrawString(docked ? "DOCKED IN" : "FLOATING IN", 110.0f, 340.0f, 0.5f, 0.5f,
                 GLBitmapFont::AlignCenter);
    f.DrawString(docked ? "SPACESTATION" : "OUTER ORBIT", 110.0f, 320.0f, 0.5f, 0.5f,
                 GLBitmapFont::AlignCenter);
    drawPlayer(280.0f);

    setMinLineSize(2.0f);
    frameLoop(0.7f, 0.7f, 0.0f);
    // The header rule reaches across the price and trade columns only when trading.
    line(220.0f, 620.0f, trading ? 970.0f : 600.0f, 620.0f);

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    f.DrawString("ITEM NAME", 280.0f, 620.0f, 0.65f, 0.65f, GLBitmapFont::AlignLeft);
    f.DrawString("YOU HAVE", 600.0f, 620.0f, 0.65f, 0.65f, GLBitmapFont::AlignRight);
    if (trading) {
        f.DrawString("PRICE", 750.0f, 620.0f, 0.65f, 0.65f, GLBitmapFont::AlignRight);
        f.DrawString("TRADE", 900.0f, 620.0f, 0.65f, 0.65f, GLBitmapFont::AlignCenter);
    }
}

// The name in the colour of its legality, the units held, the price and
// the MAX mark.
void PlanetManager::drawRowText(GLBitmapFont& f, const GoodsRow& row, bool trading)
{
    char number[32];
    // Legality 0 is drawn bluish and any other value reddish.
    if (row.good.legality == 0) {
        glColor4f(0.8f, 0.8f, 1.0f, 1.0f);
    } else {
        glColor4f(1.0f, 0.8f, 0.8f, 1.0f);
    }
    f.DrawString(row.good.name.c_str(), 280.0f, row.y, 0.65f, 0.65f, GLBitmapFont::AlignLeft);
    snprintf(number, sizeof(number), "%d", row.quantity);
    f.DrawString(number, 600.0f, row.y, 0.65f, 0.65f, GLBitmapFont::AlignRight);
    if (trading) {
        snprintf(number, sizeof(number), "%d", row.price);
        f.DrawString(number, 750.0f, row.y, 0.65f, 0.65f, GLBitmapFont::AlignRight);
        // The price is right-aligned and " cr." left-aligned at the same x, so the two meet there.
        f.DrawString(" cr.", 750.0f, row.y, 0.65f, 0.65f, GLBitmapFont::AlignLeft);
    }
    // MAX appears only for goods with a positive limit that the hold has reached.
    if (row.good.maxQuantity > 0 && row.quantity == row.good.maxQuantity) {
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        f.DrawString(" MAX", 600.0f, row.y + 2.0f, 0.5f, 0.5f, GLBitmapFont::AlignLeft);
    }
}

void PlanetManager::drawRowHover(GLBitmapFont& f, const GoodsRow& row, int money, bool trading,
                                 bool& buyHovered, bool& sellHovered)
{
    const float y = row.y;
    glColor4f(0.0f, 1.0f, 0.0f, 0.3f);
    glBegin(GL_QUADS);
    // The band covers the whole frame width over the row.
    glVertex2f(FRAME_LEFT, y);
    glVertex2f(FRAME_RIGHT, y);
    glVertex2f(FRAME_RIGHT, y + ROW_HEIGHT);
    glVertex2f(FRAME_LEFT, y + ROW_HEIGHT);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 0.8f);
    // The description is shown at the bottom of the frame.
    f.DrawString(row.good.description.c_str(), 595.0f, 75.0f, 0.6f, 0.6f,
                 GLBitmapFont::AlignCenter);
    // Buy hover counts only when trading. It lets go of any highlighted menu item and writes, on
    // the bottom line, why the good can or cannot be bought.
    if (trading && BUY_LEFT < mouseX && mouseX < BUY_RIGHT) {
        buyHovered = true;
        if (Selectable::_active != nullptr) {
            Selectable::_active->deactivate();
            Selectable::_active = nullptr;
        }
        if (row.status == Planet::Affordable) {
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        } else {
            glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        }
        f.DrawString(buyText(row.status, row.good, row.price, money).c_str(), 20.0f, 17.0f, 0.65f,
                     0.65f, GLBitmapFont::AlignLeft);
    }
    // Sell hover is set whether or not trading is possible, but only drawTradeBoxes reads it, and
    // that runs only when trading.
    sellHovered = SELL_LEFT < mouseX && mouseX < SELL_RIGHT;
}

void PlanetManager::drawTradeBoxes(GLBitmapFont& f, const GoodsRow& row, bool buyHovered,
                                   bool sellHovered)
{
    const float y = row.y;
    // No BUY box is drawn when the hold is full. The box lights up only when the good is
    // affordable; its label is yellow then and red otherwise.
    if (row.status != Planet::HoldFull) {
        drawButton(BUY_LEFT, y + 5.0f, 60.0f, 25.0f,
                   buyHovered && row.status == Planet::Affordable);
        if (row.status == Planet::Affordable) {
            glColor4f(1.0f, 0.852f, 0.0f, 1.0f);
        } else {
            glColor4f(1.0f, 0.2f, 0.0f, 1.0f);
        }
        f.DrawString(buyLabel(row.status), 850.0f, y + 3.0f, 0.6f, 0.6f, GLBitmapFont::AlignCenter);
    }
    // SELL appears only for goods the hold has.
    if (row.quantity > 0) {
        drawButton(SELL_LEFT, y + 5.0f, 60.0f, 25.0f, sellHovered);
        glColor4f(1.0f, 0.852f, 0.0f, 1.0f);
        f.DrawString("SELL", 930.0f, y + 3.0f, 0.6f, 0.6f, GLBitmapFont::AlignCenter);
    }
}

void PlanetManager::drawGoodsRow(GLBitmapFont& f, Game& g, CargoItemInfo& good, float y,
                                 bool trading)
{
    // Without a planet the row keeps a price of 0 and the NotForSale status.
    GoodsRow row{good, y, g.cargo.quantityOf(good.name), 0, Planet::NotForSale};
    drawItemIcon(good, y);
    if (g.currentPlanet != nullptr) {
        row.price = g.currentPlanet->getPrice(good.name);
        row.status = rowStatus(g, good);
    }
    drawRowText(f, row, trading);

    bool buyHovered = false;
    bool sellHovered = false;
    // Hover needs the pointer inside the row's band and within the frame's width.
    if (pointerInRow(y) && mouseX >= FRAME_LEFT && mouseX <= FRAME_RIGHT) {
        drawRowHover(f, row, static_cast<int>(g.money), trading, buyHovered, sellHovered);
    }
    if (trading) {
        drawTradeBoxes(f, row, buyHovered, sellHovered);
    }
}

// The row under the last good that takes room: the hold's free units.
static void drawCapacityRow(GLBitmapFont& f, float y, int used, bool trading)
{
    glColor4f(0.7f, 0.7f, 0.0f, 1.0f);
    setMinLineSize(2.0f);
    line(280.0f, y, 600.0f, y);
    const float cy = y - ROW_HEIGHT;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    f.DrawString("Available ship capacity", 280.0f, cy, 0.65f, 0.65f, GLBitmapFont::AlignLeft);
    char number[32];
    // The free units never show below 0, and once used reaches the capacity the number turns red.
    snprintf(number, sizeof(number), "%d", std::max(CampaignRules::HOLD_CAPACITY - used, 0));
    if (used >= CampaignRules::HOLD_CAPACITY) {
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    }
    f.DrawString(number, 600.0f, cy, 0.65f, 0.65f, GLBitmapFont::AlignRight);
    glColor4f(0.7f, 0.7f, 0.0f, 1.0f);
    setMinLineSize(2.0f);
    line(220.0f, cy, trading ? 970.0f : 600.0f, cy);
}

// Across the trade columns: no trade out in space, or a full hold.
static void drawTradeNotice(GLBitmapFont& f, bool trading, int used)
{
    glColor4f(1.0f, 0.852f, 0.0f, 1.0f);
    // Out in space the trade columns show these four lines instead. When docked with a full hold,
    // SHIP FULL runs vertically over the trade columns.
    if (!trading) {
        const char* words[] = {"TRADE NOT", "POSSIBLE", "WHILE IN", "OUTER SPACE"};
        float y = 400.0f;
        for (const char* w : words) {
            f.DrawString(w, 800.0f, y, 1.0f, 1.0f, GLBitmapFont::AlignCenter);
            y -= 50.0f;
        }
    } else if (used >= CampaignRules::HOLD_CAPACITY) {
        glPushMatrix();
        glTranslatef(870.0f, 510.0f, 0.0f);
        glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
        f.DrawString("SHIP FULL", 0.0f, 0.0f, 1.0f, 1.0f, GLBitmapFont::AlignCenter);
        glPopMatrix();
    }
}

void PlanetManager::drawCargo()
{
    Game* g = game();
    Planet* p = g->currentPlanet;
    // Prices and trading need a planet to trade with.
    const bool trading = g->docked && p != nullptr;
    GLBitmapFont* f = font();

    // The planet panel is drawn even without a font; all the text below needs one.
    drawPlanet(10.0f, 590.0f, p, "CURRENT PLANET");
    if (f == nullptr) {
        return;
    }
    drawCargoHeadings(*f, g->docked, trading);

    // Used space is counted once per frame and shared by the capacity row and the notice.
    const int used = CampaignRules::usedSpace(g->cargo);
    std::vector<CargoItemInfo>& goods = CargoItemInfo::getCargoInfo();
    for (size_t i = 0; i < goods.size(); i++) {
        const float y = cargoRowY(i);
        drawGoodsRow(*f, *g, goods[i], y, trading);
        if (goods[i].name == LAST_GOOD_BEFORE_CAPACITY) {
            drawCapacityRow(*f, y, used, trading);
        }
        // A closing rule runs under the last good, always at full width.
        if (i + 1 == goods.size()) {
            glColor4f(0.7f, 0.7f, 0.0f, 1.0f);
            setMinLineSize(2.0f);
            line(220.0f, y, 970.0f, y);
        }
    }
    drawTradeNotice(*f, trading, used);
}

void PlanetManager::tradeClick()
{
    Game* g = game();
    // Trades need the ship docked at a planet, which matches the drawing's trading test.
    if (!g->docked || g->currentPlanet == nullptr) {
        return;
    }
    std::vector<CargoItemInfo>& goods = CargoItemInfo::getCargoInfo();
    for (size_t i = 0; i < goods.size(); i++) {
        // Each row is tested with the same cargoRowY and pointerInRow the drawing uses, so a click
        // lands on the row that is shown.
        if (!pointerInRow(cargoRowY(i))) {
            continue;
        }
        CampaignRules::TradeOutcome outcome;
        if (SELL_LEFT < mouseX && mouseX < SELL_RIGHT) {
            outcome = CampaignRules::sell(*g, goods[i]);
        } else if (BUY_LEFT < mouseX && mouseX < BUY_RIGHT) {
            outcome = CampaignRules::buy(*g, goods[i]);
        } else {
            // A click elsewhere in the row moves on to later rows, and the pointer cannot be in
            // any of those, so nothing happens.
            continue;
        }
        // whoop plays on a completed trade and bark on any other outcome; either way the first
        // matching row ends the click.
        playSample(outcome == CampaignRules::Traded ? "sounds/whoop.wav" : "sounds/bark.wav");
        return;
    }
}
