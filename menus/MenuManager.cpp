/*
 * Runs the main menu screen. init loads the XML tree and the artwork, and loadMenuLevel turns the
 * current element's children into items through the registered factories. Each frame, draw renders
 * the models, news, board, title, items and pointer. input routes presses to a waiting key item,
 * to keyboard navigation or to the items under the pointer. An item's input can rebuild the level,
 * so input counts its own nesting and watches the rebuild counter; replaced items are parked in
 * retired until the outermost input returns.
 */
#include "menus/MenuManager.h"

#include <GL/gl.h>
#include <tinyxml.h>

#include <algorithm>

#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/XMLHelper.h"
#include "menus/EscapeSelectable.h"
#include "menus/KeySelectable.h"
#include "menus/ScreenArt.h"
#include "menus/ScreenPointer.h"
#include "menus/Selectable.h"
#include "menus/SelectableFactory.h"
#include "render/FontManager.h"
#include "render/GLBitmapCollection.h"
#include "render/GLBitmapFont.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/platform/Audio.h"
#include "shell/platform/Keys.h"
#include "shell/platform/Trigger.h"

static const char* const MENU_FILE = "system/Menu.xml";

MenuManager::MenuManager()
    : waitingKey(nullptr),
      document(nullptr),
      topNode(nullptr),
      currentNode(nullptr),
      boardIndex(GLBitmapCollection::NOT_FOUND),
      pointerIndex(GLBitmapCollection::NOT_FOUND),
      pointerX(200.0f),
      pointerY(650.0f),
      leftModel(nullptr),
      rightModel(nullptr),
      angle(0.0f),
      prevAngle(0.0f),
      rebuilds(0),
      inputDepth(0)
{
}

MenuManager::~MenuManager()
{
    // inputDepth is 0 here, so the items are deleted at once; items parked by an unfinished input
    // are freed by deleteRetired.
    clearActiveSelectables();
    deleteRetired();
    SelectableFactory::cleanup();
    delete document;
    document = nullptr;
}

bool MenuManager::init()
{
    document = XMLHelper::load(MENU_FILE);
    if (document == nullptr) {
        return false;
    }
    topNode = currentNode = document->FirstChildElement("Menu");
    if (topNode == nullptr) {
        Trace::Log(LOG_ERROR) << "No Menu element in [" << MENU_FILE << "]" << std::endl;
        return false;
    }
    loadMenuLevel();

    if (!ScreenArt::loadPointer(pointerIndex) || !ScreenArt::loadBoard(boardIndex)) {
        return false;
    }

    ModelManager* models = Singleton<ModelManager>::instance();
    rightModel = models->getModel("models/MapleLeaf");
    leftModel = models->getModel("models/NextGenKurdle");
    return true;
}

void MenuManager::loadMenuLevel()
{
    Singleton<Game>::instance()->cancelJump();
    clearActiveSelectables();
    // Bumped before the new items exist, so an input walk that started on the old list stops at
    // its next step.
    rebuilds++;

    for (TiXmlNode* node = currentNode->FirstChild(); node != nullptr; node = node->NextSibling()) {
        SelectableFactory* factory = SelectableFactory::getFactory(node->ValueStr());
        if (factory == nullptr) {
            Trace::Log(LOG_WARNING) << "No Factory found for:" << node->ValueStr() << std::endl;
            continue;
        }
        Selectable* item = factory->createSelectable(node);
        if (item != nullptr) {
            items.push_back(item);
        }
    }
    // The escape icon is appended on every level, so items is never empty and front() below is
    // valid even when no element had a factory.
    items.push_back(
        new EscapeSelectable(BoundingBox{Point2D{860.0f, 530.0f}, Point2D{875.0f, 545.0f}}, 2.0f));
    items.front()->activate();
}

void MenuManager::makeMenu(TiXmlNode* node)
{
    // The waiting key item, if any, is about to be retired; clearing the pointer keeps input from
    // forwarding keys to it.
    waitingKey = nullptr;
    currentNode = node;
    loadMenuLevel();
}

bool MenuManager::exitMenu(bool quitAtTop)
{
    // At the top, the Escape key (quitAtTop false) does nothing; only callers passing true end the
    // game.
    if (currentNode == topNode) {
        if (quitAtTop) {
            GameState::isAlive = false;
        }
        return false;
    }
    currentNode = currentNode->Parent();
    loadMenuLevel();
    Singleton<Audio>::instance()->playSample("sounds/humm.wav");
    return true;
}

