#pragma once
// The measurement window "TuneAvg": office and NIC test-source and received spectra in the
// measurement grid, typed in, downloaded from the LD824 or imported from instrument files,
// with Store and Recall of the test-source spectra and Calculate NIC. A thin widget over
// TuneAvgModel.

#include <QWidget>
#include <memory>

#include "measurement/MeasurementControls.h"
#include "measurement/TuneAvgModel.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace calyx {

class DrawingCanvas;
class GridPanel;
class Picture;

class TuneAvg : public QWidget, private MeasurementWindowHost {
    Q_OBJECT
public:
    explicit TuneAvg(Program &program, QWidget *parent = nullptr);
    ~TuneAvg() override;

    TuneAvgModel &model() { return *model_; }
    GridPanel &gridPanel() { return *panel_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Activate();
    // Shows the model: every control's text, visibility and state, without signals.
    void refresh();
    // Runs a handler of the model, then shows its state and moves the focus it asks for.
    void run(const std::function<void()> &handler);
    void applyFocus();
    void leaveFocusedCell();
    void buildControls();
    void buildDetails();
    void clearDetailReadouts();
    // MeasurementWindowHost
    void processEvents() override;
    void setWaitCursor(bool wait) override;

    Program &program_;
    std::unique_ptr<TuneAvgModel> model_;
    GridPanel *panel_ = nullptr;
    QLabel *labNote_ = nullptr;
    QPushButton *cmdDone_ = nullptr, *cmdCancel_ = nullptr, *cmdStore_ = nullptr, *cmdRecall_ = nullptr;
    QPushButton *cmdSTC_ = nullptr;
    QLabel *labSTC_ = nullptr, *datSTC_ = nullptr, *labAC_ = nullptr, *datAC_ = nullptr;
    QGroupBox *framDownload_ = nullptr, *framFile_ = nullptr, *framDetails_ = nullptr;
    QPushButton *cmdDownload_[5] = {};
    QLineEdit *datFile_[2] = {};
    QPushButton *cmdFile_ = nullptr, *cmdAbort_ = nullptr, *cmdExit_ = nullptr;
    QPushButton *cmdNr_[kGridTests + 1] = {};
    QLabel *labNr_[kGridTests + 1] = {};
    std::unique_ptr<Picture> picDetailBase_;  // the detail graph's scale texts
    std::vector<FrameText> shownDetailBase_;
    DrawingCanvas *baseCanvas_ = nullptr, *canvas_ = nullptr;
    QLabel *labDetail1_ = nullptr, *boxLevel_ = nullptr, *boxLevel1_ = nullptr;
    WaitCursors waitCursors_;
};

}  // namespace calyx
