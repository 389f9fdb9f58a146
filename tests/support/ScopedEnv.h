#pragma once

#include <string>

// Sets an environment variable for the object's lifetime; the destructor
// puts back the earlier value, or removes the variable when it had none.
class ScopedEnv
{
public:
    ScopedEnv(const std::string& name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // Changes the value again; the destructor still restores the first one.
    void set(const std::string& value) const;

private:
    std::string name_;
    std::string old_;
    bool had_;
};
