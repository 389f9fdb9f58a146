#include "menus/PlanetManager.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>

#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "galaxy/CampaignRules.h"
#include "galaxy/CargoItemInfo.h"
#include "galaxy/SaveTokens.h"
#include "menus/ActionSelectable.h"
#include "menus/Gauge.h"
#include "menus/MessageBoxManager.h"
#include "menus/ScreenArt.h"
#include "menus/ScreenPointer.h"
#include "menus/SelectableFactory.h"
#include "render/FontManager.h"
#include "render/GLBitmapCollection.h"
#include "render/GLBitmapFont.h"
#include "render/GLTexture.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "shell/ContextEnum.h"
#include "shell/Game.h"
#include "shell/platform/Audio.h"
#include "shell/platform/GameState.h"
#include "shell/platform/Keys.h"
#include "shell/platform/Trigger.h"

const PlanetManager::ButtonRow PlanetManager::BUTTONS[5] = {
    {"Galactic Map", "ShowMap", "Display map and navigate planets", 240.0f},
    {"Cargo & Trade", "ShowCargo", "Buy and sell goods and equipment", 290.0f},
    {"Quest", "ShowQuests", "Places to see and things to do", 140.0f},
    {"Launch", "NewGame", "Exit spacestation and go into planet's orbit", 150.0f},
    {"Quit", "MainMenu", "Go back to main menu", 110.0f},
};

// Tab row: slots side by side from here; buttons centred on this line.
static const float SLOTS_LEFT = 20.0f;
static const float BUTTON_Y = 685.0f;
// The frame of the map, cargo and quest screens.
static const float FRAME_LEFT = 210.0f;
static const float FRAME_RIGHT = 980.0f;
static const float FRAME_BOTTOM = 60.0f;
static const float FRAME_TOP = 670.0f;
// Galaxy point (0, 0) on the map screen.
static const float MAP_X = 215.0f;
static const float MAP_Y = 65.0f;
// The longest jump fuel can be bought for.
static const float MAX_FUEL_RANGE = 40.0f;
// Trade rows and columns.
static const float ROW_HEIGHT = 35.0f;
static const float FIRST_ROW_Y = 585.0f;
static const float BUY_LEFT = 820.0f, BUY_RIGHT = 880.0f;
static const float SELL_LEFT = 900.0f, SELL_RIGHT = 960.0f;
// The SAVE GAME box of the quest screen.
static const float SAVE_LEFT = 30.0f, SAVE_RIGHT = 190.0f;
static const float SAVE_BOTTOM = 70.0f, SAVE_TOP = 120.0f;

static const char* const LAST_GOOD_BEFORE_CAPACITY = "Slaves";

static Game* game()
{
    return Singleton<Game>::instance();
}

static void playSample(const char* name)
{
    Singleton<Audio>::instance()->playSample(name);
}

