#pragma once
// The paging window "Page" ("Paging Over Masking"): the paging spectrum over the equalized
// masking, the articulation index and recommended speaking level it reaches, the paging
// equalizer's settings and their report. A thin widget over PagingModel.

#include <QWidget>
#include <memory>

#include "measurement/MeasurementControls.h"
#include "measurement/PagingModel.h"
#include "officedraw/Picture.h"
#include "windowkit/CloseAfterRun.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace calyx {

class FormSurface;

class DrawingCanvas;

class Page : public QWidget, private PageHost {
    Q_OBJECT
public:
    explicit Page(Program &program, QWidget *parent = nullptr);
    ~Page() override;

    PagingModel &model() { return *model_; }

protected:
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Activate();
    void run(const std::function<void()> &handler);
    void refresh();
    // PageHost
    void processEvents() override;
    void setWaitCursor(bool wait) override;

    Program &program_;
    std::unique_ptr<PagingModel> model_;
    Picture surface_{"Surface"};  // the scale texts printed on the window
    FormSurface *formSurface_ = nullptr;  // paints surface_
    std::vector<FrameText> shownSurface_;
    DrawingCanvas *picErr_ = nullptr;
    QLabel *datAI_ = nullptr, *datPage_ = nullptr;
    QPushButton *cmdCalculate_ = nullptr, *cmdPrt_ = nullptr, *cmdDone_ = nullptr;
    QListWidget *listPage_ = nullptr;
    bool activated_ = false;
    CloseAfterRun closeAfterRun_{this};
    WaitCursors waitCursors_;
};

}  // namespace calyx
