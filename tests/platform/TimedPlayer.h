#pragma once
// A stand-in for Qt Multimedia's player that the wave player's wait drives as it drives the
// real one. It reports what the real one reports, in the same order, at times the test
// chooses: the playing state at once when asked to play (before anything is open), the media
// loaded after an opening time (a slow disk, a busy sound server), and the sound's end a
// length after that, or never. It notes when each happened, counted from play().

#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <optional>

namespace calyx::test {

class TimedPlayer : public QObject {
    Q_OBJECT
public:
    // How long opening takes; nullopt: the media never loads.
    std::optional<int> openingMs = 0;
    // How long the sound plays once loaded; nullopt: it never reports its end.
    std::optional<int> playsMs = 0;

    // When each thing happened, in milliseconds from play().
    std::optional<qint64> loadedAtMs, endedAtMs, stoppedAtMs;

    QMediaPlayer::PlaybackState playbackState() const { return state_; }
    QMediaPlayer::MediaStatus mediaStatus() const { return status_; }
    QString errorString() const { return {}; }

    void setSource(const QUrl &) { setStatus(QMediaPlayer::LoadingMedia); }
    void play() {
        clock_.start();
        setState(QMediaPlayer::PlayingState);
        if (!openingMs) return;
        QTimer::singleShot(*openingMs, Qt::PreciseTimer, this, [this] {
            if (state_ != QMediaPlayer::PlayingState) return;
            loadedAtMs = clock_.elapsed();
            setStatus(QMediaPlayer::LoadedMedia);
            setStatus(QMediaPlayer::BufferedMedia);
            if (!playsMs) return;
            QTimer::singleShot(*playsMs, Qt::PreciseTimer, this, [this] {
                if (state_ != QMediaPlayer::PlayingState) return;
                endedAtMs = clock_.elapsed();
                setState(QMediaPlayer::StoppedState);
                setStatus(QMediaPlayer::EndOfMedia);
            });
        });
    }
    void stop() {
        if (!stoppedAtMs) stoppedAtMs = clock_.elapsed();
        setState(QMediaPlayer::StoppedState);
    }
    // Reports an error, as a player that gave up on the sound would.
    void fail(const QString &text) { emit errorOccurred(QMediaPlayer::ResourceError, text); }

signals:
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
    void playbackStateChanged(QMediaPlayer::PlaybackState state);
    void errorOccurred(QMediaPlayer::Error error, const QString &errorString);

private:
    void setState(QMediaPlayer::PlaybackState state) {
        if (state == state_) return;
        state_ = state;
        emit playbackStateChanged(state);
    }
    void setStatus(QMediaPlayer::MediaStatus status) {
        if (status == status_) return;
        status_ = status;
        emit mediaStatusChanged(status);
    }

    QElapsedTimer clock_;
    QMediaPlayer::PlaybackState state_ = QMediaPlayer::StoppedState;
    QMediaPlayer::MediaStatus status_ = QMediaPlayer::NoMedia;
};

}  // namespace calyx::test
