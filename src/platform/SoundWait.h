#pragma once
// How the wave player waits on a media player while a sound plays. Written over the player's
// type: Qt Multimedia's QMediaPlayer in the program; in the tests, a player whose opening and
// end they time, as a slow disk or a sound that never reports its end would.

#include <QEventLoop>
#include <QMediaPlayer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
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

// The bound of a sound of lengthSeconds: its length plus one second, in milliseconds. A timer
// cannot wait longer than the largest int of milliseconds (almost 25 days), and a length past
// that would wrap to a negative interval, which no timer runs: such a length waits that long
// and no longer. A length that is no number or below zero counts as none.
inline int soundLimitMs(double lengthSeconds) {
    constexpr int kLongest = std::numeric_limits<int>::max();
    if (!(lengthSeconds > 0.0)) return 1000;
    const double ms = std::floor(lengthSeconds * 1000.0) + 1000.0;
    return ms >= static_cast<double>(kLongest) ? kLongest : static_cast<int>(ms);
}

// The bound while a sound has not begun: the opening's limit on top of the sound's own bound,
// held within what a timer can wait as that is.
inline int openingBoundMs(int soundLimit, int openingLimit) {
    const long long ms = static_cast<long long>(soundLimit) + std::max(openingLimit, 0);
    return static_cast<int>(std::min<long long>(ms, std::numeric_limits<int>::max()));
}

// Plays source on player and waits in a local event loop that takes no user input (timers and
// the player's own events go on) until the sound ends, the player fails, or a bound ends the
// wait: the sound's length plus one second, counted from the moment the sound begins, or,
// while it has not begun, openingLimitMs more than that from the call. The player is stopped
// before the call returns. soundBegan, when given, is called as the sound begins. limit times
// the bounds: a QTimer in the program, a timer whose time a test moves in the tests.
//
// The sound begins when the player plays with its media loaded. The player reports the
// playing state as soon as it is asked to play, before the file is open, so the state alone
// would count the opening against the sound and cut a sample that opens slowly.
template <typename Player, typename Timer>
SoundWait waitForSound(Player &player, Timer &limit, const QUrl &source, double lengthSeconds,
                       int openingLimitMs, const std::function<void()> &soundBegan) {
    SoundWait result;
    QEventLoop loop;
    limit.setSingleShot(true);
    // A coarse timer may fire a little early: the bound is a promise to the sound.
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &Timer::timeout, &loop, &QEventLoop::quit);
    const int soundLimit = soundLimitMs(lengthSeconds);
    auto beginWhenPlaying = [&] {
        if (result.began || player.playbackState() != QMediaPlayer::PlayingState ||
            player.mediaStatus() != QMediaPlayer::BufferedMedia)
            return;
        result.began = true;
        limit.start(soundLimit);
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
    limit.start(openingBoundMs(soundLimit, openingLimitMs));
    player.setSource(source);
    player.play();
    if (!result.ended && result.failure.isEmpty()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    player.stop();
    limit.stop();
    return result;
}

// The same wait, its bounds timed by a QTimer of its own.
template <typename Player>
SoundWait waitForSound(Player &player, const QUrl &source, double lengthSeconds, int openingLimitMs,
                       const std::function<void()> &soundBegan) {
    QTimer limit;
    return waitForSound(player, limit, source, lengthSeconds, openingLimitMs, soundBegan);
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
