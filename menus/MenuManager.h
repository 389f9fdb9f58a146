#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "online/OnlineUpdateDisplay.h"
#include "shell/Screen.h"

class KeySelectable;
class Model;
class Selectable;
class TiXmlDocument;
class TiXmlNode;

// The main menu: a tree of menus read from "system/Menu.xml", one level of
// which is shown at a time as a list of items made by the item factories,
// the escape icon last. Drawn over a board with the level's title, two
// spinning models and its own pointer, which keeps its place across levels
// and contexts. Receives input while the game is in the menu context.
//
// Items may rebuild the level from inside their own call (a submenu, the
// escape icon, the actions that go up a level): the replaced items are kept
// until the input call is over, and the walk over the list notices the
// rebuild by a counter.
//
// Singleton<MenuManager>: created by the game object's initialisation,
// deleted by the game object's destructor.
class MenuManager : public Screen
{
public:
    MenuManager();
    ~MenuManager() override;

    MenuManager(const MenuManager&) = delete;
    MenuManager& operator=(const MenuManager&) = delete;

    // Loads the description and the menu graphics; false (logged) when one
    // of them is missing or the description has no "Menu" element.
    bool init();
    // Rebuilds the items from currentNode; the first one is highlighted.
    void loadMenuLevel();
    // Down into a submenu.
    void makeMenu(TiXmlNode* node);
    // One level up (true); at the top nothing but, with quitAtTop, the end
    // of the game (false).
    bool exitMenu(bool quitAtTop);
    void update();
    void draw() override;
    // The screen's step: update.
    void step() override { update(); }
    void input(const Trigger& t, const bool& isDown) override;
    void Up();
    void Down();
    void Enter();
    // Deactivates the highlighted item and deletes the items.
    void clearActiveSelectables();

    KeySelectable* waitingKey;  // the key item waiting for a key, or null
    TiXmlDocument* document;    // owned
    TiXmlNode* topNode;
    TiXmlNode* currentNode;
    std::vector<Selectable*> items;  // owned
    uint32_t boardIndex;
    uint32_t pointerIndex;
    float pointerX;
    float pointerY;
    Model* leftModel;   // owned by the model cache
    Model* rightModel;  // owned by the model cache
    float angle;
    float prevAngle;
    OnlineUpdateDisplay news;

    // Rebuilds of the item list so far.
    uint32_t rebuilds;

private:
    // The position of the highlighted item in items, or -1.
    int activeIndex() const;
    void deleteRetired();

    int inputDepth;                                    // input calls under way
    std::vector<std::unique_ptr<Selectable>> retired;  // replaced during input, deleted after it
};
