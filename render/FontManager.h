#pragma once

#include <string>

#include "foundation/ResourceCache.h"
#include "render/GLBitmapFont.h"

// The cache of bitmap fonts by resource name ("bitmaps/NAME" reads
// NAME.font and NAME.data). Use getResource(name): a miss loads, a failed
// load gives null and is tried (and logged) again at the next request.
// Process-wide (Singleton<FontManager>): created on first use, deleted
// with everything it holds by the display's destructor.
class FontManager : public ResourceCache<GLBitmapFont>
{
public:
    // Uploads every held texture again after the window was re-created;
    // entries and glyph tables stay.
    void reload() override;
    ~FontManager() override;
    GLBitmapFont* load(const std::string& name) override;
};
