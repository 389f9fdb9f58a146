#pragma once

// The four movement directions of the ship and the camera.
struct Direction
{
    enum DirectionEnum
    {
        Left = 1,
        Up = 2,
        Down = 3,
        Right = 4,
    };
};
