#pragma once
// The results display of the what-if and improvement windows on the screen: the privacy graph
// with its numbered condition boxes and class labels, the masking and cost bars with their
// scales, the read-outs, and the office-type picture. It shows an EvaluationDisplay; both
// windows place one and feed it their conditions.

#include <QWidget>
#include <functional>
#include <string>

#include "improvement/EvaluationDisplay.h"

class QLabel;

namespace calyx {

class DrawingCanvas;
struct Program;

class EvaluationPanel : public QWidget {
    Q_OBJECT
public:
    // improvement: the improvement window's variant (its "Design Cost" read-out).
    EvaluationPanel(Program &program, bool improvement, QWidget *parent);
    ~EvaluationPanel() override;

    static constexpr double kWidthTwips = 9180, kHeightTwips = 3420;

    EvaluationDisplay &display() { return display_; }
    QLabel *box(int k) const { return boxes_[k - 1]; }
    // Called with the box number when a condition box is clicked.
    std::function<void(int)> onBoxClick;

    // Box k shown or hidden; plain (transparent, cyan number) or highlighted (cyan back,
    // black number); box 1 is always green with a border.
    void setBoxVisible(int k, bool visible);
    void setBoxPlain(int k);
    void setBoxHighlighted(int k);
    void setBoxTip(int k, const std::string &tip);

    // The office-type picture of the program folder; a missing file shows nothing.
    void showOfficePicture(const std::string &fileName);

    void showReadouts(const Readouts &readouts);
    // Redraws the canvases from the display.
    void refresh();

private:
    Program &program_;
    bool improvement_;
    EvaluationDisplay display_;
    DrawingCanvas *graphCanvas_ = nullptr;
    DrawingCanvas *msCanvas_ = nullptr;
    DrawingCanvas *costCanvas_ = nullptr;
    QLabel *boxes_[20] = {};
    QLabel *picWS_ = nullptr;
    QLabel *datPI_ = nullptr, *datNow_ = nullptr, *datMS1_ = nullptr, *datMS_ = nullptr;
    QLabel *datCost_ = nullptr, *datWSCost_ = nullptr, *datOrigCost_ = nullptr, *labCost_ = nullptr;
};

}  // namespace calyx
