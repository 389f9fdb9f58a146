/*
 * Swaps the Audio object's sample manager for a recording one while the recorder lives, and puts
 * the earlier manager back afterwards.
 */
#include "support/SoundRecorder.h"

#include <SDL_mixer.h>

#include "foundation/Singleton.h"
#include "shell/platform/Audio.h"
#include "shell/platform/SampleManager.h"

namespace {

class RecordingSamples : public SampleManager
{
public:
    explicit RecordingSamples(SoundRecorder& to) : to_(to) {}
    // Returning no chunk means nothing is ever cached, so every play of a name comes back here and
    // is recorded.
    Mix_Chunk* load(const std::string& name) override
    {
        to_.played.push_back(name);
        if (to_.probe) {
            to_.probed.push_back(to_.probe());
        }
        return nullptr;
    }

private:
    SoundRecorder& to_;
};

}  // namespace

SoundRecorder::SoundRecorder()
{
    Audio* audio = Singleton<Audio>::instance();
    old_ = audio->samples;
    audio->samples = new RecordingSamples(*this);
}

SoundRecorder::~SoundRecorder()
{
    // existing() keeps the destructor from creating Audio again when it is already gone; in that
    // case nothing is restored.
    Audio* audio = Singleton<Audio>::existing();
    if (audio != nullptr) {
        delete audio->samples;
        audio->samples = old_;
    }
}

void SoundRecorder::clear()
{
    played.clear();
    probed.clear();
}
