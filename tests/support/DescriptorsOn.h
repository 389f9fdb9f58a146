#pragma once

#include <string>

// Descriptors this process holds open on the file name in the working
// directory.
int descriptorsOn(const std::string& name);
