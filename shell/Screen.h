#pragma once

#include "shell/platform/InterceptorI.h"

// A full-screen mode of the game (the main menu, the station, the message
// box). While its context is current it takes every trigger (input), steps
// with the real-time logic and draws the overlay. The context table names
// each context's screen (ContextTable::ScreenName); screenNamed
// (app/Screens.h) resolves the name to the manager.
class Screen : public InterceptorI
{
public:
    // One real-time logic step.
    virtual void step() = 0;
    // The screen, drawn in the overlay's view after the battle's texts.
    virtual void draw() = 0;
};
