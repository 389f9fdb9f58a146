/*
 * Holds a free-flying viewer as a position plus yaw and pitch in degrees. mouseLook turns it and
 * clamps the angles. move(direction) only records a heading, which update applies once per frame.
 * place and billboard turn the angles into fixed-function OpenGL matrix calls.
 */
#include "shell/platform/Camera.h"

#include <cmath>

#include <GL/gl.h>

static const float PI = 3.1415927f;

static float radians(float degrees)
{
    return degrees * PI / 180.0f;
}

void Camera::place()
{
    // OpenGL applies the last call first to each vertex, so the world is first shifted by minus
    // the position, then turned by yaw, then by pitch.
    glRotatef(-pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(-yaw, 0.0f, 1.0f, 0.0f);
    glTranslatef(-x, -y, -z);
}

void Camera::billboard()
{
    glRotatef(yaw, 0.0f, 1.0f, 0.0f);
    glRotatef(pitch, 1.0f, 0.0f, 0.0f);
}

void Camera::update()
{
    if (moving) {
        // A fixed 0.3 units per call, not scaled by elapsed time.
        move(0.3f, moveAngle);
    }
}

void Camera::move(Direction::DirectionEnum d, bool on)
{
    moving = on;
    switch (d) {
    case Direction::Left:
        moveAngle = 90.0f;
        break;
    case Direction::Up:
        moveAngle = 0.0f;
        break;
    case Direction::Down:
        moveAngle = 180.0f;
        break;
    case Direction::Right:
        moveAngle = 270.0f;
        break;
    }
}

void Camera::move(float step, float angle)
{
    float f = 1.0f;
    // Example with pitch 30 and angle 0: y rises by 0.5·step and f = cos 30° ≈ 0.866 shortens the
    // horizontal move. With angle 180, a = 210°, so y falls; cos gives −0.866, and the negation
    // restores a positive f while b's extra 180° reverses the direction.
    if (angle == 0.0f || angle == 180.0f) {
        float a = radians(angle + pitch);
        y += std::sin(a) * step;
        f = std::cos(a);
        if (angle == 180.0f) {
            f = -f;
        }
    }
    float b = radians(angle + yaw);
    x -= std::sin(b) * step * f;
    z -= std::cos(b) * step * f;
}

void Camera::mouseLook(float dx, float dy)
{
    if (dx != 0.0f || dy != 0.0f) {
        pitch += dy;
        yaw -= dx;
        clampCamera();
    }
}

void Camera::clampCamera()
{
    if (pitch > 90.0f) {
        pitch = 90.0f;
    } else if (pitch < -90.0f) {
        pitch = -90.0f;
    }
    // fmod rather than repeated steps of 360: a huge yaw must not hang.
    yaw = std::fmod(yaw, 360.0f);
    // fmod keeps the sign of its input, so −30 stays −30 and becomes 330 here.
    if (yaw < 0.0f) {
        yaw += 360.0f;
    }
    if (yaw >= 360.0f) {  // a tiny negative yaw rounds up to 360
        yaw = 0.0f;
    }
}
