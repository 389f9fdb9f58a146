/*
 * Sets up an empty news ticker whose step and draw do nothing, so it never shows anything.
 */
#include "online/OnlineUpdateDisplay.h"

OnlineUpdateDisplay::OnlineUpdateDisplay()
    : scrollX(1000.0f), speed(10), showing(false), current(messages.begin())
{
}

OnlineUpdateDisplay::~OnlineUpdateDisplay()
{
    messages.clear();
}

void OnlineUpdateDisplay::update() {}

void OnlineUpdateDisplay::draw() {}
