#include "platform/WavePlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>
#include <cstdint>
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

// The longest a player may take to open a file and start the sound, beyond the sound's own
// bound.
constexpr int kOpeningLimitMs = 5000;

// What a wave file's header and chunk walk need: the chunks before the data are short.
constexpr qint64 kHeadBytes = 1 << 16;

}  // namespace

std::optional<double> waveLengthSeconds(const std::string &bytes, std::optional<std::uint64_t> fileSize) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    const std::uint64_t total = std::max<std::uint64_t>(fileSize.value_or(bytes.size()), bytes.size());
    uint32_t bytesPerSecond = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = le32(bytes, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size()) return std::nullopt;
            bytesPerSecond = le32(bytes, body + 8);
        } else if (id == "data") {
            if (bytesPerSecond == 0) return std::nullopt;
            // A data chunk cut short by the end of the file plays what is there.
            const uint64_t present = std::min<uint64_t>(size, total - body);
            return static_cast<double>(present) / bytesPerSecond;
        }
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    return std::nullopt;
}

std::optional<double> waveFileLengthSeconds(const std::string &path, std::string &error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "File not found";
        return std::nullopt;
    }
    const QByteArray head = file.read(kHeadBytes);
    const auto length = waveLengthSeconds(std::string(head.constData(), head.size()),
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
