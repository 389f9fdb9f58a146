#include "shell/Video.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Skill.h"
#include "foundation/Singleton.h"
#include "render/BitmapManager.h"
#include "render/FontManager.h"
#include "render/GLTexture.h"
#include "render/TextureManager.h"
#include "shell/platform/Camera.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace {

// A title texture (with no image: nothing to upload) that notes, as it is
// deleted, which of the display's other objects are still there.
class NotingTitle : public GLTexture
{
public:
    NotingTitle(std::vector<std::string>& notes, const char* name)
        : GLTexture(GL_TEXTURE_2D, static_cast<SDL_Surface*>(nullptr), false),
          notes(notes),
          name(name)
    {
    }
    ~NotingTitle() override
    {
        std::string note = name + ":";
        const std::pair<const char*, bool> objects[] = {
            {"bitmaps", Singleton<BitmapManager>::existing() != nullptr},
            {"fonts", Singleton<FontManager>::existing() != nullptr},
            {"textures", Singleton<TextureManager>::existing() != nullptr},
            {"skill", Singleton<Skill>::existing() != nullptr},
            {"camera", Singleton<Camera>::existing() != nullptr},
        };
        for (const auto& object : objects) {
            if (object.second) {
                note += std::string(" ") + object.first;
            }
        }
        notes.push_back(note);
    }

private:
    std::vector<std::string>& notes;
    std::string name;
};

}  // namespace

// The display's shut-down deletes the caches and the texture registry,
// then its titles, then the difficulty object and the camera.
TEST(VideoShutdown, TitlesGoAfterTheCachesAndBeforeTheDifficultyAndTheCamera)
{
    TempDir dir(true);
    ProcessReset reset;
    Singleton<BitmapManager>::instance();
    Singleton<FontManager>::instance();
    Singleton<TextureManager>::instance();
    Singleton<Skill>::instance();
    Singleton<Camera>::instance();
    std::vector<std::string> notes;
    Video* video = Singleton<Video>::instance();
    video->titleA = new NotingTitle(notes, "titleA");
    video->titleB = new NotingTitle(notes, "titleB");

    Singleton<Video>::destroy();
    EXPECT_EQ(notes, (std::vector<std::string>{"titleA: skill camera", "titleB: skill camera"}));
    EXPECT_EQ(Singleton<Skill>::existing(), nullptr);
    EXPECT_EQ(Singleton<Camera>::existing(), nullptr);
}
