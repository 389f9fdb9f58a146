#pragma once

#include "shell/ContextTable.h"

class Screen;

// The screen the context table names: the manager that owns it, created
// on first use (Singleton); null for ScreenName::None. The one place that
// knows which class is which screen.
Screen* screenNamed(ContextTable::ScreenName name);