static void frameLoop(float r, float g, float b)
{
    glColor4f(r, g, b, 1.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(FRAME_RIGHT, FRAME_BOTTOM);
    glVertex2f(FRAME_RIGHT, FRAME_TOP);
    glVertex2f(FRAME_LEFT, FRAME_TOP);
    glVertex2f(FRAME_LEFT, FRAME_BOTTOM);
    glEnd();
}

static void line(float x0, float y0, float x1, float y1)
{
    glBegin(GL_LINES);
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
    glEnd();
}

// Units of a good in the player's hold; 0 for one it lacks.
static int held(Game const& g, std::string const& name)
{
    for (const CargoItem& item : g.cargo.items) {
        if (item.name == name) {
            return item.quantity;
        }
    }
    return 0;
}

PlanetManager::PlanetManager()
    : pointerIcon(GLBitmapCollection::NOT_FOUND),
      mouseX(200.0f),
      mouseY(650.0f),
      tick(0.0f),
      prevTick(0.0f),
      hyperspaceTarget(nullptr),
      screen(MapScreen)
{
}

PlanetManager::~PlanetManager()
{
    if (Selectable::_active != nullptr) {
        Selectable::_active->deactivate();
        Selectable::_active = nullptr;
    }
    Trace::Log(LOG_INFO) << "DELETING SELECTABLES" << std::endl;
    buttons.clear();
    SelectableFactory::cleanup();
    Trace::Log(LOG_INFO) << "Deleting planet textures..." << std::endl;
    for (GLTexture* texture : planetTextures) {
        delete texture;
    }
    planetTextures.clear();
    events.clear();
}

float PlanetManager::slotStart(size_t i)
{
    float x = SLOTS_LEFT;
    for (size_t k = 0; k < i && k < 5; k++) {
        x += BUTTONS[k].width;
    }
    return x;
}

bool PlanetManager::init()
{
    Trace::Log(LOG_INFO) << "PlanetManager::init()" << std::endl;
    if (!ScreenArt::loadPointer(pointerIcon)) {
        return false;
    }

    ResourceManager* resources = Singleton<ResourceManager>::instance();
    for (int i = 0; i < PLANET_TEXTURES; i++) {
        char name[32];
        snprintf(name, sizeof(name), "bitmaps/planet%d.png", i);
        GLTexture* texture = resources->getTexture(name);
        if (texture == nullptr) {
            return false;
        }
        planetTextures.push_back(texture);
    }

    for (size_t i = 0; i < 5; i++) {
        const ButtonRow& row = BUTTONS[i];
        float centre = slotStart(i) + row.width / 2.0f;
        BoundingBox box{Point2D{centre, BUTTON_Y}, Point2D{0.0f, 0.0f}};
        Selectable* button = new ActionSelectable(box, row.action, row.text, row.info, 1.4f);
        button->infoX = 20.0f;
        button->infoY = 17.0f;
        buttons.add(button);
    }
    return true;
}

void PlanetManager::update()
{
    prevTick = tick;
    tick += 1.0f;
    buttons.update();
}

void PlanetManager::setActiveScreen(ScreenType s)
{
    if (Selectable::_active != nullptr) {
        Selectable::_active->deactivate();
        Selectable::_active = nullptr;
    }
    screen = s;
}

void PlanetManager::reload()
{
    for (GLTexture* texture : planetTextures) {
        texture->reload();
    }
}

void PlanetManager::input(const Trigger& t, const bool& isDown)
{
    if (isDown) {
        switch (t.type) {
        case TriggerMouseButton:
            switch (screen) {
            case MapScreen: planetClick(); break;
            case CargoScreen: tradeClick(); break;
            case QuestScreen: saveClick(); break;
            }
            break;
        case TriggerKey:
            if (t.data1 == Keys::KEY_ESCAPE) {
                game()->previousContext();
                return;
            }
            ScreenPointer::snapshot(t);
            break;
        case TriggerMotion:
            ScreenPointer::follow(t, mouseX, mouseY);
            break;
        default:
            break;
        }
    }
    buttons.input(t, isDown, mouseX, mouseY);
}

void PlanetManager::setHyperspaceTarget(Planet* planet)
{
    hyperspaceTarget = planet;
    game()->cancelJump();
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
        int type = 0;
        if (!parseInt(token, type)) {
            in.setstate(std::ios::failbit);
            return false;
        }
        if (type == -1) {
            return true;
        }
        if (!readToken(in, token)) {
            in.setstate(std::ios::failbit);
            return false;
        }
        // Numbers other than the two the game writes are kept as read.
        appendEvent(events, static_cast<QuestEvent::QuestEventType>(type), addspaces(token));
    }
    return !in.fail();
}

float PlanetManager::animation() const
{
    return prevTick + (tick - prevTick) * GameState::frameFractionOther;
}

GLBitmapFont* PlanetManager::font() const
{
    return Singleton<FontManager>::instance()->getResource("bitmaps/menuWhite");
}

bool PlanetManager::insideMapFrame() const
{
    return mouseX >= FRAME_LEFT && mouseX <= FRAME_RIGHT && mouseY >= FRAME_BOTTOM && mouseY <= FRAME_TOP;
}

bool PlanetManager::pointerInRow(float y) const
{
    return y < mouseY && mouseY < y + ROW_HEIGHT;
}

