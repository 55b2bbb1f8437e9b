#pragma once
// The equalization window "Equalize": brings an installed masking system's equalizer to a
// target spectrum (the model or measured masking spectrum, or a chosen fixed spectrum). A
// thin widget over EqualizeModel.

#include <QWidget>
#include <functional>
#include <memory>

#include "measurement/MeasurementControls.h"
#include "measurement/EqualizeModel.h"
#include "officedraw/Picture.h"
#include "windowkit/CloseAfterRun.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace calyx {

class DrawingCanvas;
class GridPanel;

class Equalize : public QWidget, private EqualizeHost {
    Q_OBJECT
public:
    explicit Equalize(Program &program, QWidget *parent = nullptr);
    ~Equalize() override;

    EqualizeModel &model() { return *model_; }
    GridPanel &gridPanel() { return *panel_; }

protected:
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Activate();
    // Runs a handler of the model, then shows its state and moves the focus it asks for.
    void run(const std::function<void()> &handler);
    // Runs Done or Cancel, then closes the window as they do.
    void closeBy(const std::function<void()> &handler);
    void refresh();
    void layOutCompactColumn();
    void applyFocus();
    void buildControls();
    void buildChooser();
    void buildData();
    void buildDetails(QWidget *parent);
    void buildMatch();
    void buildFileFrame();
    void placeReadout(QLabel *label, DrawingCanvas *graph, const ReadoutLabel &at);
    double labelHeightUnits(QLabel *label, DrawingCanvas *graph) const;
    // EqualizeHost
    void processEvents() override;
    void setWaitCursor(bool wait) override;
    void windowCorner(int &left, int &top) override;

    Program &program_;
    std::unique_ptr<EqualizeModel> model_;
    GridPanel *panel_ = nullptr;
    bool activated_ = false;       // the opening steps ran for this showing
    bool closingByCommand_ = false;
    CloseAfterRun closeAfterRun_{this};  // after the fit, or after a download
    bool compactShown_ = false;
    bool focusStepDone_ = false;  // the list's focus step ran for the focus now moving there
    WaitCursors waitCursors_;

    // Frames.
    QGroupBox *framSpec_ = nullptr, *framData_ = nullptr, *framMatch_ = nullptr, *framFile_ = nullptr,
              *framDetails_ = nullptr, *framDownload_ = nullptr, *framUpload_ = nullptr;
    // Chooser.
    QListWidget *lstSpec_ = nullptr;
    QLabel *labFNote_ = nullptr, *datAWgt_ = nullptr, *boxFLevel_ = nullptr;
    QPushButton *cmdUp_ = nullptr, *cmdDown_ = nullptr, *cmdFCancel_ = nullptr, *cmdPick_ = nullptr;
    // Data.
    QPushButton *cmdCalc_ = nullptr, *cmdDownload_[5] = {}, *cmdUpload_ = nullptr;
    // Detail view.
    QPushButton *cmdNr_[kGridTests + 1] = {};
    QLabel *labNr_[kGridTests + 1] = {};
    QLabel *boxPLevel_[3] = {};
    QPushButton *cmdExit_ = nullptr;
    // Corrections.
    QLabel *datFreq_[40] = {};
    QLabel *labGain_ = nullptr, *labFlNew_ = nullptr, *labFhNew_ = nullptr, *datLowPass_ = nullptr,
           *datHighPass_ = nullptr, *labSpec2_ = nullptr, *boxLevel1_ = nullptr, *boxLevel2_ = nullptr;
    QLineEdit *datFcOld_ = nullptr;
    QPushButton *cmdMatch_ = nullptr, *cmdEQSet_ = nullptr;
    // File numbers.
    QLineEdit *datFile_[2] = {};
    QPushButton *cmdFile_ = nullptr, *cmdAbort_ = nullptr;
    // Bottom.
    QPushButton *cmdDone_ = nullptr, *cmdSaveFile_ = nullptr, *cmdCancel_ = nullptr, *cmdPrt_ = nullptr,
                *cmdOpenFile_ = nullptr;
    QLabel *labNote_ = nullptr;

    // Graphs and the frames their scale texts are printed on.
    Picture picErrFrame_{"PicErrFrame"}, picSpecFrame_{"PicSpecFrame"}, picDetailBase_{"PicDetailBase"};
    std::vector<FrameText> shownErrFrame_, shownSpecFrame_, shownDetailBase_;
    DrawingCanvas *picErrFrameCanvas_ = nullptr, *picErrCanvas_ = nullptr, *picSpecFrameCanvas_ = nullptr,
                  *picSpectrumCanvas_ = nullptr, *picDetailBaseCanvas_ = nullptr, *picDetailCanvas_ = nullptr;
};

}  // namespace calyx
