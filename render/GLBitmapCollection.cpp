/*
 * Loads a sprite sheet from a PNG resource and a line-based data resource, and draws its entries
 * as immediate-mode textured quads. Load decodes the image, fills the entries through readData and
 * parseLine, then hands the image to a new GLTexture. Corner positions come from quadOf or quadOfC
 * without OpenGL, and emitQuad sends them.
 */
#include "render/GLBitmapCollection.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <istream>

#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/zStream.h"
#include "foundation/ziStreamRWops.h"
#include "render/GLTexture.h"

GLBitmapCollection::GLBitmapCollection()
{
    memset(entry, 0, sizeof(entry));
}

GLBitmapCollection::~GLBitmapCollection()
{
    delete texture;
    byName.clear();
}

bool GLBitmapCollection::Load(const char* imageName, const char* dataName)
{
    IMG_InvertAlpha(1);
    ResourceManager* rm = Singleton<ResourceManager>::instance();
    if (!rm->selectResource(imageName)) {
        Trace::Log(LOG_WARNING) << "Bitmap file [" << imageName << "] not found." << std::endl;
        return false;
    }
    SDL_Surface* image = nullptr;
    SDL_RWops* src = RWops_from_ziStream(*rm->getInputStream());
    if (src) {
        image = IMG_LoadPNG_RW(src);
        SDL_RWclose(src);
    }
    // A failed image leaves the entries and the texture of an earlier load untouched.
    if (!image) {
        Trace::Log(LOG_ERROR) << "Failed to load image: [" << imageName << "]" << std::endl;
        return false;
    }
    // This width divides both texture axes, so the sheet must be square.
    sheetWidth = static_cast<float>(image->w);

    if (!rm->selectResource(dataName)) {
        Trace::Log(LOG_WARNING) << "Bitmap data file [" << dataName << "] not found." << std::endl;
        // No texture has taken the image yet, so it is freed here.
        SDL_FreeSurface(image);
        return false;
    }
    // Reading cannot fail: a bad or surplus line only ends it, and the sheet keeps the entries
    // read before it.
    readData(*rm->getInputStream(), dataName);

    delete texture;
    // The texture takes the image as its surface and, outside data-only mode, uploads it at once.
    texture = new GLTexture(GL_TEXTURE_2D, image, false);
    return true;
}

// Reads an optionally signed decimal after any white space, as "%d" does;
// values beyond 32 bits saturate. False when no digit follows.
static bool readInt(const char*& p, int32_t& out)
{
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
        p++;
    }
    const char* q = p;
    bool negative = false;
    if (*q == '+' || *q == '-') {
        negative = *q == '-';
        q++;
    }
    // On failure the sign is not consumed, and p stays just after the white space.
    if (*q < '0' || *q > '9') {
        return false;
    }
    int64_t value = 0;
    while (*q >= '0' && *q <= '9') {
        // Accumulation stops once the value passes 2^31, which keeps the int64 from overflowing
        // while later digits are still consumed. '-2147483648' reaches exactly 2147483648 and
        // negates to INT32_MIN; '99999999999' stops at 9999999999 and clamps to INT32_MAX.
        if (value <= INT64_C(0x80000000)) {
            value = value * 10 + (*q - '0');
        }
        q++;
    }
    if (negative) {
        value = -value;
    }
    if (value > INT32_MAX) {
        value = INT32_MAX;
    } else if (value < INT32_MIN) {
        value = INT32_MIN;
    }
    out = static_cast<int32_t>(value);
    p = q;
    return true;
}

bool GLBitmapCollection::parseLine(const std::string& line, BitmapInfo& info)
{
    const char* p = line.c_str();
    int32_t v[6];
    // All six numbers must read, in order; one missing number rejects the whole line.
    for (int32_t& n : v) {
        if (!readInt(p, n)) {
            return false;
        }
    }
    info.xOffset = v[0];
    info.yOffset = v[1];
    info.texX = v[2];
    info.texY = v[3];
    info.width = v[4];
    info.height = v[5];

    std::string name;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
        p++;
    }
    // Without a '[' the name stays empty and becomes ' '.
    if (*p == '[') {
        p++;
        // The name runs while characters lie between TAB and '~'; an
        // embedded NUL ends the line as it would for C string parsing.
        while (static_cast<unsigned char>(*p) >= '\t' && static_cast<unsigned char>(*p) <= '~') {
            name += *p++;
        }
    }
    if (name.empty()) {
        name = " ";
    } else if (name.back() == ']') {
        name.pop_back();
    }
    // Cutting to 31 characters leaves room for the terminator, which memcpy copies with size + 1.
    if (name.size() > MAX_NAME - 1) {
        name.resize(MAX_NAME - 1);
    }
    memcpy(info.name, name.c_str(), name.size() + 1);
    return true;
}

