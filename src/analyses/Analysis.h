#pragma once
// The sound-attenuation window: plan and elevation of the committed design with the rays of
// each path pair, the path-by-path analysis with its list and spectrum graph, the product
// comparisons and the transmission-loss store. A thin widget over AnalysisModel.

#include <QWidget>
#include <memory>

#include "analyses/AnalysisModel.h"
#include "officedraw/Picture.h"
#include "windowkit/CloseAfterRun.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace calyx {

class FormSurface;

class BitmapStore;
class Hourglass;
class DrawingCanvas;

class Analysis : public QWidget, private AnalysisHost {
    Q_OBJECT
public:
    explicit Analysis(Program &program, QWidget *parent = nullptr);
    ~Analysis() override;

    AnalysisModel &model() { return model_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    void drawViewLabels();
    void activate();
    // Runs a command of the model and shows what it left; a close asked for meanwhile
    // follows once the command is over.
    template <typename Command>
    void command(Command c);
    // Shows the model's state in the controls, with their signals blocked.
    void refresh();
    void refreshReadout();
    void letEventsRun() override;

    Program &program_;
    AnalysisModel model_;
    std::unique_ptr<BitmapStore> bitmaps_;
    std::unique_ptr<Hourglass> hourglass_;
    Picture surface_{"Analysis"};  // titles and scales printed on the window, in twips
    FormSurface *formSurface_ = nullptr;  // paints surface_
    CloseAfterRun closeAfterRun_{this};
    std::string shownWS_ = "-";

    DrawingCanvas *picPlan_ = nullptr, *picVert_ = nullptr, *picSpec_ = nullptr;
    QLabel *picWS_ = nullptr, *labNote_ = nullptr, *boxLevel1_ = nullptr, *boxLevel2_ = nullptr;
    QLabel *datTL_ = nullptr, *datDiff_ = nullptr, *datOverall_ = nullptr, *datNIC_ = nullptr;
    QPushButton *cmdAnalyzeOne_ = nullptr, *cmdAnalyze_ = nullptr, *cmdPrtScr_ = nullptr,
                *cmdCancel_ = nullptr, *cmdDone_ = nullptr, *cmdFurn_ = nullptr, *cmdCeil_ = nullptr,
                *cmdTLSave_ = nullptr, *cmdTLClear_ = nullptr, *cmdExcel_ = nullptr;
    QCheckBox *chkSlow_ = nullptr;
    QListWidget *listPath_ = nullptr, *listPathOne_ = nullptr, *listCompare_ = nullptr;
    QGroupBox *framCompare_ = nullptr;
};

}  // namespace calyx
