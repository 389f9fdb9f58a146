#pragma once

#include <string>

#include "menus/TextSelectable.h"

class TiXmlNode;

// A submenu entry: selected, the menu shows the element's children.
class MenuSelectable : public TextSelectable
{
public:
    MenuSelectable(TiXmlNode* node, const BoundingBox& box, const std::string& text,
                   const std::string& info);

    void select() override;

    TiXmlNode* node;  // the submenu element, owned by the menu document
};
