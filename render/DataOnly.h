#pragma once

// Data-only mode of the asset caches, for logic that runs without a window
// (tests, benchmarks): images, sprite data, fonts and models are read and
// keep their sizes, but nothing reaches OpenGL: textures get no name and
// upload nothing, models compile no display list (and so draw nothing).
// Off unless a caller switches it on before the first load.
class DataOnly
{
public:
    static bool enabled;
};
