/*
 * Checks how the bitmap, font, texture and model caches handle missing, undecodable, truncated and
 * non-regular files. Also checks that data-only mode reads asset data without reaching OpenGL.
 * Each test runs in a fresh working directory, and the fixture resets process state so singletons
 * and their caches start empty. Log output is compared by substring counts or as exact line lists.
 * This fixes both the retry policy and the message wording: sheets and fonts are not cached on
 * failure, while models are cached even when broken.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "render/BitmapManager.h"
#include "render/DataOnly.h"
#include "render/FontManager.h"
#include "render/GLTexture.h"
#include "render/Model.h"
#include "render/ModelManager.h"
#include "render/TextureManager.h"
#include "shell/ProcessState.h"
#include "support/Deadline.h"
#include "support/LogCapture.h"
#include "support/PngFile.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

// Failures of the caches: none of these get as far as OpenGL.
class AssetCacheTest : public ::testing::Test
{
protected:
    // Members are destroyed after this body, so process state is reset while the scratch directory
    // still exists.
    ~AssetCacheTest() override { ProcessState::reset(); }
    TempDir dir{true};  // loose files in the working directory are resources
};

TEST_F(AssetCacheTest, MissingSheetOrFontIsRetriedAndLoggedEveryTime)
{
    LogCapture log;
    // Two rounds: a count of 2 for each message shows the second lookup loaded again instead of
    // reusing a cached failure.
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(Singleton<BitmapManager>::instance()->getResource("bitmaps/none"), nullptr);
        EXPECT_EQ(Singleton<FontManager>::instance()->getResource("bitmaps/nofont"), nullptr);
    }
    const std::string text = log.text();
    EXPECT_EQ(occurrences(text, "INFO: bitmaps/none not cached -> loading..."), 2);
    EXPECT_EQ(occurrences(text, "WARNING: Bitmap file [bitmaps/none.png] not found."), 2);
    EXPECT_EQ(occurrences(text, "*ERROR*: Unable to load bitmap collection: bitmaps/none"), 2);
    EXPECT_EQ(occurrences(text, "WARNING: Bitmap file [bitmaps/nofont.font] not found."), 2);
    EXPECT_EQ(occurrences(text, "*ERROR*: Unable to load font...\n"), 2);
    EXPECT_EQ(occurrences(text, "*ERROR*: Unable to load font: bitmaps/nofont"), 2);
    // Failed loads leave no entry behind, which is why they are retried.
    EXPECT_TRUE(Singleton<BitmapManager>::instance()->cache.empty());
    EXPECT_TRUE(Singleton<FontManager>::instance()->cache.empty());
}

TEST_F(AssetCacheTest, UndecodableImageAndMissingDataFail)
{
    dir.write("bitmaps/broken.png", "not a png at all");
    // The data file is present, so the failure can only come from decoding the image.
    dir.write("bitmaps/broken.data", "0 0 0 0 1 1 [a]\n");
    LogCapture log;
    EXPECT_EQ(Singleton<BitmapManager>::instance()->getResource("bitmaps/broken"), nullptr);
    EXPECT_TRUE(log.contains("*ERROR*: Failed to load image: [bitmaps/broken.png]"));

    LogCapture texLog;
    // The same broken file, reached through the texture path instead of a sheet, gives the same
    // decode error.
    EXPECT_EQ(Singleton<ResourceManager>::instance()->getTexture("bitmaps/broken.png"), nullptr);
    EXPECT_TRUE(texLog.contains("*ERROR*: Failed to load image: [bitmaps/broken.png]"));
    EXPECT_EQ(Singleton<ResourceManager>::instance()->getTexture("bitmaps/gone.png"), nullptr);
    EXPECT_TRUE(texLog.contains("WARNING: bitmaps/gone.png not found."));
}

// A sheet's data file that is there but no regular file (a FIFO in the
// data directory or in the working directory, a folder) fails the sheet
// as a missing one does, with the reason before it; a missing one has no
// reason to give.
TEST_F(AssetCacheTest, DataFileThatIsNoRegularFileSaysSo)
{
    TestImage image;
    image.width = image.height = 2;
    // 2 by 2 pixels at 4 bytes each gives 16 bytes.
    image.rgba.assign(16, 255);
    const std::string png = encodePng(image, PngKind::RGBA);
    struct Case
    {
        const char* sheet;
        std::function<int(const std::string&)> make;  // the data file, by its path here
        const char* why;                              // null: none
    } cases[] = {
        {"listed", [](const std::string& path) { return mkfifo(("data/" + path).c_str(), 0600); },
         "data/bitmaps/listed.data: not a regular file"},
        {"loose", [](const std::string& path) { return mkfifo(path.c_str(), 0600); },
         "bitmaps/loose.data: not a regular file"},
        {"folder", [](const std::string& path) { return mkdir(path.c_str(), 0755); },
         "bitmaps/folder.data: not a regular file"},
        {"gone", [](const std::string&) { return 0; }, nullptr},
    };
    // The loose cases make their FIFO or folder in the working directory's bitmaps folder, which
    // dir.write does not create for them.
    std::filesystem::create_directories("bitmaps");
    for (const Case& c : cases) {
        const std::string name = std::string("bitmaps/") + c.sheet;
        // Each sheet gets the same valid image under data, so only its data file differs; writing
        // first also creates data/bitmaps for the listed FIFO.
        dir.write("data/" + name + ".png", png);
        ASSERT_EQ(c.make(name + ".data"), 0) << c.sheet;
    }
    // Added only after the files exist, so every lookup sees the finished setup.
    Singleton<ResourceManager>::instance()->addResourceDirectory("data");
    // Opening a FIFO for reading blocks until a writer appears, so a load that opened one would
    // hang.
    Deadline deadline("loading sheets whose data files are FIFOs, a folder or gone");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        const std::string name = std::string("bitmaps/") + c.sheet;
        LogCapture log;
        EXPECT_EQ(Singleton<BitmapManager>::instance()->getResource(name), nullptr);
        std::vector<std::string> lines = {"INFO: " + name + " not cached -> loading..."};
        if (c.why) {
            lines.push_back(std::string("*ERROR*: ") + c.why);
        }
        lines.push_back("WARNING: Bitmap data file [" + name + ".data] not found.");
        lines.push_back("*ERROR*: Unable to load bitmap collection: " + name);
        // Exact equality: the reason line must come between the loading line and the not-found
        // warning, and no other line may appear.
        EXPECT_EQ(log.lines(), lines);
    }
}

TEST_F(AssetCacheTest, TruncatedImageFailsInsteadOfHanging)
{
    // A 7 x 2 PNG whose tRNS chunk claims far more bytes than the file has.
    static const unsigned char png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
        0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02,
        0x00, 0x00, 0x00, 0x1b, 0xfd, 0x51, 0x37, 0x00, 0x2a, 0x00, 0x06, 0x74, 0x52,
        0x4e, 0x53, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x89, 0xc0, 0x2f, 0x90};
    // The length is passed explicitly because the bytes contain zeros, which would end a C string
    // early.
    dir.write("bitmaps/cut.png", std::string(reinterpret_cast<const char*>(png), sizeof(png)));
    LogCapture log;
    EXPECT_EQ(Singleton<ResourceManager>::instance()->getTexture("bitmaps/cut.png"), nullptr);
    EXPECT_TRUE(log.contains("*ERROR*: Failed to load image: [bitmaps/cut.png]"));
}

TEST_F(AssetCacheTest, MissingOrBrokenModelIsCachedOnceAndNeverNull)
{
    // The header declares two vertices but only one line of coordinates follows.
    dir.write("models/Broken.model", "Vertices 2\n0 0 0\n");
    LogCapture log;
    ModelManager* mm = Singleton<ModelManager>::instance();
    Model* missing = mm->getModel("models/Gone");
    Model* broken = mm->getModel("models/Broken");
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(broken, nullptr);
    // Repeated lookups return the same object, and the single log counts below show no second
    // load.
    EXPECT_EQ(mm->getModel("models/Gone"), missing);
    EXPECT_EQ(mm->getModel("models/Broken"), broken);

    const std::string text = log.text();
    EXPECT_EQ(occurrences(text, "*ERROR*: Unable to open: [models/Gone.model]"), 1);
    EXPECT_EQ(occurrences(text, "*ERROR*: Unable to load: models/Gone.model"), 1);
    EXPECT_EQ(occurrences(text, "INFO:   Model models/Broken.model"), 1);
    EXPECT_EQ(occurrences(text, "*ERROR*: Error reading vertices: line:2"), 1);
    EXPECT_EQ(occurrences(text, "*ERROR*: Unable to load: models/Broken.model"), 1);
    // The broken one keeps what it read, and neither has a display list.
    EXPECT_EQ(broken->vertices.size(), 1u);
    EXPECT_EQ(missing->displayList, 0u);
    EXPECT_EQ(broken->displayList, 0u);
    missing->draw();  // nothing to call
}

// Without a window the caches read everything and keep the sizes, but
// nothing reaches OpenGL: no texture name, no display list.
TEST_F(AssetCacheTest, DataOnlyModeReadsSizesAndUploadsNothing)
{
    // Real game assets from the source tree, so the sizes checked below come from genuine files.
    Singleton<ResourceManager>::instance()->addResourceDirectory(sourceDir() + "/game/data");
    DataOnly::enabled = true;
    GLBitmapCollection* sheet = Singleton<BitmapManager>::instance()->getResource("bitmaps/ammo");
    GLBitmapFont* font = Singleton<FontManager>::instance()->getResource("bitmaps/arial-small");
    Model* model = Singleton<ModelManager>::instance()->getModel("models/Hero");
    // Cleared before any ASSERT can end the test early.
    DataOnly::enabled = false;

    ASSERT_NE(sheet, nullptr);
    EXPECT_GT(sheet->count, 0u);
    EXPECT_GT(sheet->sheetWidth, 0.0f);
    ASSERT_NE(sheet->texture, nullptr);
    // Texture id 0 means no OpenGL texture name was made, while the decoded surface is kept.
    EXPECT_EQ(sheet->texture->id, 0u);
    EXPECT_NE(sheet->texture->surface, nullptr);
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->GetWidth("DRAV", 1.0f), 0.0f);
    EXPECT_EQ(font->texture->id, 0u);
    EXPECT_GT(model->bboxMax.x - model->bboxMin.x, 0.0f);
    EXPECT_FALSE(model->faces.empty());
    EXPECT_EQ(model->displayList, 0u);
    // No texture manager was ever created, so nothing was uploaded.
    EXPECT_EQ(Singleton<TextureManager>::existing(), nullptr);
}
