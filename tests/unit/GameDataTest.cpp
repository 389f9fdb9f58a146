// Checks the shipped data under game/ through the game's own readers: the
// default configuration's bind lines, the menu description, the models,
// the music module and the samples.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "app/ActionCallbacks.h"
#include "app/GameActionTable.h"
#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "render/Model.h"
#include "shell/platform/Callback.h"
#include "shell/platform/Input.h"
#include "support/LogCapture.h"
#include "support/ProcessReset.h"
#include "support/ScopedEnv.h"
#include "support/SourceDir.h"

namespace {

// Resolves the shipped data from the source tree, so every test here reads the same files whatever
// the working directory is.
std::string gameDir()
{
    return sourceDir() + "/game";
}

// An unreadable or missing file leaves the stream failed, so the loop never runs and the result is
// empty; the configuration test asserts against exactly that.
std::vector<std::string> linesOf(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path.c_str());
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Splits on any run of whitespace; a blank line gives an empty vector, so callers check emptiness
// before reading the first word.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

TEST(ShippedConfigTest, BindLinesBindTheTriggersOfTheActionTable)
{
    // The inner block closes first, so the log capture and the block's locals are gone before this
    // reset's destructor runs.
    ProcessReset reset;
    std::vector<std::string> lines = linesOf(gameDir() + "/data/system/config.txt");
    ASSERT_FALSE(lines.empty());
    {
        Input* input = Singleton<Input>::instance();
        useGameActions();
        input->preinit();
        LogCapture log;
        int binds = 0;
        for (const std::string& line : lines) {
            std::vector<std::string> w = words(line);
            // A bind line must be exactly three words, and its third word must name a trigger the
            // key table understands.
            if (!w.empty() && w[0] == "bind") {
                ASSERT_EQ(3u, w.size()) << line;
                Trigger t;
                EXPECT_TRUE(input->keys.convertStringToTrigger(w[2], t)) << line;
                binds++;
            }
            // Every line goes to the reader, bind or not, so the bindings reflect the whole file
            // as the game would read it.
            input->handleLine(line);
        }
        EXPECT_FALSE(log.contains("Unable to find callback")) << log.text();
        EXPECT_GT(binds, 0);

        // Bindings are counted by walking them; matching the number of bind lines means each bind
        // line added its own entry.
        int bound = 0;
        for (auto it = input->bindings.begin(); it != input->bindings.end(); ++it) {
            bound++;
        }
        EXPECT_EQ(binds, bound) << "every bind line binds its own trigger";

        // A fresh start binds every trigger the table gives an action, and
        // nothing else.
        int triggers = 0;
        // A key that is not bound finds no callback and compares as the empty name, which fails
        // against the row's name. Equal totals then show the file binds nothing outside the table.
        for (const GameAction& action : GameActionTable::rows) {
            std::vector<std::string> keys = words(action.keys);
            EXPECT_FALSE(keys.empty()) << action.name;
            for (const std::string& key : keys) {
                Trigger t;
                ASSERT_TRUE(input->keys.convertStringToTrigger(key, t)) << key;
                Callback* cb = findHash(t, input->bindings);
                EXPECT_EQ(action.name, cb ? cb->name : "") << key;
                triggers++;
            }
        }
        EXPECT_EQ(triggers, bound);
    }
}

// The menu reader takes the first top-level "Menu" and looks every child
// up by its element name; TinyXML must read the whole document.
TEST(ShippedMenuTest, TinyXmlReadsTheDescriptionWithAMenuAtTheTop)
{
    std::string path = gameDir() + "/data/system/Menu.xml";
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(path.c_str())) << doc.ErrorDesc() << " row " << doc.ErrorRow();
    TiXmlElement* top = doc.FirstChildElement("Menu");
    ASSERT_NE(nullptr, top);
    ASSERT_NE(nullptr, top->Attribute("Text"));
    int items = 0;
    // Walks every child node, not only elements, so a text or comment node directly under the menu
    // fails the type check.
    for (TiXmlNode* n = top->FirstChild(); n; n = n->NextSibling()) {
        EXPECT_EQ(TiXmlNode::TINYXML_ELEMENT, n->Type()) << "only item elements in a menu";
        items++;
    }
    EXPECT_GT(items, 3);
}

// Entries come in readdir's order. A folder that cannot be opened gives an empty list, which the
// fixed counts in the callers turn into a failure.
std::vector<std::string> filesEndingWith(const std::string& folder, const std::string& ext)
{
    std::vector<std::string> out;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            // The name must be longer than the extension, so a bare ".model" is skipped; for
            // "Ship.model" (10 characters) the last 6, from index 4, are compared.
            if (name.size() > ext.size() &&
                name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
                out.push_back(name);
            }
        }
        closedir(dir);
    }
    return out;
}

