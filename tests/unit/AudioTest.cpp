#include "shell/platform/Audio.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "foundation/Config.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Value.h"
#include "shell/Game.h"
#include "shell/ProcessState.h"
#include "shell/platform/SampleManager.h"
#include "support/ChildProcess.h"
#include "support/DescriptorsOn.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

void put16(std::string& s, uint16_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void put32(std::string& s, uint32_t v)
{
    put16(s, static_cast<uint16_t>(v & 0xFFFF));
    put16(s, static_cast<uint16_t>(v >> 16));
}

// A 16-bit RIFF WAVE of silence, mono at 22050 Hz unless told otherwise;
// the mixer plays it as a sample and as music.
std::string silentWav(int frames, uint16_t channels = 1, uint32_t rate = 22050)
{
    std::string data(static_cast<size_t>(frames) * 2 * channels, '\0');
    std::string s = "RIFF";
    put32(s, static_cast<uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, channels);
    put32(s, rate);
    put32(s, rate * 2u * channels);                 // bytes per second
    put16(s, static_cast<uint16_t>(2 * channels));  // block align
    put16(s, 16);                                   // bits
    s += "data";
    put32(s, static_cast<uint32_t>(data.size()));
    return s + data;
}

// Sound with SDL's dummy audio driver, in a scratch working directory.
class AudioTest : public ::testing::Test
{
protected:
    void TearDown() override { ProcessState::reset(); }

    static void set(const std::string& key, Value* value)
    {
        Singleton<Config>::instance()->updateKeyword(key, value);
    }

    // Runs passes of the sound update until done() or the time-out.
    template <class Done>
    static bool updateUntil(Done done, uint32_t timeoutMs)
    {
        Audio* audio = Singleton<Audio>::instance();
        uint32_t start = SDL_GetTicks();
        while (!done()) {
            if (SDL_GetTicks() - start > timeoutMs) {
                return false;
            }
            audio->update();
            SDL_Delay(5);
        }
        return true;
    }

    static bool fadeDone()
    {
        return updateUntil([] { return Mix_FadingMusic() == MIX_NO_FADING; }, 3000);
    }

    TempDir dir{true};
    ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(AudioTest, OffWithoutTheKeywordYetWritesTheMusicSwitches)
{
    LogCapture log;
    Audio* audio = Singleton<Audio>::instance();
    ASSERT_TRUE(audio->init());
    EXPECT_TRUE(log.contains("INFO: Audio OFF.\n"));
    EXPECT_EQ(nullptr, audio->samples);
    audio->playSample("sounds/humm.wav");
    EXPECT_TRUE(audio->update());
    EXPECT_FALSE(log.contains("not cached"));
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    EXPECT_EQ(0, Mix_QuerySpec(&frequency, &format, &channels));  // never opened

    bool flag = false;
    Config* config = Singleton<Config>::instance();
    EXPECT_TRUE(config->getBoolean("playMusic", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(config->getBoolean("playDefaultSoundtrack", flag));
    EXPECT_TRUE(flag);
}

TEST_F(AudioTest, ImpossibleDriverFailsTheStart)
{
    audioDriver.set("no-such-driver");
    set("audio", new Value(true));
    LogCapture log;
    // Sound comes before the display: the game's start stops there.
    EXPECT_FALSE(Singleton<Game>::instance()->init());
    Singleton<Game>::destroy();
    EXPECT_TRUE(log.contains("*ERROR*: Init Audio")) << log.text();
    EXPECT_TRUE(log.contains("failed # ")) << log.text();
    EXPECT_FALSE(log.contains("Initializing Video")) << log.text();
    EXPECT_FALSE(log.contains("Initializing Input")) << log.text();
    EXPECT_TRUE(log.contains("INFO: Audio shutdown...")) << log.text();
}

TEST_F(AudioTest, MixerFormatAndVolumesFollowTheConfiguration)
{
    set("audio", new Value(true));
    set("playMusic", new Value(false));
    set("effectsVolume", new Value(0.5f));
    LogCapture log;
    Audio* audio = Singleton<Audio>::instance();
    ASSERT_TRUE(audio->init());
    EXPECT_TRUE(log.contains("INFO: Audio ON.\n"));

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_EQ(1, Mix_QuerySpec(&frequency, &format, &channels));
    EXPECT_EQ(22050, frequency);
    EXPECT_EQ(AUDIO_S16LSB, format);
    EXPECT_EQ(2, channels);

    // A missing volume is stored with its default.
    float stored = 0.0f;
    EXPECT_TRUE(Singleton<Config>::instance()->getFloat("musicVolume", stored));
    EXPECT_FLOAT_EQ(0.8f, stored);

    // The first pass applies the configured volumes without a beep.
    audio->update();
    EXPECT_EQ(102, Mix_VolumeMusic(-1));
    EXPECT_EQ(64, Mix_Volume(-1, -1));
    EXPECT_FALSE(log.contains("sounds/beep.wav"));

    // Later changes are read on the next pass; a new effects volume beeps.
    set("musicVolume", new Value(0.5f));
    set("effectsVolume", new Value(0.25f));
    audio->update();
    EXPECT_EQ(64, Mix_VolumeMusic(-1));
    EXPECT_EQ(32, Mix_Volume(-1, -1));
    EXPECT_EQ(1, occurrences(log.text(), "sounds/beep.wav not cached -> loading..."));
    audio->update();
    EXPECT_EQ(1, occurrences(log.text(), "sounds/beep.wav not cached -> loading..."));
}

// Configured volumes outside 0..1 reach the mixer as the nearest end, NaN
// as the default; each change beeps once, and an unchanged one never again.
TEST_F(AudioTest, VolumesOutOfRangeOrNotANumber)
{
    struct Case
    {
        const char* text;
        int mixer;
    } cases[] = {
        {"nan", 102}, {"1e30", 128}, {"-5", 0}, {"inf", 128}, {"-inf", 0}, {"0.5", 64},
    };
    set("audio", new Value(true));
    set("playMusic", new Value(false));
    Audio* audio = Singleton<Audio>::instance();
    ASSERT_TRUE(audio->init());
    audio->update();
    int lastMixer = 102;
    for (const Case& c : cases) {
        set("musicVolume", new Value(std::string(c.text)));
        set("effectsVolume", new Value(std::string(c.text)));
        LogCapture log;
        for (int pass = 0; pass < 3; pass++) {
            audio->update();
        }
        EXPECT_EQ(c.mixer, Mix_VolumeMusic(-1)) << c.text;
        EXPECT_EQ(c.mixer, Mix_Volume(-1, -1)) << c.text;
        EXPECT_EQ(c.mixer == lastMixer ? 0 : 1,
                  occurrences(log.text(), "sounds/beep.wav not cached -> loading..."))
            << c.text;
        lastMixer = c.mixer;
    }
}

TEST_F(AudioTest, SamplesComeThroughTheResourcesAndMissingOnesAreRetried)
{
    dir.write("sounds/good.wav", silentWav(100));
    dir.write("sounds/broken.wav", "RIFF\x10\0\0\0WAVEjunk");
    set("audio", new Value(true));
    set("playMusic", new Value(false));
    Audio* audio = Singleton<Audio>::instance();
    ASSERT_TRUE(audio->init());
    // The device stands still, so the short sample is still playing when
    // it is checked, however long the checks before take.
    SDL_PauseAudio(1);

    LogCapture log;
    for (int i = 0; i < 3; i++) {
        audio->playSample("sounds/missing.wav");
        audio->playSample("sounds/broken.wav");
        audio->playSample("sounds/good.wav");
    }
    std::string text = log.text();
    EXPECT_EQ(3, occurrences(text, "INFO: sounds/missing.wav not cached -> loading...\n"));
    EXPECT_EQ(3, occurrences(text, "*ERROR*: Wav file [sounds/missing.wav] not found.\n"));
    EXPECT_EQ(3, occurrences(text, "*ERROR*: Failed to load wav: [sounds/broken.wav]\n"));
    EXPECT_EQ(1, occurrences(text, "sounds/good.wav not cached"));
    EXPECT_EQ(1u, audio->samples->cache.size());
    EXPECT_NE(0, Mix_Playing(-1));
}

// Format fields that the mixer's converter cannot take are refused before
// it sees them, with the failure line and the reason; the game goes on.
TEST_F(AudioTest, SamplesAndTracksWithImpossibleFormatsAreRefused)
{
    std::string noFormat = "RIFF";
    put32(noFormat, 12);
    noFormat += "WAVEdata";
    put32(noFormat, 0);
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* why;  // null: loads
    } cases[] = {
        {"zero-channels", silentWav(100, 0), "WAVE header with 0 channels"},
        {"many-channels", silentWav(10, 200), "WAVE header with 200 channels"},
        {"rate-0", silentWav(100, 1, 0), "sample rate of 0 Hz"},
        {"rate-1", silentWav(100, 1, 1), "sample rate of 1 Hz"},
        {"rate-huge", silentWav(100, 1, 2000000000u), "sample rate of 2000000000 Hz"},
        {"no-format", noFormat, "WAVE without a format chunk"},
        {"short-format", silentWav(100).substr(0, 30), "WAVE format chunk too short"},
        {"stereo-8000", silentWav(100, 2, 8000), nullptr},
        {"mono-192000", silentWav(100, 1, 192000), nullptr},
    };
    set("audio", new Value(true));
    set("playMusic", new Value(false));
    Audio* audio = Singleton<Audio>::instance();
    ASSERT_TRUE(audio->init());
    for (const Case& c : cases) {
        const std::string file = std::string(c.name) + ".wav";
        dir.write("sounds/" + file, c.bytes);
        LogCapture log;
        audio->playSample("sounds/" + file);
        const bool loaded = findHash("sounds/" + file, audio->samples->cache) != nullptr;
        EXPECT_EQ(loaded, c.why == nullptr) << c.name << ": " << log.text();
        if (c.why) {
            EXPECT_TRUE(log.contains("*ERROR*: Failed to load wav: [sounds/" + file + "]\n"))
                << c.name;
            EXPECT_TRUE(log.contains(c.why)) << c.name << ": " << log.text();

            // The same file as the soundtrack.
            LogCapture trackLog;
            audio->loadMusic("sounds/" + file);
            EXPECT_TRUE(
                trackLog.contains("*ERROR*: Failed to load soundtrack: [sounds/" + file + "]\n"))
                << c.name;
            EXPECT_TRUE(trackLog.contains(c.why)) << c.name << ": " << trackLog.text();
        }
    }
}

TEST_F(AudioTest, MusicSwitchesOffAndOnWithinHalfASecond)
{
    dir.write("track.wav", silentWav(22050));
    set("audio", new Value(true));
    set("playDefaultSoundtrack", new Value(false));
    set("soundtrack", new Value(std::string("track.wav")));
    LogCapture log;
    Audio* audio = Singleton<Audio>::instance();
    ASSERT_TRUE(audio->init());
    EXPECT_TRUE(log.contains("INFO: Loading soundtrack...[track.wav]\n"));
    EXPECT_EQ(MIX_FADING_IN, Mix_FadingMusic());
    EXPECT_TRUE(audio->musicOn);
    ASSERT_TRUE(fadeDone());

    set("playMusic", new Value(false));
    uint32_t start = SDL_GetTicks();
    ASSERT_TRUE(updateUntil([] { return Mix_PlayingMusic() == 0; }, 2000));
    EXPECT_LE(SDL_GetTicks() - start, 600u);
    EXPECT_FALSE(audio->musicOn);
    // The halted track is reported and freed on the next pass, once.
    audio->update();
    audio->update();
    EXPECT_EQ(1, occurrences(log.text(), "INFO: Music finished\n"));

    set("playMusic", new Value(true));
    ASSERT_TRUE(updateUntil([] { return Mix_PlayingMusic() == 1; }, 2000));
    EXPECT_EQ(MIX_FADING_IN, Mix_FadingMusic());
    EXPECT_EQ(2, occurrences(log.text(), "Loading soundtrack...[track.wav]"));
}

TEST_F(AudioTest, TheStoppedTracksEndDoesNotStopTheNextOne)
{
    // No "../data/music" here, so the built-in track is looked for in ".".
    dir.write("pw-vonda.xm", silentWav(22050));
    dir.write("mine.wav", silentWav(22050));
    set("audio", new Value(true));
    set("soundtrack", new Value(std::string("mine.wav")));
    LogCapture log;
    Audio* audio = Singleton<Audio>::instance();
    ASSERT_TRUE(audio->init());
    EXPECT_TRUE(log.contains("INFO: Loading soundtrack...[./pw-vonda.xm]\n"));
    ASSERT_TRUE(fadeDone());

    set("playDefaultSoundtrack", new Value(false));
    ASSERT_TRUE(updateUntil([&] { return log.contains("[mine.wav]"); }, 2000));
    ASSERT_TRUE(fadeDone());
    EXPECT_EQ(1, occurrences(log.text(), "INFO: Music finished\n"));
    EXPECT_EQ(1, Mix_PlayingMusic());
    EXPECT_TRUE(audio->musicOn);
    EXPECT_NE(nullptr, audio->music);

    // A late notice from the mixer's thread frees nothing that plays.
    musicFinished();
    audio->update();
    EXPECT_EQ(2, occurrences(log.text(), "INFO: Music finished\n"));
    EXPECT_EQ(1, Mix_PlayingMusic());
}

// A track that does not load gives two ERROR lines, the second the reason:
// for a name with nothing there, the mixer's own report of a file it
// cannot open; for something there that is no regular file, why; for a
// file the mixer cannot read, the mixer's error. The game goes on.
TEST_F(AudioTest, TracksThatDoNotLoadLogTwoLinesAndTheGameGoesOn)
{
    set("audio", new Value(true));
    LogCapture log;
    Audio* audio = Singleton<Audio>::instance();
    ASSERT_TRUE(audio->init());  // the built-in track is not here
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "INFO: Initializing Audio...",
                               "INFO: Loading soundtrack...[./pw-vonda.xm]",
                               "*ERROR*: Failed to load soundtrack: [./pw-vonda.xm]",
                               "*ERROR*: Couldn't open './pw-vonda.xm'",
                               "INFO: Audio ON.",
                           }));

    dir.write("garbage.xm", std::string(100, 'x'));
    dir.write("garbage.ogg", std::string(100, 'x'));
    ASSERT_EQ(mkdir("folder.ogg", 0755), 0);
    ASSERT_EQ(symlink("nowhere", "dangling.ogg"), 0);
    struct Case
    {
        const char* track;
        const char* why;
    } cases[] = {
        {"nothing-here.ogg", "Couldn't open 'nothing-here.ogg'"},
        {"dangling.ogg", "Couldn't open 'dangling.ogg'"},
        {"folder.ogg", "folder.ogg: not a regular file"},
        {"garbage.xm", "Module format not recognized"},
        {"garbage.ogg", "Not an Ogg Vorbis audio stream"},  // the name tells the type
    };
    for (const Case& c : cases) {
        LogCapture trackLog;
        audio->loadMusic(c.track);
        const std::string track = c.track;
        EXPECT_EQ(trackLog.lines(), (std::vector<std::string>{
                                        "INFO: Loading soundtrack...[" + track + "]",
                                        "*ERROR*: Failed to load soundtrack: [" + track + "]",
                                        std::string("*ERROR*: ") + c.why,
                                    }));
        EXPECT_FALSE(audio->musicOn) << track;
    }
    EXPECT_TRUE(audio->update());
}

