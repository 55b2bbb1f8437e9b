// Wave playback through Qt Multimedia: the length of a wave file from its header and size, a
// real play into a private PulseAudio null sink, the wait's bounds through a stand-in player
// that opens slowly or never ends (on the clock, and on a timer whose time the test moves, for
// bounds of days), and the answers for a machine without sound output and for files that
// cannot be played.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

#include "platform/SoundWait.h"
#include "platform/WavePlayer.h"
#include "platform/ManualTimer.h"
#include "platform/TimedPlayer.h"
#include "support/TempFolder.h"

using namespace calyx;

namespace {

void put32(std::string &b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string &b, uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}

// A PCM wave file: a format chunk, optional extra chunks before the data, and dataBytes of
// silence (the RIFF size is not checked by the reader).
std::string wave(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t dataBytes,
                 const std::string &extraChunks = {}, uint32_t declaredData = UINT32_MAX) {
    std::string b = "RIFF";
    put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * bits / 8);
    put16(b, static_cast<uint16_t>(channels * bits / 8));
    put16(b, bits);
    b += extraChunks;
    b += "data";
    put32(b, declaredData == UINT32_MAX ? dataBytes : declaredData);
    b.append(dataBytes, '\0');
    return b;
}

// Where the format chunk of a wave() keeps its fields, for a header that says otherwise.
constexpr size_t kFormatTagAt = 20, kChannelsAt = 22, kSampleRateAt = 24, kByteRateAt = 28,
                 kBlockAlignAt = 32;

