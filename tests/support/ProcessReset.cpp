/*
 * Construction does nothing; the destructor performs the whole reset through ProcessState::reset.
 */
#include "support/ProcessReset.h"

#include "shell/ProcessState.h"

ProcessReset::~ProcessReset()
{
    ProcessState::reset();
}