// The mixer reads a track through a descriptor of its own, closed with the
// track once it has stopped, or at once when the track does not load.
TEST_F(AudioTest, ATracksFileIsClosedWithTheTrack)
{
    dir.write("track.wav", silentWav(22050));
    dir.write("garbage.xm", std::string(100, 'x'));
    set("audio", new Value(true));
    set("playMusic", new Value(false));
    Audio* audio = Singleton<Audio>::instance();
    ASSERT_TRUE(audio->init());
    for (int i = 0; i < 3; i++) {
        audio->loadMusic("garbage.xm");
    }
    EXPECT_EQ(descriptorsOn("garbage.xm"), 0);

    audio->loadMusic("track.wav");
    ASSERT_TRUE(audio->musicOn);
    EXPECT_EQ(descriptorsOn("track.wav"), 1);
    audio->turnMusicOff();
    audio->update();
    EXPECT_EQ(descriptorsOn("track.wav"), 0);
}

// A track that is a FIFO is never opened: nobody writes to it, and the
// open would wait for ever.
TEST_F(AudioTest, ATrackThatIsAFifoIsNeverOpened)
{
    ASSERT_EQ(mkfifo("track.fifo", 0600), 0);
    Audio* audio = Singleton<Audio>::instance();
    ASSERT_TRUE(runInChild(5, [audio] { audio->loadMusic("track.fifo"); }));
    LogCapture log;
    audio->loadMusic("track.fifo");
    EXPECT_TRUE(log.contains("*ERROR*: Failed to load soundtrack: [track.fifo]\n"));
    EXPECT_TRUE(log.contains("*ERROR*: track.fifo: not a regular file\n")) << log.text();
    EXPECT_FALSE(audio->musicOn);
}

}  // namespace

// Particles' last updates at shut-down play samples after the sound object
// was deleted; they must not bring it back once SDL has quit.
TEST_F(AudioTest, SamplesPlayedAfterShutDownNeverCreateTheSoundObject)
{
    dir.write("sounds/good.wav", silentWav(100));
    set("audio", new Value(true));
    set("playMusic", new Value(false));
    ASSERT_TRUE(Singleton<Audio>::instance()->init());
    LogCapture log;
    Audio::play("sounds/good.wav");
    EXPECT_TRUE(log.contains("sounds/good.wav not cached"));

    Singleton<Audio>::destroy();
    Audio::play("sounds/good.wav");
    EXPECT_EQ(Singleton<Audio>::existing(), nullptr);

    // A sound object made on purpose afterwards plays again.
    ASSERT_TRUE(Singleton<Audio>::instance()->init());
    LogCapture again;
    Audio::play("sounds/good.wav");
    EXPECT_TRUE(again.contains("sounds/good.wav not cached"));
}