void GLBitmapCollection::readData(std::istream& in, const std::string& dataName)
{
    count = 0;
    byName.clear();
    std::string line;
    // A line counts only when a line feed ends it: getline sets eof for a
    // last line without one.
    while (std::getline(in, line) && !in.eof()) {
        BitmapInfo info;
        if (!parseLine(line, info)) {
            Trace::Log(LOG_WARNING)
                << "Data file [" << dataName << "] has incorrect format." << std::endl;
            break;
        }
        // The limit is checked after parsing, so the 129th well-formed line logs the error and
        // ends the reading.
        if (count >= MAX_BITMAPS) {
            Trace::Log(LOG_ERROR) << "Maximum number (" << MAX_BITMAPS
                                  << ") of bitmaps per collection exceeded." << std::endl;
            break;
        }
        entry[count] = info;
        // A later duplicate name replaces the earlier one in byName, so name lookups find the last
        // entry and getIndex the first. The pointers stay valid because entry is a fixed member
        // array.
        byName[info.name] = &entry[count];
        count++;
    }
}

uint32_t GLBitmapCollection::getIndex(const std::string& name) const
{
    for (uint32_t i = 0; i < count; i++) {
        if (name == entry[i].name) {
            return i;
        }
    }
    return NOT_FOUND;
}

void GLBitmapCollection::quadOf(const BitmapInfo& info, float S, float x, float y, float scaleX,
                                float scaleY, Corner out[4])
{
    // Example: texX 32, texY 0, width and height 16, yOffset 4, S 256, at (10, 20) with scale 1
    // give u 0.125 to 0.1875, t 0 to 0.0625, x 10 to 26 and y 16 to 32, so the quad reaches
    // yOffset below the anchor.
    float u0 = info.texX / S, u1 = u0 + info.width / S;
    float t0 = info.texY / S, t1 = t0 + info.height / S;
    float top = y + (static_cast<float>(info.height) - static_cast<float>(info.yOffset)) * scaleY;
    float right = x + info.width * scaleX;
    float bottom = top - info.height * scaleY;
    // Corners run top-left, top-right, bottom-right, bottom-left, with t0 on the top edge because
    // image row 0 is the top.
    out[0] = {u0, t0, x, top};
    out[1] = {u1, t0, right, top};
    out[2] = {u1, t1, right, bottom};
    out[3] = {u0, t1, x, bottom};
}

void GLBitmapCollection::quadOfC(const BitmapInfo& info, float S, float x, float y, float scaleX,
                                 float scaleY, Corner out[4])
{
    float u0 = info.texX / S, u1 = u0 + info.width / S;
    float t0 = info.texY / S, t1 = t0 + info.height / S;
    // The quad is centred on (x, y) and ignores the offsets: width 16 at scaleX 2 spans x - 16 to
    // x + 16.
    float hw = info.width * scaleX * 0.5f;
    float hh = info.height * scaleY * 0.5f;
    out[0] = {u0, t0, x - hw, y + hh};
    out[1] = {u1, t0, x + hw, y + hh};
    out[2] = {u1, t1, x + hw, y - hh};
    out[3] = {u0, t1, x - hw, y - hh};
}

static void emitQuad(const GLBitmapCollection::Corner c[4], float z)
{
    // Each sprite is its own batch; all four corners share z, and no texture or colour state is
    // set.
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; i++) {
        glTexCoord2f(c[i].u, c[i].t);
        glVertex3f(c[i].x, c[i].y, z);
    }
    glEnd();
}

void GLBitmapCollection::_Draw(const BitmapInfo& info, const float& x, const float& y,
                               const float& z, const float& scaleX, const float& scaleY)
{
    Corner c[4];
    quadOf(info, sheetWidth, x, y, scaleX, scaleY, c);
    emitQuad(c, z);
}

void GLBitmapCollection::_DrawC(const BitmapInfo& info, const float& x, const float& y,
                                const float& z, const float& scaleX, const float& scaleY)
{
    Corner c[4];
    quadOfC(info, sheetWidth, x, y, scaleX, scaleY, c);
    emitQuad(c, z);
}

void GLBitmapCollection::Draw(uint32_t index, const float& x, const float& y, const float& scaleX,
                              const float& scaleY, const float& z)
{
    // Out-of-range indices, NOT_FOUND from getIndex among them, draw nothing.
    if (index < count) {
        _Draw(entry[index], x, y, z, scaleX, scaleY);
    }
}

void GLBitmapCollection::DrawC(uint32_t index, const float& x, const float& y, const float& scaleX,
                               const float& scaleY, const float& z)
{
    if (index < count) {
        _DrawC(entry[index], x, y, z, scaleX, scaleY);
    }
}

void GLBitmapCollection::Draw(const std::string& name, const float& x, const float& y,
                              const float& scaleX, const float& scaleY, const float& z)
{
    BitmapInfo* info = findHash(name, byName);
    if (!info) {
        fprintf(stderr, "Unable to fill GLBitmapCollection::Draw request for %s\n", name.c_str());
        return;
    }
    _Draw(*info, x, y, z, scaleX, scaleY);
}

void GLBitmapCollection::DrawC(const std::string& name, const float& x, const float& y,
                               const float& scaleX, const float& scaleY, const float& z)
{
    BitmapInfo* info = findHash(name, byName);
    if (!info) {
        fprintf(stderr, "Unable to fill GLBitmapCollection::Draw request for %s\n", name.c_str());
        return;
    }
    _DrawC(*info, x, y, z, scaleX, scaleY);
}
