#include "platform/WavePlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

#include "platform/SoundWait.h"

namespace calyx {

namespace {

uint32_t le32(const std::string &b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t le16(const std::string &b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// The longest a player may take to open a file and start the sound, beyond the sound's own
// bound.
constexpr int kOpeningLimitMs = 5000;

// A wave file holds a handful of chunks before its sound; a walk that has met this many has
// met a file that is not one, and stops rather than seek through gigabytes of tiny chunks.
constexpr int kMostChunks = 1024;

// Up to n bytes of the file from offset; fewer at its end.
using ReadAt = std::function<std::string(std::uint64_t offset, std::size_t n)>;

// What the format chunk says of the sound.
struct WaveFormat {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// MPEG audio in a wave file names no sample size, but no MPEG audio stream codes a second of
// sound in fewer than 8 kbit.
constexpr double kLeastMpegBytesPerSecond = 1000.0;

// The bytes a second of the sound takes, as the player plays it: none when the format plays
// nothing (no channels, no samples a second). Uncompressed samples (integer, float, A-law,
// mu-law, or these in the extensible format) fill whole bytes, so their rate follows from the
// format alone; a compressed format gives the bits it codes a sample in, and its own byte
// rate beside. The header's byte rate counts only where it is the higher: a lower one would
// stretch the sound beyond what its bytes hold at its format.
double bytesPerSecond(const WaveFormat &f) {
    if (f.channels == 0 || f.sampleRate == 0) return 0.0;
    const bool uncompressed = f.tag == 1 || f.tag == 3 || f.tag == 6 || f.tag == 7 || f.tag == 0xFFFE;
    const bool mpeg = f.tag == 0x50 || f.tag == 0x55;
    double formatRate = 0.0;
    if (uncompressed)
        formatRate = f.sampleRate * (f.bitsPerSample != 0 ? f.channels * std::ceil(f.bitsPerSample / 8.0)
                                                           : static_cast<double>(f.blockAlign));
    else if (mpeg)
        formatRate = kLeastMpegBytesPerSecond;
    else
        formatRate = f.sampleRate * (f.channels * (f.bitsPerSample / 8.0));
    return std::max(static_cast<double>(f.byteRate), formatRate);
}

// Walks the chunks of a wave file of total bytes to its data chunk, seeking past the others
// whatever their size; the length of its sound in seconds, or nullopt when it is no wave
// file with a format and a data chunk after it.
std::optional<double> walkWave(const ReadAt &read, std::uint64_t total) {
    const std::string head = read(0, 12);
    if (head.size() < 12 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    std::optional<WaveFormat> format;
    std::uint64_t at = 12;
    for (int chunk = 0; chunk < kMostChunks && at + 8 <= total; ++chunk) {
        const std::string header = read(at, 8);
        if (header.size() < 8) return std::nullopt;
        const uint32_t size = le32(header, 4);
        const std::uint64_t body = at + 8;
        if (header.compare(0, 4, "fmt ") == 0) {
            if (size < 16) return std::nullopt;
            const std::string f = read(body, 16);
            if (f.size() < 16) return std::nullopt;
            format = WaveFormat{le16(f, 0), le16(f, 2), le32(f, 4), le32(f, 8), le16(f, 12), le16(f, 14)};
        } else if (header.compare(0, 4, "data") == 0) {
            if (!format) return std::nullopt;
            const double rate = bytesPerSecond(*format);
            if (rate <= 0.0) return std::nullopt;
            // The sound is the bytes the file holds: a data chunk cut short by the end of the
            // file plays what is there, and one whose size was never filled in (0, as a writer
            // that streamed it leaves it) runs to the end of the file, as players read it.
            const std::uint64_t present = total - body;
            const std::uint64_t bytes = size == 0 ? present : std::min<std::uint64_t>(size, present);
            return static_cast<double>(bytes) / rate;
        }
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> waveLengthSeconds(const std::string &bytes, std::optional<std::uint64_t> fileSize) {
    const std::uint64_t total = std::max<std::uint64_t>(fileSize.value_or(bytes.size()), bytes.size());
    return walkWave(
        [&](std::uint64_t offset, std::size_t n) {
            return offset >= bytes.size() ? std::string() : bytes.substr(static_cast<size_t>(offset), n);
        },
        total);
}

std::optional<double> waveFileLengthSeconds(const std::string &path, std::string &error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "File not found";
        return std::nullopt;
    }
    const std::optional<double> length = walkWave(
        [&](std::uint64_t offset, std::size_t n) {
            if (offset > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()) ||
                !file.seek(static_cast<qint64>(offset)))
                return std::string();
            const QByteArray got = file.read(static_cast<qint64>(n));
            return std::string(got.constData(), static_cast<size_t>(got.size()));
        },
        static_cast<std::uint64_t>(std::max<qint64>(file.size(), 0)));
    if (!length) error = "Not a wave file";
    return length;
}

QtWavePlayer::QtWavePlayer(std::function<void()> soundBegan) : soundBegan_(std::move(soundBegan)) {}

PlayOutcome QtWavePlayer::playWave(const std::string &path, std::string &error) {
    error.clear();
    const auto length = waveFileLengthSeconds(path, error);
    if (!length) return PlayOutcome::Unplayable;
    if (QMediaDevices::audioOutputs().isEmpty()) return PlayOutcome::NoAudioOutput;

    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    const SoundWait wait =
        waitForSound(player, QUrl::fromLocalFile(QString::fromStdString(path)), *length, kOpeningLimitMs, soundBegan_);
    return playOutcome(wait, error);
}

}  // namespace calyx