// The wave with the field at `at`, of `width` bytes, set to value.
std::string patched(std::string wave, size_t at, uint32_t value, int width = 4) {
    for (int i = 0; i < width; ++i) wave[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    return wave;
}

// A chunk of `size` bytes of zeros, padded to an even length.
std::string chunk(const std::string &id, uint32_t size) {
    std::string c = id;
    put32(c, size);
    c.append(size + (size & 1u), '\0');
    return c;
}

// What a test allows beyond a wait's own bound: a guard against a hang, not a speed figure.
constexpr double kWaveHangGuardSeconds = 5.0;

TEST(WaveLength, FromTheHeader) {
    std::string list = "LIST";
    put32(list, 3);
    list += "abc";
    list.push_back('\0');  // an odd chunk is padded to an even length
    struct Case { const char *name; std::string bytes; std::optional<double> seconds; } cases[] = {
        {"one second, 22.05 kHz mono 16 bit", wave(22050, 1, 16, 44100), 1.0},
        {"half a second, 8 kHz mono 8 bit", wave(8000, 1, 8, 4000), 0.5},
        {"stereo", wave(11025, 2, 16, 44100), 1.0},
        {"a list chunk before the data", wave(22050, 1, 16, 22050, list), 0.5},
        {"data cut short by the end of the file", wave(22050, 1, 16, 22050, {}, 44100), 0.5},
        {"no data chunk", wave(22050, 1, 16, 0).substr(0, 36), std::nullopt},
        {"no byte rate", wave(0, 1, 16, 100), std::nullopt},
        {"not a RIFF file", std::string("RIFX") + wave(22050, 1, 16, 10).substr(4), std::nullopt},
        {"text", "hello, this is not a sound", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto got = waveLengthSeconds(c.bytes);
        ASSERT_EQ(got.has_value(), c.seconds.has_value()) << c.name;
        if (got) { EXPECT_DOUBLE_EQ(*got, *c.seconds) << c.name; }
    }
}

// The player reads a file's beginning only; the data beyond it counts all the same, up to the
// end of the file.
TEST(WaveLength, FromTheBeginningOfALongerFile) {
    const std::string tenSeconds = wave(22050, 1, 16, 441000);
    const std::string head = tenSeconds.substr(0, 1 << 16);
    struct Case { const char *name; std::uint64_t fileSize; double seconds; } cases[] = {
        {"the whole file", tenSeconds.size(), 10.0},
        {"a file cut short after five seconds", 44 + 220500, 5.0},
        {"a size short of the bytes read", 100, (65536.0 - 44) / 44100},
    };
    for (const auto &c : cases) {
        const auto got = waveLengthSeconds(head, c.fileSize);
        ASSERT_TRUE(got.has_value()) << c.name;
        EXPECT_DOUBLE_EQ(*got, c.seconds) << c.name;
    }

    test::TempFolder folder;
    folder.write("long.wav", tenSeconds);
    folder.write("junk.wav", "RIFF not really a wave file at all");
    std::string error;
    EXPECT_EQ(waveFileLengthSeconds(folder.file("long.wav"), error), std::optional<double>(10.0)) << error;
    EXPECT_EQ(waveFileLengthSeconds(folder.file("junk.wav"), error), std::nullopt);
    EXPECT_EQ(error, "Not a wave file");
    EXPECT_EQ(waveFileLengthSeconds(folder.file("missing.wav"), error), std::nullopt);
    EXPECT_EQ(error, "File not found");
}

// The sound lasts what its bytes hold at the rate its format plays them: a header's byte rate
// below that, or none, stretches nothing, and a format that plays nothing is no wave file. A
// compressed format keeps its own byte rate where that is the higher; MPEG audio, which names
// no sample size, is held to the lowest rate it is coded at.
TEST(WaveLength, NoHeaderStretchesTheSoundPastWhatItsBytesHold) {
    const std::string oneSecond = wave(8000, 1, 16, 16000);
    std::string adpcm = patched(wave(8000, 1, 4, 4055), kFormatTagAt, 0x11, 2);
    adpcm = patched(patched(adpcm, kByteRateAt, 4055), kBlockAlignAt, 256, 2);
    // MPEG layer 3 names no sample size: 16 kbit/s as its header says, 2000 bytes of it.
    std::string mp3 = patched(patched(wave(22050, 1, 0, 2000), kFormatTagAt, 0x55, 2), kByteRateAt, 2000);
    mp3 = patched(mp3, kBlockAlignAt, 1, 2);
    struct Case { const char *name; std::string bytes; std::optional<double> seconds; } cases[] = {
        {"a byte rate of 1 at 8 kHz, 8-bit mono", patched(wave(8000, 1, 8, 8000), kByteRateAt, 1), 1.0},
        {"a byte rate of 1 at 22.05 kHz, 16-bit stereo", patched(wave(22050, 2, 16, 88200), kByteRateAt, 1), 1.0},
        {"no byte rate at 8 kHz, 16-bit mono", patched(oneSecond, kByteRateAt, 0), 1.0},
        {"a byte rate above its format", patched(oneSecond, kByteRateAt, 32000), 0.5},
        {"12-bit samples in two bytes at a byte rate of 1",
         patched(patched(wave(8000, 1, 12, 16000), kByteRateAt, 1), kBlockAlignAt, 2, 2), 1.0},
        {"4-bit ADPCM at its own byte rate", adpcm, 1.0},
        {"4-bit ADPCM at a byte rate of 1", patched(adpcm, kByteRateAt, 1), 4055.0 / 4000},
        {"MPEG layer 3 at its own byte rate", mp3, 1.0},
        {"MPEG layer 3 at a byte rate of 1, held to 8 kbit/s", patched(mp3, kByteRateAt, 1), 2.0},
        {"no channels", patched(oneSecond, kChannelsAt, 0, 2), std::nullopt},
        {"no samples a second", patched(oneSecond, kSampleRateAt, 0), std::nullopt},
        {"a data size never filled in runs to the end of the file", wave(8000, 1, 16, 16000, {}, 0), 1.0},
        {"a data chunk claiming 4 GB in a file of one second", wave(8000, 1, 16, 16000, {}, 0xFFFFFFFEu), 1.0},
    };
    for (const auto &c : cases) {
        const auto got = waveLengthSeconds(c.bytes);
        ASSERT_EQ(got.has_value(), c.seconds.has_value()) << c.name;
        if (got) { EXPECT_DOUBLE_EQ(*got, *c.seconds) << c.name; }
    }
}

// The chunks before the data are walked one by one, read from the file by seeking past them
// however large they are; a walk that meets the end of the file, or more chunks than a wave
// file holds, finds no sound. The bytes in memory and the file on disk give the same answer.
TEST(WaveLength, ChunksBeforeTheDataAreWalkedWhateverTheirSize) {
    std::string thousand, tooMany;
    for (int i = 0; i < 1000; ++i) thousand += chunk("junk", 2);
    for (int i = 0; i < 2000; ++i) tooMany += chunk("junk", 0);
    std::string endless = "junk";
    put32(endless, 0xFFFFFFF0u);
    const std::string bigChunk = wave(8000, 1, 16, 16000, chunk("LIST", 100000));
    struct Case { const char *name; std::string bytes; std::optional<double> seconds; } cases[] = {
        {"100 KB of chunks before the data", bigChunk, 1.0},
        {"an odd chunk of 64 KB and a byte, padded", wave(8000, 1, 16, 16000, chunk("junk", 65537)), 1.0},
        {"a thousand small chunks", wave(8000, 1, 16, 16000, thousand), 1.0},
        {"more small chunks than a wave file holds", wave(8000, 1, 16, 16000, tooMany), std::nullopt},
        {"a chunk claiming more than the file holds", wave(8000, 1, 16, 16000, endless), std::nullopt},
        {"a file cut short in its format chunk", wave(8000, 1, 16, 16000).substr(0, 30), std::nullopt},
        {"a file cut short in a chunk before the data", bigChunk.substr(0, 36 + 8 + 5000), std::nullopt},
    };
    test::TempFolder folder;
    for (const auto &c : cases) {
        const auto inMemory = waveLengthSeconds(c.bytes);
        folder.write("case.wav", c.bytes);
        std::string error;
        const auto onDisk = waveFileLengthSeconds(folder.file("case.wav"), error);
        ASSERT_EQ(inMemory.has_value(), c.seconds.has_value()) << c.name;
        ASSERT_EQ(onDisk.has_value(), c.seconds.has_value()) << c.name << ": " << error;
        if (c.seconds) {
            EXPECT_DOUBLE_EQ(*inMemory, *c.seconds) << c.name;
            EXPECT_DOUBLE_EQ(*onDisk, *c.seconds) << c.name;
        } else {
            EXPECT_EQ(error, "Not a wave file") << c.name;
        }
    }
}

TEST(WavePlayer, FilesThatCannotBePlayed) {
    test::TempFolder folder;
    folder.write("junk.wav", "RIFF not really a wave file at all");
    QtWavePlayer player;
    std::string error;
    EXPECT_EQ(player.playWave(folder.file("missing.wav"), error), PlayOutcome::Unplayable);
    EXPECT_EQ(error, "File not found");
    EXPECT_EQ(player.playWave(folder.file("junk.wav"), error), PlayOutcome::Unplayable);
    EXPECT_EQ(error, "Not a wave file");
}

// A private PulseAudio server whose only sink is a null sink, started and stopped by the test.
class PrivatePulse {
public:
    PrivatePulse() {
        const QString exe = QStandardPaths::findExecutable("pulseaudio");
        if (exe.isEmpty() || !runtime_.isValid()) return;
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        socket_ = runtime_.filePath("pulse-native");
        server_.setProgram(exe);
        server_.setArguments({"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                              "--log-target=stderr",
                              "--load=module-native-protocol-unix socket=" + socket_ +
                                  " auth-anonymous=1",
                              "--load=module-null-sink sink_name=testsink"});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        env.insert("HOME", runtime_.path());
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start();
        if (!server_.waitForStarted(5000)) return;
        for (int i = 0; i < 100 && !QFile::exists(socket_); ++i) QThread::msleep(50);
        if (!QFile::exists(socket_)) return;
        QThread::msleep(200);  // the native protocol accepts once its modules are loaded
        qputenv("PULSE_SERVER", ("unix:" + socket_).toLocal8Bit());
        running_ = true;
    }
    ~PrivatePulse() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(3000)) {
                server_.kill();
                server_.waitForFinished(3000);
            }
        }
    }
    bool running() const { return running_; }