TEST(ShippedModelTest, EveryModelReadsWholeWithNormalsAndAnExtent)
{
    std::string folder = gameDir() + "/data/models";
    std::vector<std::string> files = filesEndingWith(folder, ".model");
    EXPECT_EQ(34u, files.size());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::ifstream in((folder + "/" + file).c_str(), std::ios::binary);
        ASSERT_TRUE(in.good());
        Model m;
        LogCapture log;
        EXPECT_TRUE(m.read(in, "models/" + file));
        EXPECT_FALSE(log.contains("*ERROR*")) << log.text();
        EXPECT_GT(m.numVertices, 0);
        EXPECT_EQ(size_t(m.numVertices), m.vertices.size());
        EXPECT_EQ(size_t(m.numVertices), m.normals.size());
        EXPECT_EQ(size_t(m.numFaces), m.faces.size());
        for (const Model::Face& f : m.faces) {
            ASSERT_TRUE(m.faceValid(f));
        }
        for (int k = 0; k < 3; k++) {
            EXPECT_GT(m.bboxMax.v[k] - m.bboxMin.v[k], 0.0f) << "axis " << k;
        }
        // Every boss part except the face must carry a nonzero offset, and every other model must
        // sit at the origin.
        bool bossPart = file.compare(0, 6, "Boss1_") == 0;
        bool placed = m.offset.x != 0.0f || m.offset.y != 0.0f || m.offset.z != 0.0f;
        if (bossPart && file != "Boss1_Face.model") {
            EXPECT_TRUE(placed) << "boss parts sit at their offsets";
        }
        if (!bossPart) {
            EXPECT_FALSE(placed);
        }
    }
}

// The mixer opened as the game opens it, on SDL's dummy audio driver.
class ShippedAudioTest : public ::testing::Test
{
protected:
    // Members are built before SetUp runs, so the dummy driver variable is already set when SDL
    // starts. The mixer opens at 22050 Hz, signed 16-bit little-endian, stereo, with 1024-sample
    // chunks.
    void SetUp() override
    {
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_AUDIO)) << SDL_GetError();
        ASSERT_EQ(0, Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024)) << Mix_GetError();
    }
    void TearDown() override
    {
        // The post-mix hook is cleared before the mixer closes, so it no longer points at a test's
        // local capture.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};
};

struct Capture
{
    long frames = 0;  // stereo frames mixed so far
    int peak = 0;
};

// Runs on the audio thread after each mix. The buffer is interleaved 16-bit stereo: 4096 bytes are
// 2048 samples and 1024 frames. The absolute value is taken as int, so -32768 gives 32768 without
// overflow.
void capture(void* data, Uint8* stream, int len)
{
    Capture* c = static_cast<Capture*>(data);
    const Sint16* s = reinterpret_cast<const Sint16*>(stream);
    for (int i = 0; i < len / 2; i++) {
        int a = s[i] < 0 ? -s[i] : s[i];
        if (a > c->peak) {
            c->peak = a;
        }
    }
    c->frames += len / 4;
}

TEST_F(ShippedAudioTest, DefaultTrackLoadsAndPlaysAudibly)
{
    std::string path = gameDir() + "/pw-vonda.xm";
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(nullptr, music) << path << ": " << Mix_GetError();

    Capture c;
    Mix_SetPostMix(capture, &c);
    ASSERT_EQ(0, Mix_PlayMusic(music, -1)) << Mix_GetError();
    // one second of mixed sound, given at most ten of real time
    for (int waited = 0; waited < 10000; waited += 20) {
        SDL_LockAudio();
        long frames = c.frames;
        SDL_UnlockAudio();
        if (frames >= 22050) {
            break;
        }
        SDL_Delay(20);
    }
    SDL_LockAudio();
    // Copying under the lock keeps frames and peak from the same moment.
    Capture seen = c;
    SDL_UnlockAudio();
    EXPECT_GE(seen.frames, 22050);
    EXPECT_TRUE(Mix_PlayingMusic());
    // Peak is on the 0 to 32768 scale, so 1000 only rules out silence or near-silence.
    EXPECT_GT(seen.peak, 1000) << "the first second is not silent";
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_FreeMusic(music);
}

TEST_F(ShippedAudioTest, EverySampleDecodes)
{
    std::string folder = gameDir() + "/data/sounds";
    std::vector<std::string> files = filesEndingWith(folder, ".wav");
    EXPECT_EQ(21u, files.size());
    for (const std::string& name : files) {
        Mix_Chunk* chunk = Mix_LoadWAV((folder + "/" + name).c_str());
        EXPECT_NE(nullptr, chunk) << name << ": " << Mix_GetError();
        if (chunk) {
            // The decoded length is in bytes; zero would mean the file decoded to no sound.
            EXPECT_GT(chunk->alen, 0u) << name;
            Mix_FreeChunk(chunk);
        }
    }
}

}  // namespace
