/*
 * Writes and reads one cargo entry as three tokens, turning the name to and from its underscore
 * form with removespaces and addspaces.
 */
#include "galaxy/CargoItem.h"

#include "galaxy/SaveTokens.h"

void CargoItem::save(std::ostream& out) const
{
    writeToken(out, removespaces(name));
    writeToken(out, quantity);
    writeToken(out, price);
}

bool CargoItem::load(std::istream& in)
{
    std::string token;
    if (!readToken(in, token) || token == "CARGOEND") {
        return false;
    }
    // Names with blanks ("Proton enhancer") are stored with "_".
    name = addspaces(token);
    return readInt(in, quantity) && readInt(in, price);
}
