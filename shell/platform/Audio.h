#pragma once

#include <atomic>
#include <string>
#include <vector>

class SampleManager;
struct SDL_RWops;
typedef struct _Mix_Music Mix_Music;

// The game's sound: one music track from a plain file, looped, and short
// samples by resource name through a cache. The music switches and both
// volumes follow the configuration while the game runs, so the settings
// menu takes effect at once. With "audio" off every operation is a no-op.
//
// Singleton<Audio>: created by the game object's initialisation (or by an
// earlier first playSample), deleted by the game object's destructor.
class Audio
{
public:
    Audio();
    ~Audio();

    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the sound device; false only when the device or mixer fails.
    bool init();
    void playSample(const std::string& name);
    // playSample on the sound object, made on first use like any caller,
    // but a no-op once it has been shut down: particles that play samples
    // in their final updates at shut-down must not bring it back after SDL
    // has quit.
    static void play(const std::string& name);
    // Once per pass of the main loop; always true.
    bool update();

    void startMusic();
    void loadMusic(const std::string& file);
    void turnMusicOff();
    void updateSettings();
    void updateVolume();

    // Called through the mixer's music-finished hook on the audio thread:
    // only raises musicDone.
    void musicFinished();

    // Set by the destructor, cleared by the constructor: the sound object
    // is gone and play() does nothing.
    static bool closed;

    SampleManager* samples;  // null while sound is off
    Mix_Music* music;        // the current track
    bool playDefaultSoundtrack;
    bool playMusic;
    bool musicOn;
    std::atomic<bool> musicDone;  // raised on the audio thread, cleared on the main thread
    float musicVolume;            // last applied to the mixer, 0..1
    float effectsVolume;

private:
    // A track and the file it reads from, closed once the track is freed.
    struct Track
    {
        Mix_Music* music;
        SDL_RWops* source;
    };
    static void freeTrack(const Track& track);

    SDL_RWops* musicSource;  // the current track's file
    // Tracks stopped by turnMusicOff, freed on the main thread once their
    // end is reported; never the playing one.
    std::vector<Track> stoppedTracks;
    bool firstVolumeUpdate;
    float nextSettingsCheck;  // real time of the next switch poll; <0 before the first pass
};

// The hook handed to the mixer; forwards to the existing sound object.
void musicFinished();
