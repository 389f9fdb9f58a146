#include "shell/platform/Audio.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "foundation/Config.h"
#include "foundation/RegularFile.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/Value.h"
#include "shell/platform/RealTime.h"
#include "shell/platform/SampleManager.h"
#include "shell/platform/WavHeader.h"

static const char DEFAULT_TRACK_DIR[] = "../data/music/";
static const char DEFAULT_TRACK[] = "pw-vonda.xm";
static const int MIXER_RATE = 22050;
static const int MIXER_CHANNELS = 2;
static const int MIXER_BUFFER = 1024;  // samples
static const int MUSIC_FADE_IN_MS = 500;
static const float DEFAULT_VOLUME = 0.8f;
static const float FULL_VOLUME = 128.0f;  // the mixer's full volume
static const float SETTINGS_POLL = 0.5f;  // seconds between music-switch reads

static bool fileExists(const std::string& name)
{
    struct stat st;
    return stat(name.c_str(), &st) == 0;
}

// The mixer's report of a track it cannot open.
static std::string cannotOpen(const std::string& file)
{
    return "Couldn't open '" + file + "'";
}

// The track's type as the mixer guesses it from the name's extension;
// none for the mixer to tell from the first bytes (modules have no mark).
static Mix_MusicType typeByName(const std::string& file)
{
    const size_t dot = file.rfind('.');
    if (dot == std::string::npos) {
        return MUS_NONE;
    }
    std::string ext = file.substr(dot + 1);
    for (char& c : ext) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    static const struct
    {
        const char* ext;
        Mix_MusicType type;
    } TYPES[] = {
        {"WAV", MUS_WAV},   {"MID", MUS_MID}, {"MIDI", MUS_MID}, {"KAR", MUS_MID}, {"OGG", MUS_OGG},
        {"FLAC", MUS_FLAC}, {"MPG", MUS_MP3}, {"MPEG", MUS_MP3}, {"MP3", MUS_MP3}, {"MAD", MUS_MP3},
    };
    for (const auto& t : TYPES) {
        if (ext == t.ext) {
            return t.type;
        }
    }
    return MUS_NONE;
}

void musicFinished()
{
    // Runs on the mixer's thread: never creates the sound object.
    Audio* audio = Singleton<Audio>::existing();
    if (audio) {
        audio->musicFinished();
    }
}

Audio::Audio()
    : samples(nullptr),
      music(nullptr),
      playDefaultSoundtrack(true),
      playMusic(true),
      musicOn(false),
      musicDone(false),
      musicVolume(1.0f),
      effectsVolume(1.0f),
      musicSource(nullptr),
      firstVolumeUpdate(true),
      nextSettingsCheck(-1.0f)
{
    closed = false;
    // Written even for a silent run, so that both switches show in the
    // saved configuration.
    Config* config = Singleton<Config>::instance();
    bool flag = true;
    if (!config->getBoolean("playMusic", flag)) {
        config->updateKeyword("playMusic", new Value(true));
    }
    if (!config->getBoolean("playDefaultSoundtrack", flag)) {
        config->updateKeyword("playDefaultSoundtrack", new Value(true));
    }
}

