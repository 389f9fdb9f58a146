#include "foundation/Config.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "foundation/ConfigHandler.h"
#include "foundation/RegularFile.h"
#include "foundation/ReplaceFile.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Tokenizer.h"
#include "foundation/Trace.h"
#include "foundation/Value.h"
#include "foundation/zStream.h"

static const char* const SYSTEM_CONFIG = "system/config.txt";

static bool fileExists(const std::string& name)
{
    struct stat st;
    return stat(name.c_str(), &st) == 0;
}

// Selects a resource (a loose file first, then a pack or data-directory
// entry) and returns its stream, null when there is none. The stream lives
// until the next selection.
static std::istream* openResource(const std::string& name)
{
    ResourceManager* resources = Singleton<ResourceManager>::instance();
    if (!resources->selectResource(name)) {
        return nullptr;
    }
    return resources->getInputStream();
}

// A keyword the reader could not read back as one token, or a value with a
// line break (it would end the line and start another), is not written.
// A value is written between double quotes when it would otherwise be
// split by the reader.
static bool needsQuotes(const std::string& text)
{
    return text.find_first_of(" \t=") != std::string::npos;
}

// Whether the "set" line of key and text reads back as the same keyword
// and value. An empty keyword would read the value as the keyword; a value
// that begins with a double quote loses it, and inside quotes a double
// quote ends the value; a line break ends the line.
static bool writable(const std::string& key, const std::string& text)
{
    if (key.empty() || key[0] == '"' || key.find_first_of(" \t\r\n=") != std::string::npos) {
        return false;
    }
    if (text.find_first_of("\r\n") != std::string::npos || (!text.empty() && text[0] == '"')) {
        return false;
    }
    return !needsQuotes(text) || text.find('"') == std::string::npos;
}

Config::Config() : defaultFile(CONFIG_DEFAULT_FILE), persistent(100), transitory(100) {}

Config::~Config()
{
    for (auto& kv : persistent) {
        delete kv.second;
    }
    persistent.clear();
    for (auto& kv : transitory) {
        delete kv.second;
    }
    transitory.clear();
    handlers.clear();
}

Value* Config::lookup(const std::string& key, ValueMap& map)
{
    return findHash(key, map);
}

// The lookup of the four getters: the field of the value's form, copied
// out when the key is in the map.
template <class T>
static bool copyField(Value* v, T Value::*field, T& out)
{
    if (!v) {
        return false;
    }
    out = v->*field;
    return true;
}

bool Config::getStringImpl(const std::string& key, std::string& out, ValueMap& map)
{
    return copyField(lookup(key, map), &Value::text, out);
}

bool Config::getIntegerImpl(const std::string& key, int& out, ValueMap& map)
{
    return copyField(lookup(key, map), &Value::i, out);
}

bool Config::getBooleanImpl(const std::string& key, bool& out, ValueMap& map)
{
    return copyField(lookup(key, map), &Value::b, out);
}

bool Config::getFloatImpl(const std::string& key, float& out, ValueMap& map)
{
    return copyField(lookup(key, map), &Value::f, out);
}

bool Config::getString(const std::string& key, std::string& out)
{
    return getStringImpl(key, out, transitory) || getStringImpl(key, out, persistent);
}

bool Config::getInteger(const std::string& key, int& out)
{
    return getIntegerImpl(key, out, transitory) || getIntegerImpl(key, out, persistent);
}

bool Config::getBoolean(const std::string& key, bool& out)
{
    return getBooleanImpl(key, out, transitory) || getBooleanImpl(key, out, persistent);
}

bool Config::getFloat(const std::string& key, float& out)
{
    return getFloatImpl(key, out, transitory) || getFloatImpl(key, out, persistent);
}

void Config::removeImpl(const std::string& key, ValueMap& map)
{
    auto it = map.find(key);
    if (it == map.end()) {
        return;
    }
    delete it->second;
    map.erase(key);
}

void Config::remove(const std::string& key)
{
    removeImpl(key, persistent);
}

void Config::removeTrans(const std::string& key)
{
    removeImpl(key, transitory);
}

void Config::updateKeyword(const std::string& key, const std::string& value)
{
    updateKeyword(key, new Value(value));
}

void Config::updateKeyword(const char* key, const char* value)
{
    if (key && value) {
        updateKeyword(std::string(key), std::string(value));
    }
}

void Config::updateKeyword(const std::string& key, Value* value)
{
    removeImpl(key, persistent);
    persistent[key] = value;
}

void Config::updateTransitoryKeyword(const std::string& key, const std::string& value)
{
    updateTransitoryKeyword(key, new Value(value));
}

void Config::updateTransitoryKeyword(const char* key, const char* value)
{
    if (key && value) {
        updateTransitoryKeyword(std::string(key), std::string(value));
    }
}

void Config::updateTransitoryKeyword(const std::string& key, Value* value)
{
    removeImpl(key, transitory);
    transitory[key] = value;
}

std::string& Config::getConfigFileName()
{
    if (!configFile.empty()) {
        return configFile;
    }
    getString(CONFIGFILE, configFile);
    if (!configFile.empty()) {
        if (fileExists(configFile) || userDir.empty()) {
            return configFile;
        }
        userDirSlash = userDir + "/";
        configFile = userDirSlash + configFile;
        return configFile;
    }
    if (fileExists(defaultFile)) {
        // Not cached: the next call decides again.
        return defaultFile;
    }
    configFile = defaultFile;
    if (!userDir.empty()) {
        userDirSlash = userDir + "/";
        configFile = userDirSlash + configFile;
    }
    return configFile;
}

