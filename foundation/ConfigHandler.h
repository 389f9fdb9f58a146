#pragma once

#include <iosfwd>
#include <string>

// An object that owns a section of the configuration file: it is offered
// every non-comment line while the file is read, and writes its own
// section after the keywords when the file is saved.
class ConfigHandler
{
public:
    virtual void handleLine(std::string line) = 0;
    virtual void save(std::ofstream& out) = 0;
    virtual ~ConfigHandler() = default;
};
