/*
 * Builds menu items from the elements of a menu description. The first getFactory turns each
 * FACTORIES entry into an ItemFactory. Its base constructor files the factory in the shared _sfMap
 * under its element name, and the lookup then searches that map. createSelectable gathers the
 * element's Position, Text and Info into a Basics and passes it to the entry's maker, which reads
 * any further attributes and allocates the item. cleanup deletes the registered factories and
 * clears the flag, so the next getFactory registers a fresh set; the number parsers turn attribute
 * text into numbers without failing on bad input.
 */
#include "menus/SelectableFactory.h"

#include <tinyxml.h>

#include <cctype>
#include <climits>
#include <cstdlib>

#include "foundation/Tokenizer.h"
#include "menus/ActionSelectable.h"
#include "menus/BoolSelectable.h"
#include "menus/BoundingBox.h"
#include "menus/EnumSelectable.h"
#include "menus/FloatSelectable.h"
#include "menus/KeySelectable.h"
#include "menus/LeaderBoardSelectable.h"
#include "menus/MenuSelectable.h"
#include "menus/ResolutionSelectable.h"
#include "menus/TextOnlySelectable.h"

HashMap<std::string, SelectableFactory*> SelectableFactory::_sfMap;
bool SelectableFactory::_initialized = false;

SelectableFactory::SelectableFactory(const std::string& name)
{
    _sfMap[name] = this;
}

SelectableFactory::~SelectableFactory() {}

// The box of a new item: its position alone; every kind computes its own
// extent.
static BoundingBox boxAt(const Point2D& position)
{
    return BoundingBox{position, Point2D{0.0f, 0.0f}};
}

// What every factory reads first.
struct Basics
{
    TiXmlNode* node;
    TiXmlElement* element;
    BoundingBox box;
    std::string text;
    std::string info;

    // A node that is not an element leaves element null, so every attribute reads as "" and the
    // position falls back to (100, 100).
    explicit Basics(TiXmlNode* node_)
        : node(node_), element(node_ != nullptr ? node_->ToElement() : nullptr)
    {
        Point2D position;
        SelectableFactory::getBasics(element, position, text, info);
        box = boxAt(position);
    }
    std::string attribute(const char* name) const
    {
        return SelectableFactory::getAttribute(element, name);
    }
};

namespace {

// A factory is its element name and how it makes the item from what the
// element holds.
typedef Selectable* (*Maker)(const Basics& b);

class ItemFactory : public SelectableFactory
{
public:
    ItemFactory(const char* name, Maker make_) : SelectableFactory(name), make(make_) {}
    // The Basics is a temporary that lives only until make returns, so a maker must not keep a
    // reference into it.
    Selectable* createSelectable(TiXmlNode* node) override { return make(Basics(node)); }
    Maker make;
};

Selectable* makeAction(const Basics& b)
{
    return new ActionSelectable(b.box, b.attribute("Action"), b.text, b.info, 2.0f);
}

Selectable* makeSubmenu(const Basics& b)
{
    // The only maker that is handed the node itself rather than just its attributes.
    return new MenuSelectable(b.node, b.box, b.text, b.info);
}

Selectable* makeText(const Basics& b)
{
    std::string size = b.attribute("Size");
    // A missing Size gives 0.65, but a present one goes through leadingNumber: "1.2em" gives 1.2,
    // and "big" gives 0 rather than the default.
    float s = size.empty() ? 0.65f : SelectableFactory::leadingNumber(size);
    return new TextOnlySelectable(b.box, b.text, b.info, true, s, 1.0f, 1.0f, 1.0f);
}

Selectable* makeBool(const Basics& b)
{
    return new BoolSelectable(b.box, b.text, b.info, b.attribute("Variable"));
}

Selectable* makeEnum(const Basics& b)
{
    return new EnumSelectable(b.box, b.text, b.info, b.attribute("Variable"),
                              b.attribute("Values"));
}

Selectable* makeFloat(const Basics& b)
{
    return new FloatSelectable(b.box, b.text, b.info, b.attribute("Variable"), b.attribute("Range"),
                               b.attribute("SliderOffset"));
}

Selectable* makeLeaderBoard(const Basics& b)
{
    return new LeaderBoardSelectable(b.box, b.text, b.info);
}

Selectable* makeResolution(const Basics& b)
{
    return new ResolutionSelectable(b.box, b.text, b.info);
}

Selectable* makeKey(const Basics& b)
{
    Point2D keyPosition;
    // A missing KeyPosition gets the same (100, 100) fallback as Position, and the key box, like
    // the item box, starts with zero extent.
    SelectableFactory::posToPoint2D(b.attribute("KeyPosition"), keyPosition);
    return new KeySelectable(b.box, boxAt(keyPosition), b.text, b.info, b.attribute("BindingName"));
}

// In the order the registry creates them.
const struct
{
    const char* element;
    Maker make;
} FACTORIES[] = {
    {"ActionItem", makeAction},
    {"Menu", makeSubmenu},
    {"TextItem", makeText},
    {"Bool", makeBool},
    {"Enum", makeEnum},
    {"Float", makeFloat},
    {"LeaderBoard", makeLeaderBoard},
    {"Resolution", makeResolution},
    {"KeyboardItem", makeKey},
};

}  // namespace

