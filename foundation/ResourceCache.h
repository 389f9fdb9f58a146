#pragma once

#include <string>

#include "foundation/HashMap.h"
#include "foundation/Trace.h"

// A name-keyed cache that loads on first request and owns what it loaded.
// A failed load is not cached, so the next request tries (and logs) again.
template <class T>
class ResourceCache
{
public:
    virtual void reload() {}

    virtual ~ResourceCache()
    {
        for (auto& entry : cache) {
            delete entry.second;
        }
        cache.clear();
    }

    virtual T* load(const std::string& name) = 0;

    T* getResource(const std::string& name)
    {
        T* found = findHash(name, cache);
        if (found) {
            return found;
        }
        Trace::Log(LOG_INFO) << name << " not cached -> loading..." << std::endl;
        T* loaded = load(name);
        if (loaded) {
            cache[name] = loaded;
        }
        return loaded;
    }

    HashMap<std::string, T*> cache;
};
