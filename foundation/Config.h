#pragma once

#include <list>
#include <string>

#include "foundation/HashMap.h"

class ConfigHandler;
class Value;

inline constexpr const char* CONFIG_DEFAULT_FILE = "config.txt";
// Keyword naming another configuration file to write at shut-down.
inline constexpr const char* CONFIGFILE = "ConfigFile";

// The process-wide settings: persistent keywords (written back to the
// configuration file) and transitory ones (this run only, and taking
// precedence). Both maps own their values.
//
// Singleton<Config>: created on first use (by the entry function), deleted
// by the entry function at shut-down.
class Config
{
public:
    struct ConfigItem
    {
        std::string key;
        std::string value;
    };

    Config();
    ~Config();  // does not save
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // Transitory first, then persistent. When the key is absent from both,
    // `out` is left untouched and false is returned.
    bool getString(const std::string& key, std::string& out);
    bool getInteger(const std::string& key, int& out);
    bool getBoolean(const std::string& key, bool& out);
    bool getFloat(const std::string& key, float& out);

    // Replace a persistent keyword; the Value* forms hand ownership over.
    void updateKeyword(const std::string& key, const std::string& value);
    void updateKeyword(const char* key, const char* value);  // no-op on null
    void updateKeyword(const std::string& key, Value* value);
    void updateTransitoryKeyword(const std::string& key, const std::string& value);
    void updateTransitoryKeyword(const char* key, const char* value);
    void updateTransitoryKeyword(const std::string& key, Value* value);

    void remove(const std::string& key);
    void removeTrans(const std::string& key);

    // Path of the configuration file ("ConfigFile", else "config.txt",
    // under userDir when one is set).
    std::string& getConfigFileName();

    void updateFromFile();
    void updateFromCommandLine(int argc, char** argv);
    // Writes the header, every persistent keyword but "skill" and the
    // handlers' sections. The old file is replaced only once the new one
    // is complete.
    void saveToFile(bool truncate);

    // One INFO line per persistent keyword.
    void dump();
    void getConfigItemList(std::list<ConfigItem>& out);

    // Reads "set" lines and hands every line to the handlers.
    void readLines(std::istream& in);

    typedef HashMap<std::string, Value*> ValueMap;

    std::string defaultFile;
    std::string userDir;
    std::string userDirSlash;
    std::list<ConfigHandler*> handlers;  // not owned
    ValueMap persistent;
    ValueMap transitory;

private:
    static Value* lookup(const std::string& key, ValueMap& map);
    bool getStringImpl(const std::string& key, std::string& out, ValueMap& map);
    bool getIntegerImpl(const std::string& key, int& out, ValueMap& map);
    bool getBooleanImpl(const std::string& key, bool& out, ValueMap& map);
    bool getFloatImpl(const std::string& key, float& out, ValueMap& map);
    void removeImpl(const std::string& key, ValueMap& map);
    void writeTo(std::ofstream& out);

    // Cached result of getConfigFileName (empty: decide again next time).
    std::string configFile;
    // The configuration file that was there at start-up but could not be
    // read; never written.
    std::string unreadableFile;
};
