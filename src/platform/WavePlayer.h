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

// Length in seconds of a wave file's sound: the data bytes the file holds at the byte rate its
// sample format plays them (a header's byte rate below that does not stretch it), or nullopt
// when the bytes are not a wave file with a format that plays and a data chunk after it. bytes
// is the file's beginning, through the data chunk's header at least, and fileSize the whole
// file's size; without fileSize, bytes is the whole file. A data chunk cut short by the end of
// the file counts what is there, and one of size 0 runs to the end of the file.
std::optional<double> waveLengthSeconds(const std::string &bytes, std::optional<std::uint64_t> fileSize = {});

// Length in seconds of the sound of the wave file at path, as waveLengthSeconds counts it, its
// chunks read one by one however large the ones before the data; nullopt with error "File not
// found" or "Not a wave file".
std::optional<double> waveFileLengthSeconds(const std::string &path, std::string &error);

}  // namespace calyx
