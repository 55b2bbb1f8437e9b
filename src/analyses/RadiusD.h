#pragma once
// The radius-of-distraction window: how far a conversation at the talker's workstation
// distracts the people around it, for five scenarios from no panels to the designed office
// with its masking. The five radii in feet with each scenario's sound level, the workstation
// layout of the office type with a circle per radius, the floor area the masking frees, and
// the notes. Done commits the radii as the radius-of-distraction step and offers to save.

#include <QWidget>
#include <array>
#include <memory>

#include "analyses/RadiusSearch.h"
#include "officedraw/Picture.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace calyx {

struct Program;
class BitmapStore;
class DrawingCanvas;

// What the window keeps while the program runs, across its closings.
struct RadiusWindowState {
    radius::ScenarioLevels ScenarioLevel;
    bool PanelsCapped = false;
    Integer AreaReduction = 0;
};

class RadiusD : public QWidget {
    Q_OBJECT
public:
    explicit RadiusD(Program &program, QWidget *parent = nullptr);
    ~RadiusD() override;

    void CmdDone_Click();
    void CmdCancel_Click();
    void CmdPrtScr_Click();
    void PicPriv_Click();   // shows the details
    void FramInfo_Click();  // hides them

    // The layout as recorded.
    const Picture &layout() const { return picture_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Activate();
    void DrawLayout();

    Program &program_;
    bool ExitWithoutSaving_ = false;
    bool backedUp_ = false;  // the working copy holds this activation's design

    Picture picture_{"PicPriv"};
    std::unique_ptr<BitmapStore> bitmaps_;
    DrawingCanvas *picPriv_ = nullptr;
    std::array<QLabel *, 6> labRadius_{}, datRadius_{}, datdB_{};  // 1..5
    QLabel *labArea_ = nullptr;
    QLabel *datArea_ = nullptr;
    QLabel *labNote_ = nullptr;
    QLabel *labOver_ = nullptr;
    QGroupBox *framInfo_ = nullptr;
    QLabel *labInfo_ = nullptr;
};

}  // namespace calyx
