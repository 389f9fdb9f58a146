#pragma once

#include <string>

// Drawing helpers of the station screens and the message boxes, in the
// units of the 1000 by 750 overlay; neither keeps any state.

// Sets the OpenGL line width to the thinnest supported one that is at
// least width.
void setMinLineSize(float width);

// A labelled bar gauge: label and value text on the line y, the bar (green
// to red, in a yellow frame) of height h hanging below it. An empty text
// shows the value ("%0.0f%%" when maxValue is 100).
void gauge(const std::string& label, float x, float y, float w, float h, float value,
           float maxValue, std::string text);

// --- No OpenGL below. ---

// The width setMinLineSize picks from the driver's range [smallest,
// largest] and step.
float chooseLineWidth(float width, float smallest, float largest, float step);

// The text gauge shows.
std::string gaugeText(float value, float maxValue, const std::string& text);
