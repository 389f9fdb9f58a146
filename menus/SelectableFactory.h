#pragma once

#include <string>

#include "foundation/HashMap.h"
#include "menus/Point2D.h"

class Selectable;
class TiXmlElement;
class TiXmlNode;

// The registry of item factories keyed by the element names of the menu
// description: "ActionItem", "Menu", "TextItem", "Bool", "Enum", "Float",
// "LeaderBoard", "Resolution" and "KeyboardItem". Built by the first
// getFactory, emptied by cleanup (from the destructors of the screens that
// build items); a getFactory after a cleanup builds it anew.
class SelectableFactory
{
public:
    // A new item from the node, owned by the caller. The attributes are
    // read only when the node is an element.
    virtual Selectable* createSelectable(TiXmlNode* node) = 0;
    virtual ~SelectableFactory();

    SelectableFactory(const SelectableFactory&) = delete;
    SelectableFactory& operator=(const SelectableFactory&) = delete;

    // The factory registered under the name (case-sensitive), or null.
    static SelectableFactory* getFactory(const std::string& name);
    // Deletes every factory; harmless when there are none.
    static void cleanup();

    // The attribute's value, "" when the element (or the node) has none.
    static std::string getAttribute(const TiXmlElement* element, std::string name);
    // "Position", "Text" and "Info" of an item element.
    static void getBasics(TiXmlElement* element, Point2D& position, std::string& text,
                          std::string& info);
    // "x y": empty gives (100, 100); the leading number of the first two
    // tokens, 0 for a missing token or one without a number.
    static void posToPoint2D(const std::string& text, Point2D& point);
    // The decimal number a text begins with, 0 when it begins with none.
    static float leadingNumber(const std::string& text);
    // The integer a text begins with (limited to int), 0 when none.
    static int leadingInteger(const std::string& text);

    static HashMap<std::string, SelectableFactory*> _sfMap;
    static bool _initialized;

protected:
    // Registers the factory under its element name, replacing an earlier one.
    explicit SelectableFactory(const std::string& name);
};
