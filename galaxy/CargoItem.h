#pragma once

#include <iosfwd>
#include <string>

// One entry of a cargo list: a good of the table by name, a quantity and a
// price per unit.
class CargoItem
{
public:
    CargoItem() : quantity(0), price(0) {}
    CargoItem(std::string const& n, int q, int p) : name(n), quantity(q), price(p) {}

    // Tokens: the name with blanks as "_", quantity, price.
    void save(std::ostream& out) const;
    // Reads one entry; false at the list's end ("CARGOEND" or the end of
    // the stream), and false with the stream failed when a number is bad.
    bool load(std::istream& in);

    std::string name;
    int quantity;
    int price;
};
