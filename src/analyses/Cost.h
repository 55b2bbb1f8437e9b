#pragma once
// The benefit/cost window: for an open-plan office pair, the privacy each of five treatment
// conditions buys and what it costs. A privacy graph with a bar per condition, the cost
// table, a cost pie and a benefit pie, the office type's picture, the definitions of the
// privacy classes, and a voice sample of each condition's privacy. Everything is computed
// again at each activation; closing commits the conditions as the benefit/cost step.

#include <QWidget>
#include <array>
#include <memory>

#include "analyses/BenefitCostModel.h"
#include "officedraw/Picture.h"
#include "windowkit/CloseAfterRun.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace calyx {

struct Program;
class BitmapStore;
class DrawingCanvas;

class Cost : public QWidget {
    Q_OBJECT
public:
    explicit Cost(Program &program, QWidget *parent = nullptr);
    ~Cost() override;

    // What the window's controls do.
    void Box_Click(int condition);     // plays the condition's voice sample, as a run
    void LabPriv_Click(int privacyClass);  // shows the class's definition
    void FramInfo_Click();             // hides it
    void CmdPrtScr_Click();
    void cmdDone_Click();

    // The graph and the window's own drawing (scales and pies), as recorded.
    const Picture &graph() const { return graph_; }
    const Picture &form() const { return form_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Activate();
    void DrawGraphScales();
    void DrawPrivacyGrid();
    void DrawConditionBar(int condition);
    void ShowWSPicture();
    void FillCostTable();
    void DrawPieCharts();
    void PlayVoiceSample(int PI);

    Program &program_;
    cost::PrivacyColorTable PrivacyColors_;
    Rgb gridColor_;
    cost::ConditionPrices CostPerSqFt_;
    bool backedUp_ = false;  // the working copy holds this activation's design
    bool playing_ = false;
    CloseAfterRun closeAfterRun_{this};  // a close asked for while a sample plays

    Picture graph_{"PicGraph"};
    Picture form_{"Form"};
    std::unique_ptr<BitmapStore> bitmaps_;
    DrawingCanvas *formCanvas_ = nullptr;
    DrawingCanvas *picGraph_ = nullptr;
    std::array<QLabel *, 6> box_{};      // 1..5
    std::array<QLabel *, 5> labPriv_{};  // 0..4
    QGroupBox *framInfo_ = nullptr;
    QLabel *labInfo_ = nullptr;
    QLabel *labNote_ = nullptr;
    QLabel *picWS_ = nullptr;
    QPushButton *cmdPrtScr_ = nullptr;
    QPushButton *cmdDone_ = nullptr;
    // The cost table by column and row 0..6.
    std::array<QLabel *, 7> labID_{}, labTotCost_{}, labSq_{}, labPI_{}, labCostPI_{};
};

}  // namespace calyx