void PlanetManager::draw()
{
    // The frame, open at the active screen's tab.
    setMinLineSize(2.0f);
    glColor4f(0.2f, 0.8f, 0.0f, 1.0f);
    const size_t active = static_cast<size_t>(screen);
    const float x0 = slotStart(active);
    const float w = BUTTONS[active].width;
    glBegin(GL_LINE_STRIP);
    glVertex2f(10.0f, 680.0f);
    glVertex2f(10.0f, 10.0f);
    glVertex2f(990.0f, 10.0f);
    glVertex2f(990.0f, 680.0f);
    glVertex2f(x0 + w, 680.0f);
    glVertex2f(x0 + w, 740.0f);
    glVertex2f(x0, 740.0f);
    glVertex2f(x0, 680.0f);
    glVertex2f(10.0f, 680.0f);
    glEnd();
    for (size_t i = 0; i < 5; i++) {
        if (i == active) {
            continue;
        }
        const float sx = slotStart(i);
        const float sw = BUTTONS[i].width;
        glBegin(GL_LINE_STRIP);
        if (i < active) {
            glVertex2f(sx, 685.0f);
            glVertex2f(sx, 740.0f);
            glVertex2f(sx + sw - 5.0f, 740.0f);
        } else {
            glVertex2f(sx + 5.0f, 740.0f);
            glVertex2f(sx + sw, 740.0f);
            glVertex2f(sx + sw, 685.0f);
        }
        glEnd();
    }
    line(20.0f, 50.0f, 980.0f, 50.0f);

    buttons.draw();

    switch (screen) {
    case MapScreen: drawMap(); break;
    case CargoScreen: drawCargo(); break;
    case QuestScreen: drawQuests(); break;
    }

    // Inside the map frame the map draws its own cursor.
    if (!(screen == MapScreen && insideMapFrame())) {
        ScreenPointer::draw(pointerIcon, mouseX, mouseY);
    }
}

bool PlanetManager::buttonBeeps(float x, float y, bool highlighted)
{
    static float lastx = 0.0f;
    static float lasty = 0.0f;
    const bool same = x == lastx && y == lasty;
    if (highlighted) {
        lastx = x;
        lasty = y;
        return !same;
    }
    if (same) {
        lastx = 0.0f;
        lasty = 0.0f;
    }
    return false;
}

