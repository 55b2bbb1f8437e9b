#pragma once
// Wave files through Qt Multimedia: the player plays in a local event loop (no user input is
// taken meanwhile) until the end of the sound, an error, or the file's length plus one second
// after the sound began.

#include <cstdint>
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
    // A sound that has not begun within five seconds more than its own bound is unplayable
    // ("Device timeout"): the user heard nothing.
    PlayOutcome playWave(const std::string &path, std::string &error) override;

private:
    std::function<void()> soundBegan_;
};

// Length in seconds of a PCM wave file's sound (data bytes / bytes per second), or nullopt
// when the bytes are not a wave file with a format and a data chunk. bytes is the file's
// beginning, through the data chunk's header at least, and fileSize the whole file's size;
// without fileSize, bytes is the whole file. A data chunk cut short by the end of the file
// counts what is there.
std::optional<double> waveLengthSeconds(const std::string &bytes, std::optional<std::uint64_t> fileSize = {});

// Length in seconds of the sound of the wave file at path, read from its header and its size;
// nullopt with error "File not found" or "Not a wave file".
std::optional<double> waveFileLengthSeconds(const std::string &path, std::string &error);

}  // namespace calyx
