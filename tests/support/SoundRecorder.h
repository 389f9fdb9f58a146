#pragma once

#include <functional>
#include <string>
#include <vector>

class SampleManager;

// Records the samples the game plays, in order, for the lifetime of the
// object, without a sound device: the sound object's sample cache is
// replaced by one that notes every name and finds nothing, so every play
// reaches it. probe, when set, is asked at every play, so a test can see
// what had happened by then (for instance how many particles were alive).
class SoundRecorder
{
public:
    SoundRecorder();
    ~SoundRecorder();

    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    void clear();

    std::vector<std::string> played;
    std::vector<int> probed;  // probe() at each play, when there is a probe
    std::function<int()> probe;

private:
    SampleManager* old_;
};