private:
    QTemporaryDir runtime_;
    QString socket_;
    QProcess server_;
    bool running_ = false;
};

TEST(WavePlayer, PlaysAVoiceSampleToItsEndIntoANullSink) {
    PrivatePulse pulse;
    if (!pulse.running()) GTEST_SKIP() << "pulseaudio is not installed";
    ASSERT_FALSE(QMediaDevices::audioOutputs().isEmpty()) << "the null sink is an output";

    const std::string sample = test::shippedDataFolder() + "/PI8085.WAV";
    QFile f(QString::fromStdString(sample));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto length = waveLengthSeconds(f.readAll().toStdString());
    ASSERT_TRUE(length.has_value());

    // Timed from when the sound began, as the player's own bound is: the opening before it
    // takes what a busy machine gives it.
    QElapsedTimer sinceBegan;
    int began = 0;
    QtWavePlayer player([&] {
        ++began;
        sinceBegan.start();
    });
    std::string error;
    EXPECT_EQ(player.playWave(sample, error), PlayOutcome::Played) << error;
    ASSERT_EQ(began, 1) << "the sound began once";
    const double waited = sinceBegan.elapsed() / 1000.0;
    std::printf("sample of %.2f s ended %.2f s after it began\n", *length, waited);
    EXPECT_GE(waited, *length - 0.1) << "returns after the sound has ended";
    // The sound ends by itself here; that the player's own bound ends a sound that does not is
    // the stand-in player's test. Beyond the bound the test allows time only as a guard
    // against a hang.
    EXPECT_LE(waited, *length + 1.0 + kWaveHangGuardSeconds) << "the wait ended";
}

