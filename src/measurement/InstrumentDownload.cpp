/*
 * Collects a range of file numbers, checks it and fetches those files from the meter into the
 * download grid. DownloadPanel turns the box texts into the numbers of its DownloadState, and
 * DownloadAllData works on such a state while it runs. The host's processEvents lets a click
 * arrive during the run; that click only raises StopDownload, which the file loops test.
 * DownloadRunning is read but not set here, so the caller has to raise it around the run.
 */
#include "measurement/InstrumentDownload.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Fault.h"
#include "measurement/GridText.h"
#include "measurement/MeterLink.h"

namespace calyx {

// Ties go to the even neighbour: in whole decibels 62.5 gives 62 and 63.5 gives 64.
double roundLevel(double v, LevelRounding r) {
    return roundHalfEven(v, r == LevelRounding::WholeDecibel ? 0 : 1);
}

// Of the 33 columns only j = 12 to 29 are used. Column 12 starts at character 66, holds band 22
// and goes to slot 1; column 29 starts at character 168, holds band 39 and goes to slot 18.
void readSpectrumReply(const std::string &reply, DownloadSpectrum &spectrum, LevelRounding r) {
    for (int j = 1; j <= 33; ++j) {
        const int band = j + 10;
        if (band < 22 || band > 39) continue;
        const std::size_t from = static_cast<std::size_t>(6 * (j - 1));
        // substr throws when its start lies beyond the text, hence the test. A reply that is too
        // short leaves the column empty, which textValue reads as 0.
        const std::string column = from < reply.size() ? reply.substr(from, 5) : std::string();
        double v = roundLevel(textValue(column), r);
        if (v > 99.0) v = 99.0;
        spectrum(band - 21) = toSingle(v);
    }
}

std::string lostLinkNote(int files) {
    return "Download incomplete: the LD824 was lost after " + std::to_string(files) +
           (files == 1 ? " file." : " files.");
}

// ---- the frame ----

DownloadPanel::Click DownloadPanel::downloadClick() {
    // Tested first, so that a click during a run can never start a second one. The click only
    // leaves a request; the run ends when a loop next looks at it.
    if (state.DownloadRunning) {
        state.StopDownload = true;
        return Click::StopRequested;
    }
    if (state.StartFileNumber == 0) {
        frameVisible = true;
        focus = {"DatFile", 0};
        return Click::FileNumbersAsked;
    }
    if (state.EndFileNumber == 0) return Click::Nothing;
    return Click::Run;
}

bool DownloadPanel::startDownloadClick() {
    auto refuse = [&](const char *text, bool both) {
        messages_.show(text, MsgButtons::Ok, MsgIcon::Critical, "File Number Error");
        DatFile[0].clear();
        if (both) DatFile[1].clear();
        focus = {"DatFile", 0};
        return false;
    };
    if (state.StartFileNumber < 1) return refuse("The start file number must be at least one.", false);
    // An end number that was not given is 0, so it is refused here as well, since the start is at
    // least 1 by now.
    if (state.StartFileNumber > state.EndFileNumber)
        return refuse("The start file number must be less than the end file number.", true);
    // Both ends count: files 1 to 10 differ by 9 and pass, files 1 to 11 differ by 10 and are
    // refused.
    if (static_cast<long long>(state.EndFileNumber) - state.StartFileNumber >= 10)
        return refuse("You have asked for more than 10 files to be downloaded. The limit is 10.", true);
    frameVisible = false;
    return true;
}

// With the start number back at 0, the next click on the download button asks for the numbers
// again.
void DownloadPanel::abortClick() {
    state.StartFileNumber = 0;
    state.EndFileNumber = 0;
    DatFile[0].clear();
    DatFile[1].clear();
    frameVisible = false;
}

// The text is both stored and returned, so that the box can show exactly what DatFile holds.
std::string DownloadPanel::datFileChanged(int box, const std::string &text) {
    const std::string kept = keptNumberText(window_, text);
    DatFile[box] = kept;
    return kept;
}

// Both keys go to the other box, as 1 - box swaps 0 and 1.
void DownloadPanel::datFileKeyDown(int box, int key) {
    if (key == MeasurementGrid::kKeyDown || key == MeasurementGrid::kKeyHome)
        focus = {"DatFile", 1 - box};
}

void DownloadPanel::datFileEnter(int box) {
    focus = box == 0 ? FocusRequest{"DatFile", 1} : FocusRequest{"CmdFile", 0};
}

// The typed text becomes a number only here, so the range checks see what the box held when it
// last lost the focus. An empty box or a text without a number gives 0, which means not given.
void DownloadPanel::datFileLostFocus(int box) {
    const double v = roundHalfEven(textValue(DatFile[box]), 0);
    const double limit = std::numeric_limits<Long>::max();
    // The clamp must come before the cast, because converting a double outside the range of the
    // integer type is undefined.
    const Long n = static_cast<Long>(std::clamp(v, -limit, limit));
    (box == 0 ? state.StartFileNumber : state.EndFileNumber) = n;
}

// Only the stop request is dropped; the file numbers, the box texts and DownloadCount stay as they
// are.
void DownloadPanel::reset() {
    state.StopDownload = false;
}

// ---- the command script ----

bool DownloadAllData(MeterLink &link, Messages &messages, DownloadHost &host, DownloadState &state,
                     DownloadGrid &data, GridWindow window, int port) {
    host.setWaitCursor(true);
    if (!link.ConnectInstrument(port)) {
        messages.show("Connection failed. Port COM" + std::to_string(port) + link.deviceNote(port) +
                          " may be in error.\nCheck cable connection.\nCheck for batteries or AC power.",
                      MsgButtons::Ok, MsgIcon::Critical, "Communications Error");
        host.setWaitCursor(false);
        return true;
    }
    const LevelRounding rounding =
        window == GridWindow::Measurement ? LevelRounding::WholeDecibel : LevelRounding::Tenth;
    bool failed = false;
    // The stage reached, which the error message outside the measurement window reports.
    int step = 1;
    int fetched = 0;
    state.LinkLost = false;
    // A meter that is gone stays gone: the first command it does not answer ends the
    // download, so that no reply it never sent is taken for an empty one.
    struct LinkLost {};
    // Throwing leaves both file loops at once, so the script below can use each reply without
    // checking the link itself.
    auto command = [&](const std::string &text, double timeout) {
        std::string reply = link.SMDCmd(text, timeout);
        if (link.lastExchange() != MeterLink::Exchange::Replied) throw LinkLost{};
        return reply;
    };
    try {
        step = 2;
        host.setDownloadCaption("Stop");
        host.processEvents();
        step = 3;
        command("R1", 0);
        command("R89", 0);
        step = 4;
        const std::string r31 = command("R3,1", 0);
        // The second character of the reply is the one that counts; a reply shorter than two
        // characters gives an empty text, which matches none of the letters below.
        std::string memory = r31.size() >= 2 ? r31.substr(1, 1) : std::string();
        // The whole reply to M4 replaces the letter. The comparison that follows is
        // case-sensitive: "P" leads to M4, "p" means no data.
        if (memory == "P" || memory == "R") memory = command("M4", 0);
        if (memory == "p") {
            messages.show("There are no data available to download.", MsgButtons::Ok,
                          MsgIcon::Information, "Data Error");
            // Setting the flag instead of returning lets control reach the common ending, which
            // closes the port and restores the caption and the cursor.
            failed = true;
        }
        if (!failed) {
            step = 5;
            if (textValue(command("R3,4", 0)) == 0.0) command("&F103", 6);
            step = 6;
            for (int i = 11; i <= 43; ++i) command("R174," + std::to_string(i), 0);
            step = 7;
            // A reply without a leading number counts as 0 and is reported as an empty memory.
            const Integer count = toInteger(textValue(command("R181", 0)));
            if (count == 0) {
                messages.show("There are no data files available to download.", MsgButtons::Ok,
                              MsgIcon::Critical, "Empty Memory");
                failed = true;
            } else if (state.StartFileNumber > count) {
                messages.show("The start file number is higher than the number of files in the LD824.",
                              MsgButtons::Ok, MsgIcon::Critical, "File Error");
                failed = true;
            } else if (state.EndFileNumber > count) {
                const MsgAnswer a = messages.show(
                    "The end file number is higher than the number of files in the LD824.  "
                    "Truncate to " + std::to_string(count) + " ?",
                    MsgButtons::YesNo, MsgIcon::Critical, "File Error");
                // Yes shortens the range in the state itself: files 3 to 12 with 8 in the meter
                // become 3 to 8, and the state keeps 8 after the download.
                if (a == MsgAnswer::Yes)
                    state.EndFileNumber = count;
                else
                    failed = true;
            }
        }
        if (!failed) {
            step = 8;
            // Both passes begin at file 1 whatever the start number is.
            for (Long n = 1; n <= state.EndFileNumber && !state.StopDownload; ++n) {
                command("F" + std::to_string(n) + ",6", 0);
                command("&F101", 0);
            }
            step = 9;
            for (Long n = 1; n <= state.EndFileNumber && !state.StopDownload; ++n) {
                // Files before the start number go through the same commands, but their spectrum
                // is dropped. For files 3 to 5, file 3 becomes test 1 and file 5 becomes test 3.
                const bool kept = n >= state.StartFileNumber;
                command("F" + std::to_string(n) + ",6", 0);
                command("&F102", 10);
                command("R94", 0);
                command("R8", 0);
                command("R7", 0);
                command("R11", 0);
                const std::string reply = command("R173", 8);
                if (kept && fetched < kGridTests) {
                    // Counted only after the last command of the file was answered, so a link lost
                    // part-way through a file leaves that file out of the count.
                    ++fetched;
                    readSpectrumReply(reply, data(fetched), rounding);
                }
                host.setNote("Downloading File " + std::to_string(n) + ".");
                // Gives a click on Stop the chance to be handled before the loop condition is
                // tested again.
                host.processEvents();
            }
            step = 10;
            // A stopped download delivers the files it fetched; none fetched is no download.
            state.DownloadCount = static_cast<Integer>(fetched);
            if (fetched == 0) failed = true;
        }
    } catch (const Fault &e) {
        if (window == GridWindow::Measurement)
            messages.show(e.description() + " occurred in Module TuneAvg_CmdDownload.",
                          MsgButtons::Ok, MsgIcon::Critical, "Download Error");
        else
            messages.show(e.description() + " " + std::to_string(step) +
                              "occurred in DownloadAllData Module",
                          MsgButtons::Ok, MsgIcon::Critical, "Program Error");
        // DownloadCount keeps its former value on this path, even when some files were already
        // read into the grid.
        failed = true;
    } catch (const LinkLost &) {
        // An exchange that failed has said so; a meter that went silent is said here, once.
        if (link.lastExchange() == MeterLink::Exchange::NoReply)
            link.reportExchangeFailure(faultDescription(FaultCode::DeviceTimeout));
        state.LinkLost = true;
        // With at least one complete file the function returns false, as after a full download, so
        // the caller must look at LinkLost to tell the two apart.
        if (fetched > 0)
            state.DownloadCount = static_cast<Integer>(fetched);
        else
            failed = true;
    }
    // A request left standing would end the next download before its first file.
    state.StopDownload = false;
    link.closePort();
    host.setDownloadCaption("LD824");
    host.setWaitCursor(false);
    return failed;
}

}  // namespace calyx
