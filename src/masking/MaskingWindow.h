#pragma once
// The widgets the two masking windows share, over their plain models: the voice,
// background, shape and goal groups, the entry frame, the fixed-spectrum chooser, the
// definitions panel, the tuning graph with its read-out, the spectrum list, the commands and
// the note line. The widgets mirror the model with their signals blocked; every handler asks
// the model and mirrors it again.

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "masking/MaskingModel.h"
#include "officedraw/Picture.h"
#include "windowkit/CloseAfterRun.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace calyx {

class FormSurface;

struct Program;
class DrawingCanvas;

namespace masking {

// Where the shared controls stand on each window (twips of the window).
struct MaskingWindowLayout {
    Box FramVocal{60, 60, 2100, 1150}, FramBack{2220, 60, 2400, 1150}, FramMethod{4680, 60, 1400, 1150},
        FramTune{6140, 60, 3400, 1750};
    Box FramSpec{2220, 60, 7320, 3750};
    Box FramInfo{50, 100, 4300, 780};
    Box ListSpectrum, CmdTuneOne, CmdTuneAll, CmdDone, CmdCancel;
    Box LabNote;
    double WindowWidth = 9600, WindowHeight = 7400;
};

class MaskingWindow : public QWidget {
    Q_OBJECT
public:
    MaskingWindow(Program &program, std::unique_ptr<MaskingModel> model, QWidget *parent);
    ~MaskingWindow() override;

    MaskingModel &model() { return m_; }
    // Mirrors the whole model into the widgets.
    void sync();

protected:
    // Builds the shared controls; the derived window then adds its own and calls sync().
    void buildShared(const MaskingWindowLayout &layout, const char *casualCaption);
    // The window's own controls, mirrored after the shared ones.
    virtual void syncOwn() = 0;
    virtual void Activate();
    // Runs a long command (a design, a comparison) as a run: the window repaints while it
    // runs, an exit waits for it, and a close asked for meanwhile happens when it ends.
    void runLong(const std::function<void()> &command);

    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // A read-out label and its model value.
    QLabel *makeReadout(QWidget *parent, const char *name, double x, double y, double w, double h = 285);
    // A rating caption that opens its definition.
    QLabel *makeRatingCaption(QWidget *parent, int index, double x, double y, double w, double h = 285);
    QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const Box &at);
    QGroupBox *makeFrame(QWidget *parent, const char *name, const QString &caption, const Box &at);
    // A graph of the model's picture on black at g of parent, its scale set by setScale.
    DrawingCanvas *makeGraph(QWidget *parent, const char *name, Picture &picture, const Box &g,
                             void (*setScale)(Picture &));
    static void showReadout(QLabel *label, const Readout &r);
    static QRect twipsRect(const Box &b);
    static QRect twipsRect(double x, double y, double w, double h);

    Program &program_;
    std::unique_ptr<MaskingModel> model_;
    MaskingModel &m_;

    QGroupBox *framVocal_ = nullptr, *framSex_ = nullptr, *framBack_ = nullptr, *framMethod_ = nullptr,
              *framTune_ = nullptr, *framData_ = nullptr, *framSpec_ = nullptr, *framInfo_ = nullptr;
    QRadioButton *optSex_[3] = {}, *optVocal_[4] = {}, *optBack_[4] = {}, *optSpec_[3] = {}, *optTune_[6] = {};
    QLabel *labBack_[4] = {}, *labTune_[6] = {};
    QLabel *labFixed_ = nullptr, *labWalk_ = nullptr, *labFNote_ = nullptr, *labInfo_ = nullptr,
           *labNote_ = nullptr, *boxLevel_ = nullptr, *boxFLevel_ = nullptr, *picWS_ = nullptr;
    QLineEdit *datWalk_ = nullptr;
    QListWidget *lstSpec_ = nullptr;
    DrawingCanvas *picTune_ = nullptr, *picSpecFrame_ = nullptr, *picSpectrum_ = nullptr;
    QComboBox *listSpectrum_ = nullptr;
    QPushButton *cmdTuneOne_ = nullptr, *cmdTuneAll_ = nullptr, *cmdDone_ = nullptr, *cmdCancel_ = nullptr,
                *cmdPick_ = nullptr, *cmdFCancel_ = nullptr;
    std::map<QLabel *, Readout *> readouts_;
    Picture surface_{"Surface"};      // texts printed on the window
    FormSurface *formSurface_ = nullptr;  // paints surface_
    Picture specFrame_{"PicSpecFrame"};  // the chooser graph's frame and its labels
    std::vector<PlacedText> shownSurface_, shownSpecFrame_;
    MaskingWindowLayout layout_;
    bool inEntry_ = false;  // the entry box has the focus for its setting
    CloseAfterRun closeAfterRun_{this};

private:
    void wireOptions();
    void applyFocus();
    void placeReadout(QLabel *box, DrawingCanvas *graph, const ReadoutPlace &at);
    void entryLeft();
};

}  // namespace masking
}  // namespace calyx