Audio::~Audio()
{
    Trace::Log(LOG_INFO) << "Audio shutdown..." << std::endl;
    closed = true;
    if (!samples) {
        return;
    }
    turnMusicOff();
    for (const Track& track : stoppedTracks) {
        freeTrack(track);
    }
    stoppedTracks.clear();
    Mix_CloseAudio();
    delete samples;
    samples = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::init()
{
    Trace::Log(LOG_INFO) << "Initializing Audio..." << std::endl;
    Config* config = Singleton<Config>::instance();
    bool audioOn = false;
    config->getBoolean("audio", audioOn);
    if (!audioOn) {
        Trace::Log(LOG_INFO) << "Audio OFF." << std::endl;
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        Trace::Log(LOG_ERROR) << "Init Audio: failed # " << SDL_GetError() << std::endl;
        return false;
    }
    if (Mix_OpenAudio(MIXER_RATE, AUDIO_S16LSB, MIXER_CHANNELS, MIXER_BUFFER) < 0) {
        Trace::Log(LOG_ERROR) << "Init Audio (Mixer): failed # " << SDL_GetError() << std::endl;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    samples = new SampleManager();

    float volume = DEFAULT_VOLUME;
    if (!config->getFloat("musicVolume", volume)) {
        config->updateKeyword("musicVolume", new Value(DEFAULT_VOLUME));
    }
    if (!config->getFloat("effectsVolume", volume)) {
        config->updateKeyword("effectsVolume", new Value(DEFAULT_VOLUME));
    }
    config->getBoolean("playMusic", playMusic);
    config->getBoolean("playDefaultSoundtrack", playDefaultSoundtrack);

    startMusic();
    Trace::Log(LOG_INFO) << "Audio ON." << std::endl;
    return true;
}

void Audio::startMusic()
{
    if (!playMusic) {
        turnMusicOff();
        return;
    }
    std::string name;
    if (playDefaultSoundtrack) {
        name = std::string(DEFAULT_TRACK_DIR) + DEFAULT_TRACK;
        if (!fileExists(name)) {
            name = std::string("./") + DEFAULT_TRACK;
        }
    } else {
        Singleton<Config>::instance()->getString("soundtrack", name);
    }
    turnMusicOff();
    loadMusic(name);
    updateVolume();
}

void Audio::loadMusic(const std::string& file)
{
    if (file.empty()) {
        return;
    }
    Trace::Log(LOG_INFO) << "Loading soundtrack...[" << file << "]" << std::endl;
    auto failed = [&file](const std::string& why) {
        Trace::Log(LOG_ERROR) << "Failed to load soundtrack: [" << file << "]" << std::endl;
        Trace::Log(LOG_ERROR) << why << std::endl;
    };
    // A plain file path: tracks are never looked up in the packs. The
    // mixer reads through the descriptor opened here and never opens the
    // name itself (a FIFO put there meanwhile would hold it for ever); a
    // name with nothing there gets the mixer's report of such a file.
    RegularFile track(file);
    if (!track.exists()) {
        failed(cannotOpen(file));
        return;
    }
    if (!track.readable()) {
        failed(file + ": " + track.error());
        return;
    }
    // A WAVE track's header is checked first, as the samples' are.
    std::string head(65536, '\0');
    track.stream().read(&head[0], static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(track.stream().gcount()));
    std::string why;
    if (!WavHeader::check(head, why)) {
        failed(why);
        return;
    }
    SDL_RWops* rw = track.rwops();
    if (rw == nullptr) {
        failed(cannotOpen(file));
        return;
    }
    Mix_SetError("");
    // The track reads from rw while it plays; rw is closed after it.
    music = Mix_LoadMUSType_RW(rw, typeByName(file), 0);
    if (music) {
        musicSource = rw;
        Mix_FadeInMusic(music, -1, MUSIC_FADE_IN_MS);
        Mix_HookMusicFinished(::musicFinished);
        musicOn = true;
    } else {
        const std::string error = Mix_GetError();
        SDL_RWclose(rw);
        failed(error.empty() ? cannotOpen(file) : error);
    }
}

void Audio::turnMusicOff()
{
    if (!musicOn) {
        return;
    }
    // A fade-out of 0 ms halts at once, and the installed mixer does not
    // report a halted track through the hook: report it here, so that the
    // track is freed on the next pass.
    Mix_FadeOutMusic(0);
    musicOn = false;
    if (music) {
        stoppedTracks.push_back(Track{music, musicSource});
        music = nullptr;
        musicSource = nullptr;
    }
    musicDone = true;
}

void Audio::freeTrack(const Track& track)
{
    Mix_FreeMusic(track.music);
    SDL_RWclose(track.source);
}

void Audio::musicFinished()
{
    musicDone = true;
}

bool Audio::update()
{
    if (!samples) {
        return true;
    }
    if (musicDone.exchange(false)) {
        Trace::Log(LOG_INFO) << "Music finished" << std::endl;
        for (const Track& track : stoppedTracks) {
            freeTrack(track);
        }
        stoppedTracks.clear();
    }
    updateVolume();

    float now = RealTime::now();
    if (nextSettingsCheck < 0.0f) {
        nextSettingsCheck = now + SETTINGS_POLL;
    } else if (now > nextSettingsCheck) {
        updateSettings();
        nextSettingsCheck = now + SETTINGS_POLL;
    }
    return true;
}

void Audio::updateSettings()
{
    if (Mix_FadingMusic() != MIX_NO_FADING) {
        return;
    }
    bool oldPlayMusic = playMusic;
    bool oldDefault = playDefaultSoundtrack;
    Config* config = Singleton<Config>::instance();
    config->getBoolean("playMusic", playMusic);
    config->getBoolean("playDefaultSoundtrack", playDefaultSoundtrack);
    if (playMusic != oldPlayMusic || playDefaultSoundtrack != oldDefault) {
        startMusic();
    }
}

// A configured volume as the mixer can take it: outside 0..1 the nearest
// end, NaN the default.
static float usableVolume(float v)
{
    if (std::isnan(v)) {
        return DEFAULT_VOLUME;
    }
    return std::min(1.0f, std::max(0.0f, v));
}

void Audio::updateVolume()
{
    Config* config = Singleton<Config>::instance();
    float m = DEFAULT_VOLUME;
    config->getFloat("musicVolume", m);
    m = usableVolume(m);
    if (m != musicVolume) {
        musicVolume = m;
        Mix_VolumeMusic(static_cast<int>(m * FULL_VOLUME));
    }
    float e = DEFAULT_VOLUME;
    config->getFloat("effectsVolume", e);
    e = usableVolume(e);
    if (e != effectsVolume) {
        effectsVolume = e;
        Mix_Volume(-1, static_cast<int>(e * FULL_VOLUME));
        if (!firstVolumeUpdate) {
            // Let the player hear the new loudness.
            playSample("sounds/beep.wav");
        }
    }
    firstVolumeUpdate = false;
}

bool Audio::closed = false;

void Audio::play(const std::string& name)
{
    if (!closed) {
        Singleton<Audio>::instance()->playSample(name);
    }
}

void Audio::playSample(const std::string& name)
{
    if (!samples) {
        return;
    }
    Mix_Chunk* chunk = samples->getResource(name);
    if (chunk) {
        Mix_PlayChannelTimed(-1, chunk, 0, -1);
    }
}
