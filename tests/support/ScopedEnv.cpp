/*
 * Sets an environment variable after remembering its earlier value, which the destructor writes
 * back.
 */
#include "support/ScopedEnv.h"

#include <cstdlib>

ScopedEnv::ScopedEnv(const std::string& name, const std::string& value) : name_(name), had_(false)
{
    // An earlier empty value still counts as present.
    if (const char* old = getenv(name.c_str())) {
        old_ = old;
        had_ = true;
    }
    set(value);
}

ScopedEnv::~ScopedEnv()
{
    if (had_) {
        setenv(name_.c_str(), old_.c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

void ScopedEnv::set(const std::string& value) const
{
    setenv(name_.c_str(), value.c_str(), 1);
}
