#pragma once

#include <string>

#include "foundation/ResourceCache.h"
#include "render/GLBitmapCollection.h"

// The cache of sprite sheets by resource name ("bitmaps/NAME" reads
// NAME.png and NAME.data). Use getResource(name): a miss loads, a failed
// load gives null and is tried (and logged) again at the next request.
// Process-wide (Singleton<BitmapManager>): created on first use, deleted
// with everything it holds by the display's destructor.
class BitmapManager : public ResourceCache<GLBitmapCollection>
{
public:
    // Uploads every held texture again after the window was re-created;
    // entries and glyph tables stay.
    void reload() override;
    ~BitmapManager() override;
    GLBitmapCollection* load(const std::string& name) override;
};
