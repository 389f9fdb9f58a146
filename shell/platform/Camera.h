#pragma once

#include "shell/platform/Direction.h"

// The viewer's position and orientation. Singleton<Camera>: created on first
// use with every field zero, deleted by the display's destructor.
class Camera
{
public:
    // Applies the view: rotation by -pitch about x, by -yaw about y, then
    // translation by minus the position.
    void place();
    // Undoes the rotation of place(), so a sprite drawn here faces the viewer.
    void billboard();
    // Once per frame: moves while a movement direction is held.
    void update();
    // Starts or stops moving in a direction relative to the heading.
    void move(Direction::DirectionEnum d, bool on);
    // Moves by step along angle (degrees, relative to yaw; 0 forward,
    // 90 left, 180 backward, 270 right). Forward and backward follow the pitch.
    void move(float step, float angle);
    void mouseLook(float dx, float dy);
    // Pitch into [-90, 90], yaw into [0, 360).
    void clampCamera();

    bool moving = false;
    float moveAngle = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float yaw = 0.0f;
    float pitch = 0.0f;
};
