#pragma once
// How the wave player waits on a media player while a sound plays. Written over the player's
// type: Qt Multimedia's QMediaPlayer in the program; in the tests, a player whose opening and
// end they time, as a slow disk or a sound that never reports its end would.

#include <QEventLoop>
#include <QMediaPlayer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <string>

#include "core/Fault.h"
#include "core/Ui.h"

namespace calyx {

// What a wait on a sound came to.
struct SoundWait {
    bool began = false;  // the sound began to play
    bool ended = false;  // the player reported its end
    QString failure;     // the player's error; empty when it reported none
};

// Plays source on player and waits in a local event loop that takes no user input (timers and
// the player's own events go on) until the sound ends, the player fails, or a bound ends the
// wait: the sound's length plus one second, counted from the moment the sound begins, or,
// while it has not begun, openingLimitMs more than that from the call. The player is stopped
// before the call returns. soundBegan, when given, is called as the sound begins.
//
// The sound begins when the player plays with its media loaded. The player reports the
// playing state as soon as it is asked to play, before the file is open, so the state alone
// would count the opening against the sound and cut a sample that opens slowly.
template <typename Player>
SoundWait waitForSound(Player &player, const QUrl &source, double lengthSeconds, int openingLimitMs,
                       const std::function<void()> &soundBegan) {
    SoundWait result;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    // A coarse timer may fire a little early: the bound is a promise to the sound.
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    const int soundLimitMs = static_cast<int>(lengthSeconds * 1000.0) + 1000;
    auto beginWhenPlaying = [&] {
        if (result.began || player.playbackState() != QMediaPlayer::PlayingState ||
            player.mediaStatus() != QMediaPlayer::BufferedMedia)
            return;
        result.began = true;
        limit.start(soundLimitMs);
        if (soundBegan) soundBegan();
    };
    QObject::connect(&player, &Player::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::BufferedMedia) {
            beginWhenPlaying();
        } else if (status == QMediaPlayer::EndOfMedia) {
            result.ended = true;
            loop.quit();
        } else if (status == QMediaPlayer::InvalidMedia) {
            if (result.failure.isEmpty()) result.failure = player.errorString();
            if (result.failure.isEmpty()) result.failure = QStringLiteral("Player error");
            loop.quit();
        }
    });
    QObject::connect(&player, &Player::errorOccurred, &loop, [&](QMediaPlayer::Error, const QString &text) {
        result.failure = text.isEmpty() ? QStringLiteral("Player error") : text;
        loop.quit();
    });
    QObject::connect(&player, &Player::playbackStateChanged, &loop,
                     [&](QMediaPlayer::PlaybackState) { beginWhenPlaying(); });
    limit.start(openingLimitMs + soundLimitMs);
    player.setSource(source);
    player.play();
    if (!result.ended && result.failure.isEmpty()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    player.stop();
    return result;
}

// What a wait on a sound tells the one who asked for it: the player's error; a sound that
// neither began nor ended, which the user did not hear, as "Device timeout"; else played.
inline PlayOutcome playOutcome(const SoundWait &wait, std::string &error) {
    if (!wait.failure.isEmpty()) {
        error = wait.failure.toStdString();
        return PlayOutcome::Unplayable;
    }
    if (!wait.began && !wait.ended) {
        error = faultDescription(FaultCode::DeviceTimeout);
        return PlayOutcome::Unplayable;
    }
    return PlayOutcome::Played;
}

}  // namespace calyx
