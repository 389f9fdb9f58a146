#pragma once

#include <string>

#include "foundation/WPP.h"

// The process-wide frame-rate meter; the display counts every drawn frame.
namespace FPS {
// Created at static initialisation with a period of 1 s, never reset.
extern WPP _wpp;

// The current rate with "%3.1f" ("0.0" before the first period ends).
std::string GetFPSString();
}  // namespace FPS