// A wave whose chunks before the data are far larger than a header plays to its end.
TEST(WavePlayer, AWaveWithLargeChunksBeforeItsDataPlays) {
    PrivatePulse pulse;
    if (!pulse.running()) GTEST_SKIP() << "pulseaudio is not installed";
    ASSERT_FALSE(QMediaDevices::audioOutputs().isEmpty()) << "the null sink is an output";
    test::TempFolder folder;
    folder.write("chunks.wav", wave(8000, 1, 16, 4800, chunk("LIST", 100000)));
    int began = 0;
    QtWavePlayer player([&] { ++began; });
    std::string error;
    EXPECT_EQ(player.playWave(folder.file("chunks.wav"), error), PlayOutcome::Played) << error;
    EXPECT_EQ(began, 1) << "the sound began";
}

// The wave player's wait, driven through a stand-in player whose opening and end the test
// times: the sound's bound of its length plus one second counts from the moment the sound
// begins, whatever the opening took, and ends a sound that never reports its end.
class SoundWaitTest : public ::testing::Test {
protected:
    test::TimedPlayer player;
    int began = 0;
    QElapsedTimer sinceBegan;
    qint64 returnedAfterBeganMs = -1;

    SoundWait wait(double lengthSeconds, int openingLimitMs) {
        const SoundWait w = waitForSound(player, QUrl::fromLocalFile("/sample.wav"), lengthSeconds, openingLimitMs, [&] {
            ++began;
            sinceBegan.start();
        });
        if (sinceBegan.isValid()) returnedAfterBeganMs = sinceBegan.elapsed();
        return w;
    }
};

// A sample whose file takes longer to open than its length plus one second still plays to its
// end: the opening is not counted against the sound.
TEST_F(SoundWaitTest, ASampleThatOpensSlowlyPlaysToItsEnd) {
    player.openingMs = 2000;
    player.playsMs = 500;
    const SoundWait w = wait(0.5, 5000);
    EXPECT_TRUE(w.failure.isEmpty()) << w.failure.toStdString();
    EXPECT_EQ(began, 1);
    ASSERT_TRUE(player.loadedAtMs.has_value()) << "the wait ended before the sample had opened";
    ASSERT_TRUE(w.ended) << "the sample was cut " << *player.stoppedAtMs - *player.loadedAtMs
                         << " ms after it opened";
    ASSERT_TRUE(player.endedAtMs && player.stoppedAtMs);
    EXPECT_GE(*player.stoppedAtMs, *player.endedAtMs) << "stopped only after its end";
    std::string error;
    EXPECT_EQ(playOutcome(w, error), PlayOutcome::Played);
}

