#pragma once

class Game;

// What the station's screens (the files of PlanetManager) share: the frame
// of the map, cargo and quest screens, the height of a goods or log row,
// the strokes and look-ups each of them uses, and the light of their
// models. Overlay units.
namespace StationScreen {

constexpr float FRAME_LEFT = 210.0f;
constexpr float FRAME_RIGHT = 980.0f;
constexpr float FRAME_BOTTOM = 60.0f;
constexpr float FRAME_TOP = 670.0f;
constexpr float ROW_HEIGHT = 35.0f;

Game* game();
void playSample(const char* name);
// The frame, in one colour.
void frameLoop(float r, float g, float b);
void line(float x0, float y0, float x1, float y1);
// A model on the overlay: lighting and the depth test on, with the
// station's light; endModel turns both off again.
void beginModel();
void endModel();

}  // namespace StationScreen