void PlanetManager::drawButton(float x, float y, float w, float h, bool highlighted)
{
    if (buttonBeeps(x, y, highlighted)) {
        playSample("sounds/beep.wav");
    }
    if (highlighted) {
        glColor4f(0.0f, 0.0f, 0.6f, 1.0f);
        glBegin(GL_QUADS);
        glVertex2f(x, y);
        glVertex2f(x + w, y);
        glVertex2f(x + w, y + h);
        glVertex2f(x, y + h);
        glEnd();
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    } else {
        glColor4f(0.7f, 0.7f, 0.0f, 1.0f);
    }
    setMinLineSize(2.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
    glEnd();
}

void PlanetManager::drawPlanet(float x, float y, Planet* planet, std::string const& label)
{
    if (planet == nullptr) {
        return;
    }
    // A picture number outside the seven draws a plain globe.
    GLTexture* picture = nullptr;
    if (planet->texture >= 0 && static_cast<size_t>(planet->texture) < planetTextures.size()) {
        picture = planetTextures[static_cast<size_t>(planet->texture)];
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    GLUquadric* quadric = gluNewQuadric();
    if (quadric != nullptr) {
        gluQuadricTexture(quadric, GL_TRUE);
        glPushMatrix();
        glTranslatef(x + 100.0f, y, 0.0f);
        glRotatef(50.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(animation(), 0.0f, 0.0f, -1.0f);
        if (picture != nullptr) {
            glEnable(GL_TEXTURE_2D);
            picture->bind();
        }
        // Only the near half: the overlay draws without a depth test.
        glEnable(GL_CULL_FACE);
        glEnable(GL_POLYGON_SMOOTH);
        gluSphere(quadric, planet->radius, 48, 16);
        glDisable(GL_POLYGON_SMOOTH);
        glDisable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_2D);
        glPopMatrix();
        gluDeleteQuadric(quadric);
    }

    GLBitmapFont* f = font();
    if (f != nullptr) {
        glColor4f(1.0f, 1.0f, 0.7f, 0.7f);
        f->DrawString(label.c_str(), x + 10.0f, y + 60.0f, 0.4f, 0.4f, GLBitmapFont::AlignLeft);
        const float nameWidth = f->GetWidth(planet->name.c_str(), 0.6f);
        f->DrawString(planet->name.c_str(), 200.0f - nameWidth, y - planet->radius - 10.0f, 0.6f, 0.6f,
                      GLBitmapFont::AlignLeft);
    }
    gauge("Tech level", 25.0f, y - 100.0f, 170.0f, 15.0f, planet->techLevel, 9.0f, "");
    gauge("Rebel sentiment", 25.0f, y - 145.0f, 170.0f, 15.0f, static_cast<float>(planet->rebelSentiment),
          100.0f, "");
    gauge("Alien activity", 25.0f, y - 190.0f, 170.0f, 15.0f, static_cast<float>(planet->alienActivity),
          100.0f, "");
}

void PlanetManager::drawPlayer(float y)
{
    Game* g = game();
    GLBitmapFont* f = font();
    if (f == nullptr) {
        return;
    }
    glColor4f(1.0f, 1.0f, 0.7f, 0.7f);
    f->DrawString("PLAYER INFO", 20.0f, y, 0.4f, 0.4f, GLBitmapFont::AlignLeft);

    // The ship swings to and fro.
    const float t = animation();
    float a = t > 360.0f ? static_cast<float>(static_cast<int>(t) % 360) : t;
    if (a > 270.0f) {
        a -= 360.0f;
    } else if (a > 90.0f) {
        a = 180.0f - a;
    }
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    static const GLfloat light[] = {820.0f, 620.0f, 500.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glPushMatrix();
    glTranslatef(100.0f, y - 40.0f, 1.0f);
    glRotatef(a, 0.0f, 1.0f, 0.0f);
    glScalef(6.0f, 6.0f, 6.0f);
    Singleton<ModelManager>::instance()->getModel("models/Hero")->draw();
    glPopMatrix();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);

    float y2 = y - 110.0f;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    f->DrawString("Money:", 20.0f, y2, 0.5f, 0.5f, GLBitmapFont::AlignLeft);
    char money[32];
    snprintf(money, sizeof(money), "%d", static_cast<int>(g->money));
    glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    f->DrawString(money, 200.0f, y2, 0.65f, 0.65f, GLBitmapFont::AlignRight);

    static const char* const STANDING[] = {"Clean", "Fugitive", "Terrorist"};
    const struct
    {
        const char* label;
        int32_t status;
    } standings[] = {{"Rebel status:", g->rebelStatus}, {"Empire status:", g->empireStatus}};
    for (const auto& s : standings) {
        y2 -= 30.0f;
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        f->DrawString(s.label, 20.0f, y2, 0.5f, 0.5f, GLBitmapFont::AlignLeft);
        if (s.status == 0) {
            glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
        } else if (s.status == 1) {
            glColor4f(1.0f, 0.6f, 0.0f, 1.0f);
        } else {
            glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        }
        const char* word = STANDING[std::min(std::max(s.status, 0), 2)];
        f->DrawString(word, 200.0f, y2, 0.5f, 0.5f, GLBitmapFont::AlignRight);
    }
    gauge("Reputation:", 20.0f, y2 - 30.0f, 180.0f, 15.0f, static_cast<float>(g->kills), 9000.0f,
          g->getReputation(false));
}

// --- Galactic map ---

const char* PlanetManager::mapHint(float d, float fuel, bool isTarget)
{
    if (d <= fuel) {
        return isTarget ? "Hyperspace jump will take you there." : "Click to set as hyperspace target.";
    }
    if (d <= MAX_FUEL_RANGE) {
        return "Planet is out of range, you should buy more Fuel.";
    }
    return "Planet is out of range.";
}

Planet* PlanetManager::pointedPlanet() const
{
    if (!insideMapFrame()) {
        return nullptr;
    }
    return game()->map.getNearest(mouseX - MAP_X, mouseY - MAP_Y);
}

void PlanetManager::drawMap()
{
    Game* g = game();
    frameLoop(0.0f, 0.7f, 0.0f);

    drawPlanet(10.0f, 590.0f, hyperspaceTarget, "HYPERSPACE TARGET");
    if (hyperspaceTarget != nullptr) {
        drawCursor(hyperspaceTarget->x + MAP_X, hyperspaceTarget->y + MAP_Y, true);
    }
    g->map.draw(MAP_X, MAP_Y);

    if (!insideMapFrame()) {
        return;
    }
    Planet* nearest = pointedPlanet();
    float cx = mouseX;
    float cy = mouseY;
    if (nearest != nullptr) {
        cx = nearest->x + MAP_X - 1.0f;
        cy = nearest->y + MAP_Y + 1.0f;
        drawPlanet(10.0f, 270.0f, nearest, "CURRENT SELECTION");
    }
    GLBitmapFont* f = font();
    Planet* here = g->currentPlanet;
    if (here != nullptr && nearest != nullptr && f != nullptr) {
        if (Selectable::_active != nullptr) {
            Selectable::_active->deactivate();
            Selectable::_active = nullptr;
        }
        float x = 20.0f;
        auto piece = [&](std::string const& s, float r, float gr, float b, float a) {
            glColor4f(r, gr, b, a);
            x += f->DrawString(s.c_str(), x, 17.0f, 0.7f, 0.65f, GLBitmapFont::AlignLeft);
        };
        if (nearest == here) {
            piece(nearest->name, 1.0f, 1.0f, 1.0f, 0.8f);
            piece(" - current planet", 1.0f, 1.0f, 1.0f, 0.6f);
        } else {
            const float d = nearest->getDistance(here->x, here->y);
            const float fuel = static_cast<float>(held(*g, "Fuel"));
            char distance[32];
            snprintf(distance, sizeof(distance), "%0.1f", d);
            piece("Distance: ", 1.0f, 1.0f, 1.0f, 0.6f);
            if (d <= fuel) {
                piece(distance, 0.0f, 1.0f, 0.0f, 1.0f);
            } else {
                piece(distance, 1.0f, 0.0f, 0.0f, 1.0f);
            }
            piece(" light years. ", 1.0f, 1.0f, 1.0f, 0.6f);
            piece(mapHint(d, fuel, nearest == hyperspaceTarget), 1.0f, 1.0f, 1.0f, 0.8f);
        }
    }
    drawCursor(cx, cy, false);
    if (nearest != nullptr && nearest->isSpecial() && f != nullptr) {
        glColor4f(0.0f, 1.0f, 0.0f, 0.8f);
        f->DrawString("MISSION TARGET", cx, cy - 60.0f, 0.7f, 0.65f, GLBitmapFont::AlignCenter);
    }
}

void PlanetManager::planetClick()
{
    Game* g = game();
    Planet* nearest = pointedPlanet();
    Planet* here = g->currentPlanet;
    if (nearest == nullptr || here == nullptr) {
        return;
    }
    const float d = nearest->getDistance(here->x, here->y);
    if (d <= static_cast<float>(held(*g, "Fuel"))) {
        setHyperspaceTarget(nearest);
        playSample("sounds/confirm.wav");
    }
}

void PlanetManager::drawCursor(float x, float y, bool marker)
{
    int phase = static_cast<int>(animation()) % 80;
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

// --- Cargo and trade ---

float PlanetManager::cargoRowY(size_t i)
{
    const std::vector<CargoItemInfo>& goods = CargoItemInfo::getCargoInfo();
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
    return CampaignRules::buyStatus(*g.currentPlanet, g.cargo, good);
}

std::string buyText(Planet::BuyStatus status, CargoItemInfo const& good, int price, int money)
{
    char text[160];
    switch (status) {
    case Planet::Affordable:
        snprintf(text, sizeof(text), "Buy %s for %d credits", good.name.c_str(), price);
        break;
    case Planet::NotForSale:
        snprintf(text, sizeof(text), "Not available for sale");
        break;
    case Planet::TechTooLow:
        snprintf(text, sizeof(text), "Item is only available on planets with tech.level %d or higher",
                 good.techLevel);
        break;
    case Planet::NoMoney:
        snprintf(text, sizeof(text), "Item costs %d, but you only have %d credits", price, money);
        break;
    case Planet::AtMaximum:
        snprintf(text, sizeof(text), "You already have maximum possible quantity (%d)", good.maxQuantity);
        break;
    case Planet::HoldFull:
    default:
        snprintf(text, sizeof(text), "No more space in cargo hull.");
        break;
    }
    return text;
}

static const char* buyLabel(Planet::BuyStatus status)
{
    switch (status) {
    case Planet::NotForSale: return "N/A";
    case Planet::TechTooLow: return "N/T";
    case Planet::NoMoney: return "N/M";
    case Planet::AtMaximum: return "MAX";
    default: return "BUY";
    }
}

// The pistol that stands for "GUN".
static void drawGun()
{
    static const GLfloat strip1[12][3] = {
        {-18, -10, -2}, {-9, -10, -2}, {-16, 10, -2}, {-7, 4, -2}, {18, 10, -2}, {18, 4, -2},
        {18, 10, 2},    {18, 4, 2},    {-16, 10, 2},  {-7, 4, 2},  {-18, -10, 2}, {-9, -10, 2},
    };
    static const GLfloat strip2[12][3] = {
        {18, 10, -2},  {18, 10, 2},  {-16, 10, -2}, {-16, 10, 2}, {-18, -10, -2}, {-18, -10, 2},
        {-9, -10, -2}, {-9, -10, 2}, {-7, 4, -2},   {-7, 4, 2},   {18, 4, -2},    {18, 4, 2},
    };
    glColor4f(0.8f, 1.0f, 0.6f, 1.0f);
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
    if (good.model.empty()) {
        return;
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    static const GLfloat light[] = {820.0f, 620.0f, 500.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glPushMatrix();
    glTranslatef(240.0f, y + (good.model == "models/ShieldBoost" ? 12.0f : 17.0f), 25.0f);
    glRotatef(y - animation(), 0.0f, 1.0f, 0.0f);
    if (good.iconScale != 1.0f) {
        glScalef(good.iconScale, good.iconScale, good.iconScale);
    }
    if (good.model == "GUN") {
        drawGun();
    } else {
        Singleton<ModelManager>::instance()->getModel(good.model)->draw();
    }
    glPopMatrix();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
}

void PlanetManager::drawCargo()
{
    Game* g = game();
    Planet* p = g->currentPlanet;
    // Prices and trading need a planet to trade with.
    const bool trading = g->docked && p != nullptr;
    GLBitmapFont* f = font();

    drawPlanet(10.0f, 590.0f, p, "CURRENT PLANET");
    if (f == nullptr) {
        return;
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    f->DrawString(g->docked ? "DOCKED IN" : "FLOATING IN", 110.0f, 340.0f, 0.5f, 0.5f, GLBitmapFont::AlignCenter);
    f->DrawString(g->docked ? "SPACESTATION" : "OUTER ORBIT", 110.0f, 320.0f, 0.5f, 0.5f,
                  GLBitmapFont::AlignCenter);
    drawPlayer(280.0f);

    setMinLineSize(2.0f);
    frameLoop(0.7f, 0.7f, 0.0f);
    line(220.0f, 620.0f, trading ? 970.0f : 600.0f, 620.0f);

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    f->DrawString("ITEM NAME", 280.0f, 620.0f, 0.65f, 0.65f, GLBitmapFont::AlignLeft);
    f->DrawString("YOU HAVE", 600.0f, 620.0f, 0.65f, 0.65f, GLBitmapFont::AlignRight);
    if (trading) {
        f->DrawString("PRICE", 750.0f, 620.0f, 0.65f, 0.65f, GLBitmapFont::AlignRight);
        f->DrawString("TRADE", 900.0f, 620.0f, 0.65f, 0.65f, GLBitmapFont::AlignCenter);
    }

    const int used = CampaignRules::usedSpace(g->cargo);
    std::vector<CargoItemInfo>& goods = CargoItemInfo::getCargoInfo();
    char number[32];
    for (size_t i = 0; i < goods.size(); i++) {
        CargoItemInfo& good = goods[i];
        const float y = cargoRowY(i);
        const int quantity = held(*g, good.name);
        drawItemIcon(good, y);

        if (good.legality == 0) {
            glColor4f(0.8f, 0.8f, 1.0f, 1.0f);
        } else {
            glColor4f(1.0f, 0.8f, 0.8f, 1.0f);
        }
        f->DrawString(good.name.c_str(), 280.0f, y, 0.65f, 0.65f, GLBitmapFont::AlignLeft);
        snprintf(number, sizeof(number), "%d", quantity);
        f->DrawString(number, 600.0f, y, 0.65f, 0.65f, GLBitmapFont::AlignRight);

        int price = 0;
        Planet::BuyStatus status = Planet::NotForSale;
        if (p != nullptr) {
            price = p->getPrice(good.name);
            status = rowStatus(*g, good);
        }
        if (trading) {
            snprintf(number, sizeof(number), "%d", price);
            f->DrawString(number, 750.0f, y, 0.65f, 0.65f, GLBitmapFont::AlignRight);
            f->DrawString(" cr.", 750.0f, y, 0.65f, 0.65f, GLBitmapFont::AlignLeft);
        }
        if (good.maxQuantity > 0 && quantity == good.maxQuantity) {
            glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
            f->DrawString(" MAX", 600.0f, y + 2.0f, 0.5f, 0.5f, GLBitmapFont::AlignLeft);
        }

        bool buyHovered = false;
        bool sellHovered = false;
        if (pointerInRow(y) && mouseX >= FRAME_LEFT && mouseX <= FRAME_RIGHT) {
            glColor4f(0.0f, 1.0f, 0.0f, 0.3f);
            glBegin(GL_QUADS);
            glVertex2f(FRAME_LEFT, y);
            glVertex2f(FRAME_RIGHT, y);
            glVertex2f(FRAME_RIGHT, y + ROW_HEIGHT);
            glVertex2f(FRAME_LEFT, y + ROW_HEIGHT);
            glEnd();
            glColor4f(1.0f, 1.0f, 1.0f, 0.8f);
            f->DrawString(good.description.c_str(), 595.0f, 75.0f, 0.6f, 0.6f, GLBitmapFont::AlignCenter);
            if (trading && BUY_LEFT < mouseX && mouseX < BUY_RIGHT) {
                buyHovered = true;
                if (Selectable::_active != nullptr) {
                    Selectable::_active->deactivate();
                    Selectable::_active = nullptr;
                }
                if (status == Planet::Affordable) {
                    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
                } else {
                    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
                }
                f->DrawString(buyText(status, good, price, static_cast<int>(g->money)).c_str(), 20.0f, 17.0f,
                              0.65f, 0.65f, GLBitmapFont::AlignLeft);
            }
            sellHovered = SELL_LEFT < mouseX && mouseX < SELL_RIGHT;
        }

        if (trading) {
            if (status != Planet::HoldFull) {
                drawButton(BUY_LEFT, y + 5.0f, 60.0f, 25.0f, buyHovered && status == Planet::Affordable);
                if (status == Planet::Affordable) {
                    glColor4f(1.0f, 0.852f, 0.0f, 1.0f);
                } else {
                    glColor4f(1.0f, 0.2f, 0.0f, 1.0f);
                }
                f->DrawString(buyLabel(status), 850.0f, y + 3.0f, 0.6f, 0.6f, GLBitmapFont::AlignCenter);
            }
            if (quantity > 0) {
                drawButton(SELL_LEFT, y + 5.0f, 60.0f, 25.0f, sellHovered);
                glColor4f(1.0f, 0.852f, 0.0f, 1.0f);
                f->DrawString("SELL", 930.0f, y + 3.0f, 0.6f, 0.6f, GLBitmapFont::AlignCenter);
            }
        }

        if (good.name == LAST_GOOD_BEFORE_CAPACITY) {
            glColor4f(0.7f, 0.7f, 0.0f, 1.0f);
            setMinLineSize(2.0f);
            line(280.0f, y, 600.0f, y);
            const float cy = y - ROW_HEIGHT;
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            f->DrawString("Available ship capacity", 280.0f, cy, 0.65f, 0.65f, GLBitmapFont::AlignLeft);
            snprintf(number, sizeof(number), "%d", std::max(CampaignRules::HOLD_CAPACITY - used, 0));
            if (used >= CampaignRules::HOLD_CAPACITY) {
                glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
            }
            f->DrawString(number, 600.0f, cy, 0.65f, 0.65f, GLBitmapFont::AlignRight);
            glColor4f(0.7f, 0.7f, 0.0f, 1.0f);
            setMinLineSize(2.0f);
            line(220.0f, cy, trading ? 970.0f : 600.0f, cy);
        }
        if (i + 1 == goods.size()) {
            glColor4f(0.7f, 0.7f, 0.0f, 1.0f);
            setMinLineSize(2.0f);
            line(220.0f, y, 970.0f, y);
        }
    }

    glColor4f(1.0f, 0.852f, 0.0f, 1.0f);
    if (!trading) {
        const char* words[] = {"TRADE NOT", "POSSIBLE", "WHILE IN", "OUTER SPACE"};
        float y = 400.0f;
        for (const char* w : words) {
            f->DrawString(w, 800.0f, y, 1.0f, 1.0f, GLBitmapFont::AlignCenter);
            y -= 50.0f;
        }
    } else if (used >= CampaignRules::HOLD_CAPACITY) {
        glPushMatrix();
        glTranslatef(870.0f, 510.0f, 0.0f);
        glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
        f->DrawString("SHIP FULL", 0.0f, 0.0f, 1.0f, 1.0f, GLBitmapFont::AlignCenter);
        glPopMatrix();
    }
}

void PlanetManager::tradeClick()
{
    Game* g = game();
    if (!g->docked || g->currentPlanet == nullptr) {
        return;
    }
    std::vector<CargoItemInfo>& goods = CargoItemInfo::getCargoInfo();
    for (size_t i = 0; i < goods.size(); i++) {
        if (!pointerInRow(cargoRowY(i))) {
            continue;
        }
        CampaignRules::TradeOutcome outcome;
        if (SELL_LEFT < mouseX && mouseX < SELL_RIGHT) {
            outcome = CampaignRules::sell(*g, goods[i]);
        } else if (BUY_LEFT < mouseX && mouseX < BUY_RIGHT) {
            outcome = CampaignRules::buy(*g, goods[i]);
        } else {
            continue;
        }
        playSample(outcome == CampaignRules::Traded ? "sounds/whoop.wav" : "sounds/bark.wav");
        return;
    }
}

// --- Quests and paid saving ---

void PlanetManager::drawQuests()
{
    Game* g = game();
    drawPlayer(650.0f);
    GLBitmapFont* f = font();
    if (f == nullptr) {
        return;
    }
    if (g->docked) {
        const bool inside = mouseX >= SAVE_LEFT && mouseX <= SAVE_RIGHT && mouseY >= SAVE_BOTTOM && mouseY <= SAVE_TOP;
        drawButton(SAVE_LEFT, SAVE_BOTTOM, SAVE_RIGHT - SAVE_LEFT, SAVE_TOP - SAVE_BOTTOM, inside);
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
        f->DrawString("SAVE GAME", 110.0f, 75.0f, 0.8f, 0.8f, GLBitmapFont::AlignCenter);
    }
    setMinLineSize(2.0f);
    frameLoop(0.0f, 0.7f, 0.0f);
    glLineWidth(1.0f);

    float y = 660.0f;
    bool first = true;
    for (const QuestEvent& event : events) {
        y -= ROW_HEIGHT;
        if (y < FRAME_BOTTOM) {
            break;
        }
        if (!first) {
            glColor4f(1.0f, 0.8f, 0.0f, 0.8f);
            line(220.0f, y + ROW_HEIGHT, 970.0f, y + ROW_HEIGHT);
        }
        first = false;
        if (event.type == QuestEvent::News) {
            glColor4f(0.8f, 0.8f, 1.0f, 1.0f);
        } else {
            glColor4f(0.8f, 1.0f, 0.8f, 1.0f);
        }
        f->DrawString(event.text.c_str(), 220.0f, y, 0.65f, 0.65f, GLBitmapFont::AlignLeft);
    }
}

void PlanetManager::saveClick()
{
    Game* g = game();
    if (!g->docked || mouseX < SAVE_LEFT || mouseX > SAVE_RIGHT || mouseY < SAVE_BOTTOM || mouseY > SAVE_TOP) {
        return;
    }
    MessageBoxManager* box = Singleton<MessageBoxManager>::instance();
    const std::string cost = "Saving the game costs " + std::to_string(CampaignRules::SAVE_COST) + " credits.\n\n";
    if (g->money < CampaignRules::SAVE_COST) {
        box->setup("SAVE GAME", cost + "You don't have enough money.", "OK",
                   "PlanetMenu", "", "");
    } else {
        box->setup("SAVE GAME", cost + "Do you want to save the game?", "Save",
                   "SaveGame", "Cancel", "PlanetMenu");
    }
    g->switchContext(ContextMessageBox);
}