// A sound that never reports its end is ended by the player's own bound, its length plus one
// second after it began: not before, and not by the far later limit on its opening (a minute
// here), which the upper bound, a generous guard on a loaded machine, tells apart.
TEST_F(SoundWaitTest, APlayersBoundEndsASoundThatNeverReportsItsEnd) {
    player.openingMs = 300;
    player.playsMs = std::nullopt;
    const SoundWait w = wait(0.5, 60000);
    EXPECT_TRUE(w.failure.isEmpty()) << w.failure.toStdString();
    EXPECT_EQ(began, 1);
    EXPECT_FALSE(w.ended);
    std::printf("a sound of 0.5 s that never ended was stopped %lld ms after it began\n",
                static_cast<long long>(returnedAfterBeganMs));
    EXPECT_GE(returnedAfterBeganMs, 1500) << "the bound is the length plus one second";
    EXPECT_LT(returnedAfterBeganMs, 1500 + 20000) << "the player's bound, not the opening's, ended the wait";
    ASSERT_TRUE(player.stoppedAtMs.has_value()) << "the player is stopped at the bound";
    std::string error;
    EXPECT_EQ(playOutcome(w, error), PlayOutcome::Played);
}

// A sound that never begins ends the wait at the opening's limit, and the user, who heard
// nothing, is told so: "Device timeout". A player's error is said as the player says it.
TEST_F(SoundWaitTest, ASoundThatNeverBeginsIsADeviceTimeout) {
    player.openingMs = std::nullopt;
    const SoundWait w = wait(0.2, 300);
    EXPECT_EQ(began, 0);
    EXPECT_FALSE(w.ended);
    EXPECT_TRUE(player.stoppedAtMs.has_value());
    std::string error;
    EXPECT_EQ(playOutcome(w, error), PlayOutcome::Unplayable);
    EXPECT_EQ(error, "Device timeout");

    SoundWait failed;
    failed.failure = "Could not open file";
    EXPECT_EQ(playOutcome(failed, error), PlayOutcome::Unplayable);
    EXPECT_EQ(error, "Could not open file");
    // A player that plays to the end without ever saying it had loaded the sound played it.
    SoundWait endedUnannounced;
    endedUnannounced.ended = true;
    EXPECT_EQ(playOutcome(endedUnannounced, error), PlayOutcome::Played);
}

// A wait on a sound that begins at once and never reports its end, its bounds timed by a timer
// whose time runs on to the bound as soon as the sound has begun, since nothing else happens
// then: the wait of a sound of days ends at once, when it ends at all.
struct ManualWait {
    SoundWait wait;
    std::vector<int> started;  // the bounds the wait started, in order
    qint64 endedAtMs = -1;     // the timer's time when the wait ended
};

ManualWait waitOnManualTime(double lengthSeconds) {
    test::TimedPlayer player;
    player.openingMs = 0;
    player.playsMs = std::nullopt;
    test::ManualTimer limit;
    QTimer guard;  // against a hang only: a bound that runs ends the wait at once
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &player, [&] { player.fail("no bound ended the wait"); });
    guard.start(20000);
    const SoundWait w = waitForSound(player, limit, QUrl::fromLocalFile("/sample.wav"), lengthSeconds, 5000, [&] {
        QTimer::singleShot(0, &limit, [&] {
            if (!limit.runOut()) player.fail("the sound's bound is not running");
        });
    });
    return {w, limit.started, limit.nowMs};
}