SelectableFactory* SelectableFactory::getFactory(const std::string& name)
{
    // The flag is set before the loop and only cleanup clears it, so every later call goes
    // straight to the lookup.
    if (!_initialized) {
        _initialized = true;
        for (const auto& f : FACTORIES) {
            // Ownership passes to _sfMap through the base constructor, and cleanup is what deletes
            // the factory.
            new ItemFactory(f.element, f.make);  // registers itself
        }
    }
    return findHash(name, _sfMap);
}

void SelectableFactory::cleanup()
{
    // The destructor leaves the map alone, so the iteration can run over it; the clear afterwards
    // removes the pointers to the deleted factories.
    for (auto& entry : _sfMap) {
        delete entry.second;
    }
    _sfMap.clear();
    // Clearing the flag makes the next getFactory register a new set.
    _initialized = false;
}

std::string SelectableFactory::getAttribute(const TiXmlElement* element, std::string name)
{
    if (element == nullptr) {
        return "";
    }
    // Attribute returns null for an absent attribute, which becomes "" here, so callers cannot
    // tell an empty attribute from a missing one.
    const char* value = element->Attribute(name.c_str());
    return value != nullptr ? value : "";
}

void SelectableFactory::getBasics(TiXmlElement* element, Point2D& position, std::string& text,
                                  std::string& info)
{
    posToPoint2D(getAttribute(element, "Position"), position);
    text = getAttribute(element, "Text");
    info = getAttribute(element, "Info");
}

void SelectableFactory::posToPoint2D(const std::string& text, Point2D& point)
{
    // An empty text, which is also what a missing attribute gives, places the item at (100, 100).
    if (text.empty()) {
        point = Point2D{100.0f, 100.0f};
        return;
    }
    // Each token goes through leadingNumber, so "12.5px 40" gives (12.5, 40) and "abc 7" gives (0,
    // 7).
    Tokenizer t(text, " \t\n\r");
    point.x = leadingNumber(t.next());
    point.y = leadingNumber(t.next());
}

static size_t skipDigits(const std::string& s, size_t i)
{
    // The cast keeps isdigit defined for chars above 127.
    while (i < s.size() && isdigit(static_cast<unsigned char>(s[i]))) {
        i++;
    }
    return i;
}

float SelectableFactory::leadingNumber(const std::string& text)
{
    // Only a plain decimal number counts: no "inf", "nan" or hexadecimal.
    size_t i = 0;
    // Finds the longest prefix made of a sign, digits, an optional point with digits, and an
    // exponent only if that exponent has digits; strtof then reads just that prefix. For example
    // "-.5x" gives -0.5, "3e" gives 3 because the bare e is left off, and "2.5E-1cm" gives 0.25.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        i++;
    }
    size_t start = i;
    i = skipDigits(text, i);
    bool digits = i > start;
    if (i < text.size() && text[i] == '.') {
        size_t fraction = i + 1;
        i = skipDigits(text, fraction);
        digits = digits || i > fraction;
    }
    // At least one digit is needed before or after the point, so a lone sign or point returns 0
    // here.
    if (!digits) {
        return 0.0f;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            e++;
        }
        size_t end = skipDigits(text, e);
        if (end > e) {
            i = end;
        }
    }
    return strtof(text.substr(0, i).c_str(), nullptr);
}

int SelectableFactory::leadingInteger(const std::string& text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        i++;
    }
    // The digits are summed in a long long, and once the value passes INT_MAX + 1 any further
    // digits are skipped, so the sum cannot overflow and the clamp below still works.
    long long value = 0;
    for (; i < text.size() && isdigit(static_cast<unsigned char>(text[i])); i++) {
        // INT_MAX + 1 is still accepted so that "-2147483648" negates to exactly INT_MIN.
        if (value <= static_cast<long long>(INT_MAX) + 1) {
            value = value * 10 + (text[i] - '0');
        }
    }
    if (negative) {
        value = -value;
    }
    // Example: "99999999999" stops growing at 9999999999 after ten digits and returns INT_MAX,
    // "-99999999999" returns INT_MIN, and "12ab" gives 12.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}
