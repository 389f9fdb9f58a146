#include "menus/MenuSelectable.h"

#include "foundation/Singleton.h"
#include "menus/MenuManager.h"
#include "shell/platform/Audio.h"

MenuSelectable::MenuSelectable(TiXmlNode* node_, const BoundingBox& box, const std::string& text,
                               const std::string& info)
    : TextSelectable(box, text, info, 2.0f), node(node_)
{
}

void MenuSelectable::select()
{
    // The new level replaces this item; nothing of it is used afterwards.
    TiXmlNode* submenu = node;
    Singleton<MenuManager>::instance()->makeMenu(submenu);
    Singleton<Audio>::instance()->playSample("sounds/confirm.wav");
}
