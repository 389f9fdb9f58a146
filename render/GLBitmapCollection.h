#pragma once

#include <stdint.h>

#include <iosfwd>
#include <string>

#include "foundation/HashMap.h"

class GLTexture;

// A sprite sheet: one square PNG image and up to 128 named rectangles in
// it, each drawn as one textured quad. The caller enables texturing and
// binds `texture` before Draw/DrawC; neither sets colour or any other state.
//
// Data format (".data"): one entry per line, ended by a line feed:
//   xOffset yOffset texX texY width height [name]
// six optionally signed decimal integers, then optionally white space, "["
// and the name up to the end of the line (characters TAB..'~'); a final "]"
// is dropped and the name cut to 31 characters; no name gives " ". Any
// other line stops the reading; a last line without a line feed is ignored.
class GLBitmapCollection
{
public:
    enum
    {
        MAX_BITMAPS = 128,
        MAX_NAME = 32
    };
    static constexpr uint32_t NOT_FOUND = 0xffffffffu;

    struct BitmapInfo
    {
        int32_t xOffset;  // stored, not used for drawing
        int32_t yOffset;  // pixels the Draw quad reaches below its anchor
        int32_t texX;     // left edge in the image
        int32_t texY;     // top edge in the image (row 0 is the top)
        int32_t width;
        int32_t height;
        char name[MAX_NAME];
    };

    // One corner of a drawn quad: texture coordinate and position.
    struct Corner
    {
        float u, t, x, y;
    };

    GLBitmapCollection();
    virtual ~GLBitmapCollection();

    GLBitmapCollection(const GLBitmapCollection&) = delete;
    GLBitmapCollection& operator=(const GLBitmapCollection&) = delete;

    // Reads the image and data resources; true when the sheet is usable.
    virtual bool Load(const char* imageName, const char* dataName);

    // Index of the first entry with that name, NOT_FOUND when none.
    uint32_t getIndex(const std::string& name) const;

    // Left-anchored and centred quads; nothing when index >= count.
    void Draw(uint32_t index, const float& x, const float& y, const float& scaleX,
              const float& scaleY, const float& z);
    void DrawC(uint32_t index, const float& x, const float& y, const float& scaleX,
               const float& scaleY, const float& z);
    // By name (the last entry of that name); an unknown name writes
    // "Unable to fill GLBitmapCollection::Draw request for NAME" to stderr.
    void Draw(const std::string& name, const float& x, const float& y, const float& scaleX,
              const float& scaleY, const float& z);
    void DrawC(const std::string& name, const float& x, const float& y, const float& scaleX,
               const float& scaleY, const float& z);

    void _Draw(const BitmapInfo& info, const float& x, const float& y, const float& z,
               const float& scaleX, const float& scaleY);
    void _DrawC(const BitmapInfo& info, const float& x, const float& y, const float& z,
                const float& scaleX, const float& scaleY);

    // --- No OpenGL below: usable by tools and tests without a window. ---

    // Parses one data line (without its line feed). False: incorrect format.
    static bool parseLine(const std::string& line, BitmapInfo& info);
    // Replaces the entries with the lines of the stream, logging the
    // format and limit messages against dataName.
    void readData(std::istream& in, const std::string& dataName);
    // The four corners of _Draw and _DrawC, in drawing order.
    static void quadOf(const BitmapInfo& info, float sheetWidth, float x, float y, float scaleX,
                       float scaleY, Corner out[4]);
    static void quadOfC(const BitmapInfo& info, float sheetWidth, float x, float y, float scaleX,
                        float scaleY, Corner out[4]);

    GLTexture* texture = nullptr;  // owned; null until Load succeeds
    BitmapInfo entry[MAX_BITMAPS];
    uint32_t count = 0;
    float sheetWidth = 0;
    HashMap<std::string, BitmapInfo*> byName;
};