// The bound is the length plus one second to the millisecond, and one that a timer cannot hold
// is held at the longest a timer waits, the opening's bound on top of it likewise: no length
// turns it into a negative interval that never runs.
TEST(SoundWaitBound, NoLengthOverflowsTheBound) {
    constexpr int kLongest = std::numeric_limits<int>::max();
    struct Case { const char *name; double seconds; int soundMs; int openingMs; } cases[] = {
        {"half a second", 0.5, 1500, 6500},
        {"just under the longest a timer waits", 2147482.0, 2147483000, kLongest},
        {"just over it", 2147483.0, kLongest, kLongest},
        {"a hundred years", 3.2e9, kLongest, kLongest},
        {"beyond any int", 1e300, kLongest, kLongest},
        {"infinite", std::numeric_limits<double>::infinity(), kLongest, kLongest},
        {"no length", 0.0, 1000, 6000},
        {"below zero", -5.0, 1000, 6000},
        {"not a number", std::nan(""), 1000, 6000},
    };
    for (const auto &c : cases) {
        const ManualWait w = waitOnManualTime(c.seconds);
        EXPECT_TRUE(w.wait.failure.isEmpty()) << c.name << ": " << w.wait.failure.toStdString();
        EXPECT_TRUE(w.wait.began) << c.name;
        EXPECT_FALSE(w.wait.ended) << c.name;
        EXPECT_EQ(w.started, (std::vector<int>{c.openingMs, c.soundMs})) << c.name;
        EXPECT_EQ(w.endedAtMs, c.soundMs) << c.name << ": the sound's bound ended the wait";
    }
}

// A wave file whose header claims any length, played by a player that never reports the end,
// ends its wait at the length its bytes hold at its format plus one second; a length past
// what a timer can wait ends at the longest it waits.
TEST(SoundWaitBound, AWaveWhoseHeaderClaimsAnyLengthEndsItsWait) {
    constexpr int kLongest = std::numeric_limits<int>::max();
    struct Case { const char *name; std::string bytes; int boundMs; } cases[] = {
        {"8 KB at a byte rate of 1", patched(wave(8000, 1, 8, 8000), kByteRateAt, 1), 2000},
        {"2.2 MB at a byte rate of 1", patched(wave(8000, 1, 16, 2200000), kByteRateAt, 1), 138500},
        {"a data chunk claiming 4 GB in a file of one second", wave(8000, 1, 16, 16000, {}, 0xFFFFFFFEu), 2000},
        {"a byte rate far above its format", patched(wave(8000, 1, 16, 16000), kByteRateAt, 0xFFFFFFFFu), 1000},
        {"a data size never filled in", wave(8000, 1, 16, 16000, {}, 0), 2000},
        {"2.2 MB at one sample a second", wave(1, 1, 8, 2200000), kLongest},
    };
    test::TempFolder folder;
    for (const auto &c : cases) {
        folder.write("claim.wav", c.bytes);
        std::string error;
        const auto length = waveFileLengthSeconds(folder.file("claim.wav"), error);
        ASSERT_TRUE(length.has_value()) << c.name << ": " << error;
        const ManualWait w = waitOnManualTime(*length);
        EXPECT_TRUE(w.wait.failure.isEmpty()) << c.name << ": " << w.wait.failure.toStdString();
        EXPECT_TRUE(w.wait.began) << c.name;
        EXPECT_EQ(w.endedAtMs, c.boundMs) << c.name;
    }
}

// Runs after the null-sink test: the sound outputs a process has seen stay listed, so in one
// process with both this one skips (ctest runs each test in a process of its own).
TEST(WavePlayer, WithoutASoundOutputNothingPlaysAndNothingHangs) {
    // No server at all: an address where nothing listens.
    QTemporaryDir nowhere;
    qputenv("PULSE_SERVER", ("unix:" + nowhere.filePath("none")).toLocal8Bit());
    if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "this machine has a sound output";
    const std::string sample = test::shippedDataFolder() + "/PI8085.WAV";
    int began = 0;
    QtWavePlayer player([&] { ++began; });
    std::string error;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(player.playWave(sample, error), PlayOutcome::NoAudioOutput);
    EXPECT_EQ(began, 0);
    EXPECT_LT(t.elapsed() / 1000.0, kWaveHangGuardSeconds);
}

}  // namespace
