/*
 * Defines the data-only switch, off until a caller turns it on.
 */
#include "render/DataOnly.h"

bool DataOnly::enabled = false;
