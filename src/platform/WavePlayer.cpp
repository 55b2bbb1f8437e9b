#include "platform/WavePlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace calyx {

namespace {

uint32_t le32(const std::string &b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// The longest a player may take to open a file and start the sound.
constexpr int kStartLimitMs = 5000;

}  // namespace

std::optional<double> waveLengthSeconds(const std::string &bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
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
            const uint64_t present = std::min<uint64_t>(size, bytes.size() - body);
            return static_cast<double>(present) / bytesPerSecond;
        }
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    return std::nullopt;
}

QtWavePlayer::QtWavePlayer(std::function<void()> soundBegan) : soundBegan_(std::move(soundBegan)) {}

PlayOutcome QtWavePlayer::playWave(const std::string &path, std::string &error) {
    error.clear();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "File not found";
        return PlayOutcome::Unplayable;
    }
    const QByteArray head = file.read(1 << 16);
    const auto length = waveLengthSeconds(std::string(head.constData(), head.size()));
    file.close();
    if (!length) {
        error = "Not a wave file";
        return PlayOutcome::Unplayable;
    }
    if (QMediaDevices::audioOutputs().isEmpty()) return PlayOutcome::NoAudioOutput;

    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    QEventLoop loop;
    QString failure;
    bool ended = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The sound's own bound starts when it begins to play: playing with its media loaded. The
    // player reports the playing state as soon as it is asked to play, before the file is
    // open, so the state alone would count the opening against the sound; opening has a bound
    // of its own.
    const int soundLimitMs = static_cast<int>(*length * 1000.0) + 1000;
    bool began = false;
    auto beginWhenPlaying = [&] {
        if (began || player.playbackState() != QMediaPlayer::PlayingState ||
            player.mediaStatus() != QMediaPlayer::BufferedMedia)
            return;
        began = true;
        limit.start(soundLimitMs);
        if (soundBegan_) soundBegan_();
    };
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::BufferedMedia) {
                             beginWhenPlaying();
                         } else if (status == QMediaPlayer::EndOfMedia) {
                             ended = true;
                             loop.quit();
                         } else if (status == QMediaPlayer::InvalidMedia) {
                             if (failure.isEmpty()) failure = player.errorString();
                             loop.quit();
                         }
                     });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop,
                     [&](QMediaPlayer::Error, const QString &text) {
                         failure = text.isEmpty() ? QStringLiteral("Player error") : text;
                         loop.quit();
                     });
    QObject::connect(&player, &QMediaPlayer::playbackStateChanged, &loop,
                     [&](QMediaPlayer::PlaybackState) { beginWhenPlaying(); });
    limit.start(kStartLimitMs + soundLimitMs);
    player.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    player.play();
    if (!ended && failure.isEmpty()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    player.stop();
    if (!failure.isEmpty()) {
        error = failure.toStdString();
        return PlayOutcome::Unplayable;
    }
    return PlayOutcome::Played;
}

}  // namespace calyx
