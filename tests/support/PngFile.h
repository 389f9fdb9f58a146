#pragma once

#include <stdint.h>

#include <string>
#include <vector>

// Test images encoded with libpng: the rows top first, pixels as RGBA bytes.
struct TestImage
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    void set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};

enum class PngKind
{
    RGBA,     // 8-bit RGBA
    RGB,      // 8-bit RGB, alpha dropped
    Palette,  // palette of the image's distinct colours, alpha 0 as tRNS
};

// The bytes of a PNG file holding the image.
std::string encodePng(const TestImage& image, PngKind kind);
