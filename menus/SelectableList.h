#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class Selectable;
struct Trigger;

// The buttons of a screen (a message box, the station screens), owned.
// A button's own action may rebuild the list that holds it: buttons
// cleared while input is being handed out are kept until the walk is
// over, and the walk notices the rebuild by the change counter.
class SelectableList
{
public:
    SelectableList();
    ~SelectableList();

    SelectableList(const SelectableList&) = delete;
    SelectableList& operator=(const SelectableList&) = delete;

    void add(Selectable* item);
    // Ends the highlight of whatever item holds it, then removes every
    // button (deleted now, or after the walk under way).
    void clear();
    void update();
    void draw();
    // Hands t, with fx and fy replaced by (x, y), to every button whose hit
    // box contains that point, in order; stops once the list was changed.
    void input(const Trigger& t, bool isDown, float x, float y);

    std::list<Selectable*> items;
    uint32_t changes = 0;  // adds and clears so far

private:
    int walking = 0;                                   // input walks under way
    std::vector<std::unique_ptr<Selectable>> retired;  // cleared during a walk
};
