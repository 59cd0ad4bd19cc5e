/*
 * Keeps a bounded log of started voices and counts starts and stops.
 */
#include "engine/backend/headless/AudioRecorder.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace deepvein::engine {

void AudioRecorder::Started(const AudioSource& source, const AudioMixer& mixer) {
    ++_starts;
    // The oldest entry goes before the new one is added, so after 300 starts the log holds the
    // last 256 while _starts is 300.
    if (_plays.size() == kKeptPlays) {
        _plays.pop_front();
    }
    _plays.push_back(Played{source.Clip() ? source.Clip()->id : std::string(),
                            source.GetNode().Path(), source.Group(), source.Pitch(),
                            source.Mute() ? 0.0f : source.Volume(),
                            mixer.GroupDecibels(source.Group()), source.Loop(), _time.Now()});
}

void AudioRecorder::Stopped(const AudioSource& /*source*/) {
    ++_stops;
}

}  // namespace deepvein::engine