void Config::readLines(std::istream& in)
{
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '#') {
            continue;
        }
        for (ConfigHandler* handler : handlers) {
            handler->handleLine(line);
        }
        Tokenizer t(line, " \t\n\r=", true);
        if (t.next() == "set") {
            std::string keyword = t.next();
            std::string value = t.next();
            updateKeyword(keyword, value);
        }
    }
}

void Config::updateFromFile()
{
    std::string name = getConfigFileName();
    Trace::Log(LOG_INFO) << "Updating Configuration from : " << name << std::endl;

    // A file that is there but cannot be read is no missing one: the
    // player's settings in it must outlive this run. A readable one is
    // read through the descriptor opened here.
    RegularFile file(name);
    const bool unreadable = file.exists() && !file.readable();
    if (unreadable) {
        unreadableFile = name;
        Trace::Log(LOG_ERROR) << "Config file [" << name << "] cannot be read (" << file.error()
                              << "), using default; it is not overwritten." << std::endl;
    }
    ResourceManager* resources = Singleton<ResourceManager>::instance();
    bool selected = false;
    if (file.readable()) {
        selected = resources->selectFile(name, std::move(file));
    } else if (!unreadable) {
        selected = resources->selectResource(name);
    }
    std::istream* in = selected ? resources->getInputStream() : nullptr;
    if (!in) {
        in = openResource(SYSTEM_CONFIG);
        if (!in) {
            Trace::Log(LOG_ERROR) << "System Config file not found!" << std::endl;
            return;
        }
        if (!unreadable) {
            Trace::Log(LOG_WARNING)
                << "Config file [" << name << "] not found, using default." << std::endl;
        }
    }
    readLines(*in);
}

void Config::updateFromCommandLine(int argc, char** argv)
{
    int i = 1;
    while (i < argc) {
        const char* arg = argv[i];
        if (arg == nullptr) {
            i++;
            continue;
        }
        const bool hasNext = i + 1 < argc && argv[i + 1] != nullptr;
        if (arg[0] == '+') {
            if (hasNext) {
                updateKeyword(std::string(arg + 1), std::string(argv[i + 1]));
                i += 2;
            } else {
                i++;
            }
        } else if (arg[0] == '-') {
            if (hasNext && argv[i + 1][0] != '-' && argv[i + 1][0] != '+') {
                updateTransitoryKeyword(std::string(arg + 1), std::string(argv[i + 1]));
                i += 2;
            } else {
                updateTransitoryKeyword(std::string(arg + 1), std::string("true"));
                i++;
            }
        } else {
            i++;
        }
    }
}

void Config::writeTo(std::ofstream& out)
{
    out << "# This is a generated file. Edit carefully!" << std::endl;
    out << "# --- Variable section --- " << std::endl;
    for (auto& kv : persistent) {
        if (kv.second == nullptr) {
            Trace::Log(LOG_WARNING) << "No value for key [" << kv.first << "]" << std::endl;
            continue;
        }
        if (kv.first == "skill") {
            continue;
        }
        const std::string& text = kv.second->text;
        if (!writable(kv.first, text)) {
            Trace::Log(LOG_WARNING) << "Keyword [" << kv.first
                                    << "] cannot be written to the configuration file" << std::endl;
            continue;
        }
        out << "set " << kv.first << " = ";
        if (needsQuotes(text)) {
            out << "\"" << text << "\"";
        } else {
            out << text;
        }
        out << std::endl;
    }
    for (ConfigHandler* handler : handlers) {
        handler->save(out);
    }
}

void Config::saveToFile(bool truncate)
{
    std::string name = getConfigFileName();
    Trace::Log(LOG_INFO) << "Saving Configuration to : " << name << std::endl;
    auto failed = [&name](const std::string& why) {
        Trace::Log(LOG_ERROR) << "Configuration not saved to : " << name << " (" << why << ")"
                              << std::endl;
    };

    if (name == unreadableFile) {
        failed("it could not be read at start-up");
        return;
    }

    // The old file stays whole until the new one is complete (see
    // ReplaceFile); appending copies the old contents first.
    ReplaceFile file(name);
    if (!file.ready()) {
        failed(file.error());
        return;
    }
    std::string text;
    if (!truncate && RegularFile(name).readable()) {
        std::ifstream old(name.c_str(), std::ios::binary);
        std::ostringstream copy;
        copy << old.rdbuf();
        text = copy.str();
    }
    // The handlers write to a std::ofstream; this one is never opened and
    // collects the text in memory, so that the file is written at once.
    std::stringbuf collected;
    std::ofstream out;
    static_cast<std::ostream&>(out).rdbuf(&collected);
    writeTo(out);
    if (out.fail()) {
        failed("error writing " + name);
        return;
    }
    text += collected.str();
    if (!file.write(text)) {
        failed(file.error());
    }
}

void Config::dump()
{
    for (auto& kv : persistent) {
        if (kv.second == nullptr) {
            Trace::Log(LOG_INFO) << kv.first << std::endl;
        } else {
            Trace::Log(LOG_INFO) << kv.first << " = " << kv.second->dump() << std::endl;
        }
    }
}

void Config::getConfigItemList(std::list<ConfigItem>& out)
{
    for (auto& kv : persistent) {
        out.push_back(ConfigItem{kv.first, kv.second ? kv.second->text : std::string()});
    }
}
