#pragma once
// Wave files through Qt Multimedia: the player plays in a local event loop (no user input is
// taken meanwhile) until the end of the sound, an error, or the file's length plus one second
// after the sound began.

#include <functional>
#include <optional>
#include <string>

#include "core/Ui.h"

namespace calyx {

class QtWavePlayer : public WavePlayer {
public:
    // soundBegan, when given, is called as each sound begins to play: from then on the player
    // waits at most the sound's length plus one second.
    explicit QtWavePlayer(std::function<void()> soundBegan = {});
    PlayOutcome playWave(const std::string &path, std::string &error) override;

private:
    std::function<void()> soundBegan_;
};

// Length in seconds of a PCM wave file's sound (data bytes / bytes per second), or nullopt
// when the bytes are not a wave file with a format and a data chunk.
std::optional<double> waveLengthSeconds(const std::string &bytes);

}  // namespace calyx
