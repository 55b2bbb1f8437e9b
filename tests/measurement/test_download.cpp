// The LD824 download: the file-number frame and its checks, and (SerialLink*, on the real
// clock against the fake meter) the command script over both passes, the roundings of both
// windows, the truncation question, an empty memory, a failed connection, Stop, a bad reply
// that a retry mends and a meter lost in the middle of the download.

#include <gtest/gtest.h>

#include <filesystem>

#include "MeasurementRig.h"
#include "core/Formats.h"
#include "platform/SystemClock.h"
#include "support/FakeMeter.h"

namespace calyx {
namespace {

using test::FakeMeter;
using test::Ld824;
using test::MeasurementRig;
using test::MeterReply;
using test::TempFolder;
using M = MeasurementMode;

// Exercises the meter download at two depths: the file-number frame by itself with recorded
// message boxes, and whole downloads through the measurement model or DownloadAllData against a
// fake meter that sits behind a COM7 link in a temporary folder. A test builds a rig, may change
// the meter's responder, starts a download for a range, and then reads three places: the messages
// shown, the grid with the download state, and the commands the meter counted. Callbacks that run
// while the download processes events let a test press Stop or close the window midway. Command
// counts include files before the range, since those are addressed too.
TEST(DownloadFrame, FileNumbersAreCheckedBeforeADownloadStarts) {
    // A null message marks a range that is accepted. The limit is inclusive: 1 to 10 is ten files
    // and passes, 1 to 11 is eleven and is refused. 70000 to 70010 is also eleven, with numbers
    // above the 16-bit range, and must get the same limit message instead of an overflow. A blank
    // start counts as a number below one.
    struct Case { const char *start, *end; const char *message; bool bothEmptied; } cases[] = {
        {"0", "3", "The start file number must be at least one.", false},
        {"", "3", "The start file number must be at least one.", false},
        {"5", "4", "The start file number must be less than the end file number.", true},
        {"1", "11", "You have asked for more than 10 files to be downloaded. The limit is 10.", true},
        {"70000", "70010", "You have asked for more than 10 files to be downloaded. The limit is 10.", true},
        {"4", "4", nullptr, false},
        {"1", "10", nullptr, false},
        {"2.5", "3.5", nullptr, false},  // 2 and 4: halves to even
    };
    for (const auto &k : cases) {
        test::TestServices ui;
        DownloadPanel panel(ui.messages, GridWindow::Measurement);
        // With no numbers entered, the first click opens the frame and puts the focus in the start
        // box. A later click returns Run once the numbers have been accepted.
        EXPECT_EQ(panel.downloadClick(), DownloadPanel::Click::FileNumbersAsked);
        EXPECT_TRUE(panel.frameVisible);
        EXPECT_EQ(panel.focus, (FocusRequest{"DatFile", 0}));
        // Typing and leaving the box are separate steps, taken in the order a user causes them.
        // The rounded number is in the state by the time the box has lost the focus, as the 2.5
        // case further down checks.
        panel.datFileChanged(0, k.start);
        panel.datFileLostFocus(0);
        panel.datFileChanged(1, k.end);
        panel.datFileLostFocus(1);
        const bool passed = panel.startDownloadClick();
        EXPECT_EQ(passed, k.message == nullptr) << k.start << "-" << k.end;
        if (k.message) {
            ASSERT_EQ(ui.messages.shown.size(), 1u);
            EXPECT_EQ(ui.messages.shown[0].text, k.message);
            EXPECT_EQ(ui.messages.shown[0].title, "File Number Error");
            EXPECT_EQ(ui.messages.shown[0].icon, MsgIcon::Critical);
            EXPECT_EQ(panel.DatFile[0], "");
            // The end box keeps its text when the start number alone is at fault, so 0 to 3 leaves
            // the 3 in place. When the pair is at fault, as in 5 to 4, both boxes are emptied.
            EXPECT_EQ(panel.DatFile[1].empty(), k.bothEmptied || std::string(k.end).empty());
            EXPECT_TRUE(panel.frameVisible);
            EXPECT_EQ(panel.focus, (FocusRequest{"DatFile", 0}));
        } else {
            EXPECT_FALSE(panel.frameVisible);
            EXPECT_EQ(panel.downloadClick(), DownloadPanel::Click::Run);
        }
    }
    // A second panel, without a full range, for the paths the table does not reach: a half-entered
    // range, the filter on typed text, moving between the boxes, and abort.
    test::TestServices ui;
    DownloadPanel panel(ui.messages, GridWindow::Measurement);
    panel.datFileChanged(0, "2.5");
    panel.datFileLostFocus(0);
    EXPECT_EQ(panel.state.StartFileNumber, 2);
    // Start is 2 and the end has not been entered, so the click neither asks for the numbers again
    // nor runs the download.
    EXPECT_EQ(panel.downloadClick(), DownloadPanel::Click::Nothing) << "no last file yet";
    EXPECT_EQ(panel.datFileChanged(1, "7x"), "7");
    EXPECT_EQ(DownloadPanel(ui.messages, GridWindow::Equalization).datFileChanged(1, " 7x"), "7");
    panel.datFileEnter(0);
    EXPECT_EQ(panel.focus, (FocusRequest{"DatFile", 1}));
    panel.datFileEnter(1);
    EXPECT_EQ(panel.focus, (FocusRequest{"CmdFile", 0}));
    panel.datFileKeyDown(1, 36);  // Home
    EXPECT_EQ(panel.focus, (FocusRequest{"DatFile", 0}));
    // Abort has something to clear here: the start number is still 2 from above.
    panel.abortClick();
    EXPECT_EQ(panel.state.StartFileNumber, 0);
    EXPECT_EQ(panel.state.EndFileNumber, 0);
    EXPECT_FALSE(panel.frameVisible);
}

// The reply carries 33 levels, bands 11 to 43, so index j is band 11 + j. Bands 22 to 39 fill
// slots 1 to 18, which makes the slot the band number less 21: index 11 is band 22 and lands in
// slot 1.
TEST(DownloadReply, SpectrumColumnsAreRoundedAndLimited) {
    std::vector<double> levels(33, 0.0);
    for (int j = 0; j < 33; ++j) levels[static_cast<std::size_t>(j)] = 11 + j;  // band number as level
    levels[11] = 64.5;   // band 22
    levels[12] = 104.6;  // band 23
    levels[13] = 65.5;   // band 24
    const std::string reply = Ld824::spectrumReply(levels);
    DownloadSpectrum whole, tenth;
    readSpectrumReply(reply, whole, LevelRounding::WholeDecibel);
    readSpectrumReply(reply, tenth, LevelRounding::Tenth);
    // 64.5 lies halfway and goes to the even 64, while 65.5 goes up to 66. The limit of 99 holds
    // in both roundings, so 104.6 becomes 99 even where tenths are kept.
    EXPECT_EQ(whole(1), 64.0f);
    EXPECT_FLOAT_EQ(tenth(1), 64.5f);
    EXPECT_EQ(whole(2), 99.0f);
    EXPECT_EQ(tenth(2), 99.0f);
    EXPECT_EQ(whole(3), 66.0f);
    EXPECT_EQ(whole(18), 39.0f) << "band 39 is slot 18; bands 11-21 and 40-43 are dropped";
    DownloadSpectrum shortReply;
    // A value is planted in the last slot so that the 0 expected below proves the slot was
    // overwritten, not merely left at its initial value.
    shortReply(18) = 5.0f;
    // The cut leaves thirteen pieces of six characters, which reaches band 23. Slot 2 is therefore
    // still filled and the slots after it have no data.
    readSpectrumReply(reply.substr(0, 6 * 13), shortReply, LevelRounding::WholeDecibel);
    EXPECT_EQ(shortReply(2), 99.0f);
    EXPECT_EQ(shortReply(18), 0.0f) << "a short reply stores 0";
}

// A measurement window's model whose COM7 is a fake LD824 holding `files` stored files.
struct MeterRig : MeasurementRig {
    // With wakes false the meter does not answer the connection attempt, which the
    // failed-connection test relies on.
    explicit MeterRig(int files, M mode = M::OfficeSource, bool wakes = true)
        : MeasurementRig(mode), meter(wakes) {
        // The link must carry the same number as the PortNumber default, 7, and lie in the program
        // folder, because that is where the port factory looks for COM7.
        meter.linkAsPort(folder.path(), 7);
        program.services.clock = &clock;
        // A question that a test did not script is answered with Cancel.
        ui.messages.defaultAnswer = MsgAnswer::Cancel;
        for (int n = 1; n <= files; ++n) {
            std::vector<double> bands;
            // The level depends on both file and slot, so a value in the grid tells where it came
            // from: file 3, slot 1 is 40.5 + 3 + 1 = 44.5. Each level ends in a half, which makes
            // the whole-dB rounding visible.
            for (int s = 1; s <= 18; ++s) bands.push_back(40.5 + n + s);  // halves: to even
            instrument.files.push_back(Ld824::spectrum(bands, 120.0));
        }
        meter.setResponder(instrument.responder());
    }
    // Declared before the meter so that it is destroyed after it, since the meter holds a
    // responder made from this object. Tests that change r31 or m4 after construction count on
    // that responder seeing the new values.
    Ld824 instrument;
    FakeMeter meter;
    SystemClock clock;
};

TEST(SerialLinkDownload, FilesThreeToFiveOfSevenBecomeTestsOneToThree) {
    MeterRig rig(7);
    // The range starts above 1 to separate file numbers from test numbers: file 3 has to land in
    // test 1 and file 5 in test 3.
    rig.download("3", "5");
    const TuneAvgModel &m = *rig.model;
    EXPECT_TRUE(rig.ui.messages.shown.empty());
    EXPECT_EQ(m.download.state.DownloadCount, 3);
    EXPECT_EQ(m.grid.TestCount, 3);
    // File 3 band slot s holds 43.5 + s: whole dB with halves to even.
    EXPECT_EQ(m.grid.Test1(1), "44.0");   // 44.5 -> 44
    EXPECT_EQ(m.grid.Test1(2), "46.0");   // 45.5 -> 46
    EXPECT_EQ(m.grid.Test1(MeasurementGrid::TestCellIndex(3, 1)), "46.0");  // file 5: 46.5 -> 46
    EXPECT_FALSE(m.grid.columnVisible(4));
    EXPECT_EQ(m.grid.LabNote, "Download complete. You may edit the data, or press Done.");
    EXPECT_EQ(m.grid.DatAvg, formatNumber(m.grid.averageLevel(), "#0"));
    EXPECT_TRUE(m.CmdStore.visible);
    EXPECT_TRUE(m.CmdDone.enabled);
    EXPECT_EQ(m.focus, (FocusRequest{"CmdDone", 0}));
    // A completed download sets the start back to 0 but leaves the end number. A start that is
    // still set therefore goes with a download that failed, as other tests here check.
    EXPECT_EQ(m.download.state.StartFileNumber, 0);
    EXPECT_EQ(m.download.state.EndFileNumber, 5);
    EXPECT_EQ(m.download.buttonCaption, "LD824");
    EXPECT_FALSE(m.downloadRunning());
    // Both passes address files 1 to 5 and nothing beyond.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(rig.meter.count("F" + std::to_string(n) + ",6"), 2) << n;
    EXPECT_EQ(rig.meter.count("F6,6"), 0);
    // Sent once for each file addressed, so five times although three files are kept: files 1 and
    // 2 are walked through to reach file 3.
    EXPECT_EQ(rig.meter.count("&F101"), 5);
    EXPECT_EQ(rig.meter.count("&F102"), 5);
    EXPECT_EQ(rig.meter.count("R173"), 5);
    // 11 and 43 are the first and last band of a spectrum reply. They are sent once for the
    // download, not again for each file.
    EXPECT_EQ(rig.meter.count("R174,11"), 1);
    EXPECT_EQ(rig.meter.count("R174,43"), 1);
    EXPECT_EQ(rig.meter.count("&F103"), 0);
    EXPECT_EQ(rig.meter.badFrames(), 0);
    const auto commands = rig.meter.commands();
    // This has to be an ASSERT: the iterator range below reads five entries and would run past the
    // end of a shorter list.
    ASSERT_GE(commands.size(), 5u);
    EXPECT_EQ((std::vector<std::string>(commands.begin(), commands.begin() + 5)),
              (std::vector<std::string>{"R1", "R1", "R89", "R3,1", "R3,4"}));
    EXPECT_GT(rig.eventRuns, 3) << "the window repaints between files";
}

// Calls DownloadAllData directly with the equalization link style, without a model, so the result
// is read from the shared grid before any window formats it. The levels keep their halves where
// the measurement window would round them to whole dB.
TEST(SerialLinkDownload, TheEqualizationWindowKeepsTenths) {
    MeterRig rig(7);
    Services services = rig.program.services;
    MeterLink link(services, LinkStyle::equalization());
    ASSERT_TRUE(link.setUpPort("9600", 7));
    // Records what the download tells its window. The wait cursor and event calls do nothing, so
    // no click can arrive during this run.
    struct Host : DownloadHost {
        void setNote(const std::string &t) override { notes.push_back(t); }
        void setDownloadCaption(const std::string &c) override { captions.push_back(c); }
        void setWaitCursor(bool) override {}
        void processEvents() override {}
        std::vector<std::string> notes, captions;
    } host;
    DownloadState state;
    state.StartFileNumber = 3;
    state.EndFileNumber = 5;
    DownloadGrid data;
    // The return value is false for this complete download, so success is read from DownloadCount
    // and the data.
    EXPECT_FALSE(DownloadAllData(link, *services.messages, host, state, data, GridWindow::Equalization, 7));
    EXPECT_EQ(state.DownloadCount, 3);
    EXPECT_FLOAT_EQ(data(1)(1), 44.5f);
    // Test 3 is file 5, and its last slot holds 40.5 + 5 + 18 = 63.5.
    EXPECT_FLOAT_EQ(data(3)(18), 63.5f);
    EXPECT_EQ(host.captions, (std::vector<std::string>{"Stop", "LD824"}));
    EXPECT_EQ(host.notes.back(), "Downloading File 5.");
    // The port was opened by setUpPort above, and the download closes it before returning.
    EXPECT_FALSE(link.portOpen());
}

TEST(SerialLinkDownload, AnEndBeyondTheMemoryAsksToTruncate) {
    // 3 to 12 is exactly ten files, so the range passes the frame's limit and the conflict with
    // the eight stored files shows up only after the meter has been asked.
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        MeterRig rig(8);
        rig.open();
        // A typed value that a refused download must leave alone. It also differs in form from
        // downloaded text, which would read 44.0.
        rig.model->grid.Test1(1) = "44";
        rig.ui.messages.answers = {answer};
        rig.download("3", "12");
        ASSERT_EQ(rig.ui.messages.shown.size(), 1u);
        EXPECT_EQ(rig.ui.messages.shown[0].text,
                  "The end file number is higher than the number of files in the LD824.  Truncate to 8 ?");
        EXPECT_EQ(rig.ui.messages.shown[0].title, "File Error");
        EXPECT_EQ(rig.ui.messages.shown[0].buttons, MsgButtons::YesNo);
        const TuneAvgModel &m = *rig.model;
        if (answer == MsgAnswer::No) {
            EXPECT_EQ(m.grid.TestCount, 1);
            EXPECT_EQ(m.grid.Test1(1), "44");
            EXPECT_EQ(m.download.state.StartFileNumber, 3) << "a failed download keeps the range";
            // Answering No ends the download before a spectrum has been requested, not just before
            // the grid is filled.
            EXPECT_EQ(rig.meter.count("R173"), 0);
        } else {
            // Truncated to 8, the range 3 to 8 gives six tests. Test 6 is file 8, whose slot 18
            // holds 66.5 and rounds to the even 66.
            EXPECT_EQ(m.grid.TestCount, 6);
            EXPECT_EQ(m.download.state.EndFileNumber, 8);
            EXPECT_EQ(m.grid.Test1(MeasurementGrid::TestCellIndex(6, 18)), formatNumber(roundHalfEven(40.5 + 8 + 18, 0), "##.0"));
        }
    }
}

TEST(SerialLinkDownload, AnEmptyMemoryOrAStartBeyondItDownloadsNothing) {
    // r31 and m4 are replies the fake instrument is set to give. The two Data Error rows hold
    // three stored files and a valid range, so their refusal must come from those replies and not
    // from the file count. The last row starts at 4 with three files stored.
    struct Case { int files; const char *r31, *m4, *start, *end, *text, *title; } cases[] = {
        {0, "0S", " ", "1", "2", "There are no data files available to download.", "Empty Memory"},
        {3, "0P", "p", "1", "2", "There are no data available to download.", "Data Error"},
        {3, "0R", "p", "1", "2", "There are no data available to download.", "Data Error"},
        {3, "0S", " ", "4", "5", "The start file number is higher than the number of files in the LD824.", "File Error"},
    };
    for (const auto &k : cases) {
        MeterRig rig(k.files);
        rig.instrument.r31 = k.r31;
        rig.instrument.m4 = k.m4;
        rig.open();
        rig.model->grid.Test1(1) = "44";
        rig.download(k.start, k.end);
        ASSERT_EQ(rig.ui.messages.shown.size(), 1u) << k.text;
        EXPECT_EQ(rig.ui.messages.shown[0].text, k.text);
        EXPECT_EQ(rig.ui.messages.shown[0].title, k.title);
        EXPECT_EQ(rig.model->grid.Test1(1), "44");
        EXPECT_EQ(rig.model->grid.LabNote, "Enter test source data manually or download them.")
            << "the note before the click comes back";
        // Not even the first file was addressed: the refusal comes before the walk through the
        // memory.
        EXPECT_EQ(rig.meter.count("F1,6"), 0);
        EXPECT_EQ(rig.model->download.buttonCaption, "LD824");
    }
}

TEST(SerialLinkDownload, StopEndsTheDownloadWithTheFilesFetched) {
    MeterRig rig(7);
    rig.open();
    // Runs while the download processes events. The button that starts a download also stops one,
    // so a click during the run is a stop request.
    rig.onEvents = [&] {
        if (rig.model->grid.LabNote == "Downloading File 4.") rig.model->CmdDownload_Click();
    };
    rig.download("3", "7");
    const TuneAvgModel &m = *rig.model;
    // The click comes while file 4 is announced, and that file is still finished before the loop
    // ends. The grid therefore gets files 3 and 4 as tests 1 and 2.
    EXPECT_EQ(m.grid.TestCount, 2) << "files 3 and 4 were fetched";
    EXPECT_EQ(m.download.state.DownloadCount, 2);
    // Files 1 to 4 were read, including the two before the range.
    EXPECT_EQ(rig.meter.count("R173"), 4);
    // The request is cleared when the download ends, so it cannot stop the next one.
    EXPECT_FALSE(m.download.state.StopDownload);
    EXPECT_EQ(m.grid.LabNote, "Download complete. You may edit the data, or press Done.");

    // Stopped before the first file: nothing fetched is no download.
    MeterRig early(7);
    early.open();
    early.model->grid.Test1(1) = "44";
    // The caption changes to Stop before the first file is addressed, which makes it the earliest
    // moment to click.
    early.onEvents = [&] {
        if (early.model->download.buttonCaption == "Stop") early.model->CmdDownload_Click();
    };
    early.download("1", "2");
    EXPECT_EQ(early.model->grid.Test1(1), "44");
    EXPECT_EQ(early.meter.count("F1,6"), 0);
    // With nothing fetched the start number is kept, unlike after the stop above that had two
    // files to show.
    EXPECT_EQ(early.model->download.state.StartFileNumber, 1);
}

TEST(SerialLinkDownload, ACloseDuringTheDownloadStopsItAndWaitsForItsEnd) {
    MeterRig rig(7);
    rig.open();
    // Starts as true so that the false expected below proves the callback ran and the close was
    // refused.
    bool closeAnswered = true;
    rig.onEvents = [&] {
        if (rig.model->grid.LabNote == "Downloading File 1.") closeAnswered = rig.model->QueryUnload();
    };
    rig.download("1", "5");
    EXPECT_FALSE(closeAnswered);
    // The close is remembered, not lost: the flag is still set after the download has ended.
    EXPECT_TRUE(rig.model->closeAfterDownload);
    EXPECT_FALSE(rig.model->downloadRunning());
    // File 1 was in progress when the close came, and no spectrum was requested after it.
    EXPECT_EQ(rig.meter.count("R173"), 1);
}

TEST(SerialLinkDownload, AFailedConnectionLeavesTheGridAlone) {
    MeterRig rig(7, M::NICReceived, false);
    rig.program.services.clock = &rig.ui.clock;  // the meter never wakes: the fake clock runs the 6 s
    rig.open();
    rig.model->grid.Test1(1) = "44";
    rig.download("1", "2");
    ASSERT_EQ(rig.ui.messages.shown.size(), 1u);
    EXPECT_EQ(rig.ui.messages.shown[0].text, "Connection failed. Port COM7 (" + rig.folder.file("COM7") +
                                                 ") may be in error.\nCheck cable connection.\nCheck for batteries or AC power.");
    EXPECT_EQ(rig.ui.messages.shown[0].title, "Communications Error");
    EXPECT_EQ(rig.ui.messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(rig.model->grid.Test1(1), "44");
    EXPECT_FALSE(rig.waitCursor);
    // The meter received no command frame, so the failure was settled before the command script
    // began.
    EXPECT_TRUE(rig.meter.frames().empty());
}

TEST(SerialLinkDownload, ABadReplyThatARetryMendsStillCompletes) {
    MeterRig rig(4);
    // Spoils the second R173 to arrive, which is the request for file 2. Four files and one repeat
    // make the five requests expected below.
    rig.meter.setResponder(test::badOnceAt(rig.instrument.responder(), "R173", 2));
    rig.download("1", "4");
    const TuneAvgModel &m = *rig.model;
    EXPECT_TRUE(rig.ui.messages.shown.empty());
    EXPECT_EQ(rig.meter.count("R173"), 5) << "file 2's spectrum asked twice";
    EXPECT_EQ(m.grid.TestCount, 4);
    EXPECT_EQ(m.grid.Test1(MeasurementGrid::TestCellIndex(2, 1)), "44.0");  // file 2: 43.5 -> 44
    EXPECT_EQ(m.grid.LabNote, "Download complete. You may edit the data, or press Done.");
    EXPECT_EQ(m.download.state.StartFileNumber, 0);
}

// A meter unplugged or fallen silent ends the download at once with one message. The files
// completed before stay as tests, the file in progress and the later ones are not added, the
// tests typed before keep their values where no file replaced them, and the note does not say
// the download is complete.
TEST(SerialLinkDownload, AMeterLostMidDownloadEndsItWithOneMessageAndKeepsWhatArrived) {
    // The end shared by the exchange messages. When the meter is unplugged, the words before it
    // are the line's own description of the failure, so only this ending is compared.
    const std::string exchangeText = " occurred in SMDCmd of Module TuneAvg.";
    // files and spectraAsked differ where the loss comes at the spectrum request itself: the
    // fourth R173 reaches the meter and is counted, but file 4 does not arrive, giving 3 files and
    // 4 requests. A loss at the second R94 comes before file 2's spectrum, so both are 1.
    struct Case {
        const char *what;
        const char *command;  // the arrival at which the meter is lost
        int nth;
        MeterReply lost;
        const char *text;  // the message; null: the line's own description of its failure
        int files;         // files that arrived
        int spectraAsked;  // spectrum requests the meter got
    } cases[] = {
        {"unplugged during file 2 of 4", "R94", 2, MeterReply::unplug(), nullptr, 1, 1},
        {"silent from file 2 of 4 on", "R94", 2, MeterReply::silent(), "Device timeout occurred in SMDCmd of Module TuneAvg.", 1, 1},
        {"unplugged at the last file's spectrum", "R173", 4, MeterReply::unplug(), nullptr, 3, 4},
        {"unplugged before the first file", "R181", 1, MeterReply::unplug(), nullptr, 0, 0},
        {"silent before the first file", "R3,1", 1, MeterReply::silent(), "Device timeout occurred in SMDCmd of Module TuneAvg.", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MeterRig rig(4);
        TuneAvgModel &m = rig.open();
        // Three tests typed before, each band of test t at 60 + t.
        m.grid.TestCount = 3;
        m.grid.ShowTests(3);
        for (int t = 1; t <= 3; ++t)
            for (int s = 1; s <= kGridSlots; ++s) m.grid.Test1(MeasurementGrid::TestCellIndex(t, s)) = std::to_string(60 + t);
        // Saved before the download because a run that delivers nothing must bring this note back.
        const std::string noteBefore = m.grid.LabNote;
        rig.meter.setResponder(test::lostAt(rig.instrument.responder(), c.command, c.nth, c.lost));
        rig.download("1", "4");

        ASSERT_EQ(rig.ui.messages.shown.size(), 1u);
        const auto &box = rig.ui.messages.shown[0];
        if (c.text)
            EXPECT_EQ(box.text, c.text);
        else
            EXPECT_TRUE(box.text.size() > exchangeText.size() &&
                        box.text.compare(box.text.size() - exchangeText.size(), exchangeText.size(), exchangeText) == 0)
                << box.text;
        EXPECT_EQ(box.title, "Communicatons Error");
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(rig.meter.count("R173"), c.spectraAsked) << "nothing asked after the loss";

        // Files 1..files are tests 1..files (file n band slot s: 41.5 + n + s, whole dB).
        for (int t = 1; t <= c.files; ++t)
            EXPECT_EQ(m.grid.Test1(MeasurementGrid::TestCellIndex(t, 1)), formatNumber(roundHalfEven(41.5 + t, 0), "##.0")) << t;
        // Every later test holds what was typed: nothing from a file that did not arrive.
        for (int t = c.files + 1; t <= 3; ++t)
            for (int s = 1; s <= kGridSlots; ++s)
                EXPECT_EQ(m.grid.Test1(MeasurementGrid::TestCellIndex(t, s)), std::to_string(60 + t)) << t << "/" << s;
        // No row delivers more than three files, so the count typed before stands in all of them.
        EXPECT_EQ(m.grid.TestCount, 3) << "no test added for a file that did not arrive";
        EXPECT_FALSE(m.grid.columnVisible(4));
        EXPECT_EQ(m.grid.LabNote.find("Download complete"), std::string::npos) << m.grid.LabNote;
        if (c.files > 0) {
            EXPECT_EQ(m.grid.LabNote, "Download incomplete: the LD824 was lost after " + std::to_string(c.files) +
                                          (c.files == 1 ? " file." : " files.") + " You may edit the data, or press Done.");
            // Files that arrived count even though the download failed, and Done is available so
            // that they can be used.
            EXPECT_EQ(m.download.state.DownloadCount, c.files);
            EXPECT_TRUE(m.CmdDone.enabled);
        } else {
            EXPECT_EQ(m.grid.LabNote, noteBefore) << "a download that delivered nothing changes nothing";
        }
        EXPECT_EQ(m.download.state.StartFileNumber, 1) << "the range stays for another try";
        EXPECT_EQ(m.download.buttonCaption, "LD824");
        EXPECT_FALSE(m.downloadRunning());
        EXPECT_FALSE(rig.waitCursor);
    }
}

// A connection that fails names the device that port 7 opened: the program folder's COM7
// link when there is one, else ttyUSB6 when the system has it, else ttyS6. No device here can
// be a serial port (a dangling link, a plain file, nothing at all): the port number is
// invalid, and the system says why.
TEST(DownloadPortMessages, AFailedConnectionNamesTheDeviceTried) {
    enum class Present { Link, Usb, Neither };
    for (const Present present : {Present::Link, Present::Usb, Present::Neither}) {
        MeasurementRig rig(M::OfficeSource);
        // Stands in for the system's device folder, so the outcome does not depend on the ports of
        // the machine that runs the test.
        TempFolder devices;
        std::string device, reason = "No such file or directory";
        switch (present) {
        case Present::Link:
            devices.write("ttyUSB6", "");  // the link wins over a present ttyUSB6
            // The target is not created, so the link dangles and opening it gives "No such file or
            // directory". The link is still the device named, although ttyUSB6 exists.
            std::filesystem::create_symlink(devices.file("ttyACM0"), rig.folder.file("COM7"));
            device = rig.folder.file("COM7");
            break;
        case Present::Usb:
            devices.write("ttyUSB6", "");
            device = devices.file("ttyUSB6");
            // A plain file can be opened but rejects terminal calls, hence a different reason from
            // the two cases where nothing is there to open.
            reason = "Inappropriate ioctl for device";
            break;
        case Present::Neither:
            device = devices.file("ttyS6");
            break;
        }
        QtSerialPorts ports(rig.folder.path(), devices.path());
        rig.program.services.serial = &ports;
        rig.download("1", "2");
        std::vector<std::string> texts;
        for (const auto &box : rig.ui.messages.shown) texts.push_back(box.text);
        // Comparing the whole list checks the number and order of the boxes along with their
        // wording.
        EXPECT_EQ(texts,
                  (std::vector<std::string>{
                      "The port number is invalid.  Either enter data manually or press Cancel and go to "
                      "Databases/Default Data to correct.\nCOM 7 (" + device + "): " + reason,
                      "Connection failed. Port COM7 (" + device +
                          ") may be in error.\nCheck cable connection.\nCheck for batteries or AC power."}))
            << device;
    }
}

// A port number beyond the devices the mapping names is refused by the port settings, at load
// and when the download connects, and no device is named for it.
TEST(DownloadPortMessages, APortNumberThatNamesNoDeviceIsRefusedAndNamesNone) {
    MeasurementRig rig(M::OfficeSource);
    // Set before open() because the port settings are already checked at load, which gives the
    // first of the three messages below.
    rig.program.defaults.PortNumber = 256;
    rig.open();
    EXPECT_FALSE(rig.model->portReady());
    rig.download("1", "2");
    // Ends without the "COM 7 (device): reason" line of the test above, since no device was tried.
    const std::string invalid = "The port number is invalid.  Either enter data manually or press Cancel and go to "
                                "Databases/Default Data to correct.";
    std::vector<std::string> texts;
    for (const auto &box : rig.ui.messages.shown) texts.push_back(box.title + "|" + box.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Communications Error|" + invalid,
                         "Communications Error|" + invalid,
                         "Communications Error|Connection failed. Port COM256 may be in error.\nCheck cable "
                         "connection.\nCheck for batteries or AC power."}));
}

}  // namespace
}  // namespace calyx