void MenuManager::clearActiveSelectables()
{
    if (Selectable::_active != nullptr) {
        Selectable::_active->deactivate();
        Selectable::_active = nullptr;
    }
    // A nonzero depth means this call came from inside input, possibly from one of these items'
    // own methods.
    if (inputDepth > 0) {
        // An item of this list may be the caller: it goes once input is over.
        for (Selectable* item : items) {
            retired.emplace_back(item);
        }
    } else {
        for (Selectable* item : items) {
            delete item;
        }
    }
    items.clear();
}

void MenuManager::deleteRetired()
{
    retired.clear();
}

void MenuManager::update()
{
    news.update();
    prevAngle = angle;
    angle += 10.0f;
    for (Selectable* item : items) {
        item->update();
    }
}

void MenuManager::draw()
{
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    const GLfloat light[] = {820.0f, 620.0f, 500.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);

    // Interpolates between steps: a prevAngle of 100, an angle of 110 and a frame fraction of 0.5
    // give 105, so the right model turns 15 degrees and the left -10.5.
    float a = prevAngle + (angle - prevAngle) * GameState::frameFractionOther;
    glPushMatrix();
    glTranslatef(820.0f, 620.0f, 0.0f);
    glRotatef(a / 7.0f, 2.0f, 3.0f, 5.0f);
    rightModel->draw();
    glPopMatrix();
    glPushMatrix();
    glTranslatef(200.0f, 620.0f, 0.0f);
    glRotatef(-a / 10.0f, 2.0f, 3.0f, 5.0f);
    leftModel->draw();
    glPopMatrix();

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);

    news.draw();

    ScreenArt::drawBoard(boardIndex);

    // The title comes from the current element's Text attribute; a node without one, or a missing
    // font, shows none.
    TiXmlElement* menu = currentNode->ToElement();
    const char* title = menu != nullptr ? menu->Attribute("Text") : nullptr;
    GLBitmapFont* font = Singleton<FontManager>::instance()->getResource("bitmaps/menuWhite");
    if (title != nullptr && font != nullptr) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        font->DrawString(title, 122.0f, 527.0f, 0.5f, 0.5f, GLBitmapFont::AlignLeft);
    }

    for (Selectable* item : items) {
        item->draw();
    }

    ScreenPointer::draw(pointerIndex, pointerX, pointerY);
}

void MenuManager::input(const Trigger& t, const bool& isDown)
{
    inputDepth++;
    // A copy, because fx and fy are overwritten with the menu's own pointer before the items see
    // it.
    Trigger copy = t;
    bool walk = true;
    if (isDown) {
        // Any event with isDown set while a key item waits skips the item walk, so motion is not
        // followed then either.
        if (waitingKey != nullptr) {
            // Only keys reach the waiting item; other presses are dropped.
            if (copy.type == TriggerKey) {
                waitingKey->input(copy, isDown);
            }
            walk = false;
        } else if (copy.type == TriggerKey) {
            walk = false;
            switch (copy.data1) {
            case Keys::KEY_RETURN:
                Enter();
                break;
            case Keys::KEY_ESCAPE:
                exitMenu(false);
                break;
            case Keys::KEY_UP:
                Up();
                break;
            case Keys::KEY_DOWN:
                Down();
                break;
            default:
                // Other keys go to the items under the pointer unless ScreenPointer::snapshot
                // consumes them.
                walk = !ScreenPointer::snapshot(copy);
                break;
            }
        } else if (copy.type == TriggerMotion) {
            ScreenPointer::follow(copy, pointerX, pointerY);
        }
    }
    if (walk) {
        copy.fx = pointerX;
        copy.fy = pointerY;
        uint32_t start = rebuilds;
        // Stops as soon as an item rebuilds the level, since the remaining indices would refer to
        // the new list. The old items stay alive in retired until the depth returns to 0.
        for (size_t i = 0; i < items.size() && rebuilds == start; i++) {
            if (items[i]->hitBox.contains(pointerX, pointerY)) {
                items[i]->input(copy, isDown);
            }
        }
    }
    inputDepth--;
    if (inputDepth == 0) {
        deleteRetired();
    }
}

int MenuManager::activeIndex() const
{
    auto it = std::find(items.begin(), items.end(), Selectable::_active);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void MenuManager::Down()
{
    int i = activeIndex();
    if (i < 0) {
        return;
    }
    // Wraps around: with 3 items, index 2 moves to 0.
    items[(static_cast<size_t>(i) + 1) % items.size()]->activate();
}

void MenuManager::Up()
{
    int i = activeIndex();
    if (i < 0) {
        return;
    }
    // Adding size before subtracting keeps the unsigned sum from going below zero: index 0 of 3
    // gives (0+3-1)%3 = 2.
    items[(static_cast<size_t>(i) + items.size() - 1) % items.size()]->activate();
}

void MenuManager::Enter()
{
    int i = activeIndex();
    if (i >= 0) {
        items[static_cast<size_t>(i)]->select();
    }
}
