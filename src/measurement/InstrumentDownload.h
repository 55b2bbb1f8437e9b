#pragma once
// The download of stored spectra from the LD824 sound level meter, shared by the measurement
// and the equalization window: the "Files to Extract" frame with its two file-number boxes,
// the download button that turns into "Stop" while a download runs, and the command script
// that fetches the files into the download grid.

#include <string>

#include "core/DesignRecord.h"
#include "core/Ui.h"
#include "measurement/DownloadData.h"
#include "measurement/MeasurementGrid.h"

namespace calyx {

class MeterLink;

// The download state of one window.
struct DownloadState {
    // The first and last file asked for; 0 means not given. Kept wider than 16 bits so that a
    // typed number too large for the meter is refused as out of range, never wrapped.
    Long StartFileNumber = 0, EndFileNumber = 0;
    bool DownloadRunning = false;
    bool StopDownload = false;
    Integer DownloadCount = 0;  // tests the last download or import delivered
    // The last download lost the meter part-way (the line failed or the meter stopped
    // answering): the files completed before are its tests, and it is not complete.
    bool LinkLost = false;
};

// How a window rounds a downloaded or imported level: to a whole dB or to 0.1 dB.
enum class LevelRounding { WholeDecibel, Tenth };
double roundLevel(double v, LevelRounding r);

// Reads the spectrum reply of a file: 33 values in columns of 6 characters for band numbers
// 11 to 43, each read from the first 5 characters of its column; bands 22..39 go into the
// spectrum rounded, a level above 99 stored as 99.
void readSpectrumReply(const std::string &reply, DownloadSpectrum &spectrum, LevelRounding r);

// The start of the note after a download that lost the meter with `files` files delivered;
// it never says the download is complete.
std::string lostLinkNote(int files);

// What the download needs of its window while it runs.
class DownloadHost {
public:
    virtual ~DownloadHost() = default;
    virtual void setNote(const std::string &text) = 0;
    virtual void setDownloadCaption(const std::string &caption) = 0;
    virtual void setWaitCursor(bool wait) = 0;
    virtual void processEvents() = 0;
};

// The "Files to Extract" frame and the download button of one window.
class DownloadPanel {
public:
    DownloadPanel(Messages &messages, GridWindow window) : messages_(messages), window_(window) {}

    DownloadState state;
    std::string DatFile[2];
    bool frameVisible = false;
    std::string buttonCaption = "LD824";
    FocusRequest focus;

    enum class Click { StopRequested, FileNumbersAsked, Nothing, Run };
    // The download button: a stop request while a download runs; the frame when no first
    // file is given; nothing without a last file; otherwise the download is to run.
    Click downloadClick();
    // "Start Download": true when the numbers pass the checks (the frame is then hidden and
    // the download button's click follows).
    bool startDownloadClick();
    void abortClick();
    std::string datFileChanged(int box, const std::string &text);
    void datFileKeyDown(int box, int key);
    void datFileEnter(int box);
    void datFileLostFocus(int box);
    // Clear Data of the grid and loading the window reset the download state.
    void reset();

private:
    Messages &messages_;
    GridWindow window_;
};

// Talks to the meter over the link and fills the download grid: connects, checks the
// meter's memory and file count, runs the two passes over files 1 to the last one asked for,
// and reads each file of the range into the next test. The Stop request is tested before
// every file of both passes; a stopped download delivers only the files it fetched.
// The first command that gets no good reply in all its attempts, or whose exchange fails,
// ends the download with one message (the exchange's failure text, "Device timeout" when
// nothing answered): the files completed before it are delivered and LinkLost is set; the
// file in progress and the later ones are not. Returns true when the download failed (no
// connection, no data, a refused range, nothing fetched or an error); in every case the port
// is closed and the button reads "LD824" again.
bool DownloadAllData(MeterLink &link, Messages &messages, DownloadHost &host, DownloadState &state,
                     DownloadGrid &data, GridWindow window, int port);

}  // namespace calyx
