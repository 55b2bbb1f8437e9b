/*
 * Lays out the results display as Qt widgets over the pictures of an EvaluationDisplay. The
 * constructor builds three canvases on the base pictures, places class labels and condition boxes
 * on the graph canvas, and puts the read-outs beside and below. Afterwards data takes two separate
 * routes: a window draws into display() and calls refresh() to repaint, and passes texts and
 * colours to showReadouts(). A click on a box goes back to the window through onBoxClick. Places
 * are given in twips and pass through twipsRect or px on their way to Qt.
 */
#include "improvement/EvaluationPanel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <utility>

#include "core/Program.h"
#include "improvement/ChangeWindow.h"
#include "officedraw/DrawingCanvas.h"
#include "windowkit/Controls.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

// A label that answers a click.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    // Answers the press of the left button, not its release. The test of onClick matters because
    // calling an empty std::function throws.
    void mousePressEvent(QMouseEvent *e) override {
        if (e->button() == Qt::LeftButton && onClick) onClick();
    }
};

// The parent owns the label and deletes it, so the panel's own label pointers are never deleted by
// hand. The four numbers are twips within that parent.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, double x, double y, double w,
                  double h, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(twipsRect(x, y, w, h));
    l->setAlignment(align);
    l->setFont(windowFont());
    return l;
}

// A value label: a bordered box with its text centred.
QLabel *makeValue(QWidget *parent, const char *name, double x, double y, double w) {
    QLabel *l = makeLabel(parent, name, QString(), x, y, w, 255, Qt::AlignCenter);
    l->setStyleSheet("QLabel { background: white; color: black; border: 1px solid #404040; }");
    return l;
}

// A style sheet is replaced as a whole, so the border and text colour set by makeValue are
// repeated here; leaving them out would lose them on the first read-out.
void setValueBack(QLabel *l, Rgb back) {
    l->setStyleSheet(QString("QLabel { background: %1; color: black; border: 1px solid #404040; }").arg(cssColor(back)));
}

// The canvas takes its object name from the picture, so PicGraphBase names both the recorded
// picture and the widget that shows it.
DrawingCanvas *makeCanvas(const Picture &picture, QWidget *parent, double x, double y, double w, double h) {
    auto *canvas = new DrawingCanvas(picture, nullptr, parent);
    canvas->setObjectName(QString::fromStdString(picture.name()));
    canvas->setGeometry(twipsRect(x, y, w, h));
    return canvas;
}

// Places of the display, in twips of the panel.
constexpr double kMSBaseX = 5460, kCostBaseX = 6660, kColumnX = 7980, kColumnW = 1200;
// The row below the base pictures: they end at 3060, the row starts at 3120, and its labels of
// height 255 end at 3375, inside the panel's 3420.
constexpr double kRowB = 3120;

}  // namespace

// The canvases come first because the tool-tip areas, class labels and boxes are made as their
// children and placed in their coordinates. Qt stacks later children higher, so the condition
// boxes lie above the class labels where the two meet.
EvaluationPanel::EvaluationPanel(Program &program, bool improvement, QWidget *parent)
    : QWidget(parent), program_(program), improvement_(improvement) {
    setObjectName("EvaluationPanel");
    setFont(windowFont());
    resize(px(kWidthTwips), px(kHeightTwips));
    graphCanvas_ = makeCanvas(display_.graphBase, this, 0, 0, EvaluationDisplay::kGraphBaseWidth,
                              EvaluationDisplay::kBaseHeight);
    msCanvas_ = makeCanvas(display_.msBase, this, kMSBaseX, 0, EvaluationDisplay::kMSBaseWidth,
                           EvaluationDisplay::kBaseHeight);
    // Each masking bar answers with its own tool tip; the bars share one canvas.
    const std::pair<const Picture *, const char *> bars[2] = {{&display_.ms1, "Design Masking Level"},
                                                              {&display_.ms, "Modified Masking Level"}};
    for (const auto &[bar, tip] : bars) {
        // A bare child widget paints nothing of its own, so the bar drawn on the canvas stays
        // visible beneath it; it exists to carry the tip over the bar's rectangle.
        auto *area = new QWidget(msCanvas_);
        area->setObjectName(QString::fromStdString(bar->name()));
        area->setGeometry(twipsRect(bar->Left, bar->Top, bar->Width, bar->Height));
        area->setToolTip(tip);
    }
    costCanvas_ = makeCanvas(display_.costBase, this, kCostBaseX, 0, EvaluationDisplay::kCostBaseWidth,
                             EvaluationDisplay::kBaseHeight);

    // The class labels in the graph, each in its class colour on the graph's black.
    const Picture &g = display_.graph;
    struct ClassLabel {
        const char *name, *text;
        double y;  // graph height of the label's top
        Integer cls;
    } labels[] = {{"LabConfidential", "Confidental Privacy", 99, 1},
                  {"LabNormal", "Normal Privacy", 75, 2},
                  {"LabTransitional", "Transitional Privacy", 50, 3},
                  {"LabNoPrivacy", "No Privacy", 18, 4}};
    // Each in its band of the graph, over privacy indexes of 45 and up, where the bars stay
    // below the curve and clear of the labels.
    for (const ClassLabel &c : labels) {
        // Graph heights count upward and widget places downward, hence 100 - y. The Normal label
        // at 75 starts a quarter of the graph's height below its top, the one at 99 just one
        // hundredth below.
        const double top = g.Top + (100 - c.y) * g.Height / 100;
        QLabel *l = makeLabel(graphCanvas_, c.name, c.text, g.Left + 45 * g.Width / 100, top, 1600, 200);
        l->setStyleSheet(QString("QLabel { color: %1; background: transparent; }")
                             .arg(cssColor(ClassColor(program_.constants, c.cls))));
        // Mouse events pass through the text to the widget beneath it.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    for (int k = 1; k <= 20; ++k) {
        const BoxPlace b = ConditionBoxPlace(k);
        auto *box = new ClickLabel(QString::number(k), graphCanvas_);
        box->setObjectName(QString("Box%1").arg(k));
        box->setGeometry(twipsRect(g.Left + b.left, g.Top + b.top, b.width, b.height));
        box->setAlignment(Qt::AlignCenter);
        box->setFont(windowFont(true));
        // k is captured by value, so each box keeps its own number. onBoxClick is looked up at the
        // click, so a window may set it after the panel is built.
        box->onClick = [this, k] {
            if (onBoxClick) onBoxClick(k);
        };
        boxes_[k - 1] = box;
        if (k == 1) {
            box->setStyleSheet("QLabel { background: rgb(0,255,0); color: black; border: 1px solid black; }");
            box->setToolTip("Design Condition");
        } else {
            setBoxPlain(k);
            // Hidden explicitly, or the box would appear together with the panel; setBoxVisible
            // brings it up when its condition exists.
            box->hide();
        }
    }

    picWS_ = makeLabel(this, "PicWS", QString(), kColumnX, 0, kColumnW, 840, Qt::AlignCenter);
    // The picture is stretched to the label's 1200 by 840 twips, whatever its own proportions.
    picWS_->setScaledContents(true);

    makeLabel(this, "LabDesignLevel", "Design Level", kColumnX, 900, kColumnW, 200);
    datMS1_ = makeValue(this, "DatMS1", kColumnX, 1100, 600);
    makeLabel(this, "LabdBA1", "dBA", kColumnX + 660, 1100, 500, 255);
    makeLabel(this, "LabModifiedLevel", "Modified Level", kColumnX, 1400, kColumnW, 200);
    datMS_ = makeValue(this, "DatMS", kColumnX, 1600, 600);
    makeLabel(this, "LabdBA", "dBA", kColumnX + 660, 1600, 500, 255);
    labCost_ = makeLabel(this, "LabCost", "Incremental Cost Addition", kColumnX, 1900, kColumnW, 400,
                         Qt::AlignLeft | Qt::AlignBottom);
    labCost_->setWordWrap(true);
    datCost_ = makeValue(this, "DatCost", kColumnX, 2320, kColumnW);
    makeLabel(this, "LabWSCost", "Cost This Office", kColumnX, 2620, kColumnW, 200);
    datWSCost_ = makeValue(this, "DatWSCost", kColumnX, 2820, kColumnW);

    makeLabel(this, "LabDesignPI", "Design Condition PI", 120, kRowB, 1580, 255);
    datPI_ = makeValue(this, "DatPI", 1720, kRowB, 480);
    makeLabel(this, "LabModifiedPI", "Modified Condition PI", 2340, kRowB, 1740, 255);
    datNow_ = makeValue(this, "DatNow", 4100, kRowB, 480);
    makeLabel(this, "LabPercentCost", "Percent Cost Change", kCostBaseX + 40, kRowB, 2400, 255);
    // Without the improvement variant datOrigCost_ stays null, which showReadouts relies on to
    // skip that read-out.
    if (improvement_) {
        makeLabel(this, "LabOrigCost", "Design Cost", 4720, kRowB, 960, 255, Qt::AlignLeft | Qt::AlignVCenter);
        datOrigCost_ = makeValue(this, "DatOrigCost", 5700, kRowB, 900);
    }
}

EvaluationPanel::~EvaluationPanel() = default;

// As in the other box methods, k must lie in 1..20: it indexes the array as k - 1 with no check.
void EvaluationPanel::setBoxVisible(int k, bool visible) { boxes_[k - 1]->setVisible(visible); }

void EvaluationPanel::setBoxPlain(int k) {
    // Box 1 keeps the green style given at construction, so a caller may reset a whole range of
    // boxes without sparing the first.
    if (k == 1) return;
    boxes_[k - 1]->setStyleSheet("QLabel { background: transparent; color: rgb(0,255,255); }");
}

void EvaluationPanel::setBoxHighlighted(int k) {
    if (k == 1) return;
    boxes_[k - 1]->setStyleSheet("QLabel { background: rgb(0,255,255); color: black; }");
}

void EvaluationPanel::setBoxTip(int k, const std::string &tip) { boxes_[k - 1]->setToolTip(qs(tip)); }

void EvaluationPanel::showOfficePicture(const std::string &fileName) {
    picWS_->setPixmap(folderPicture(program_.folder, fileName));
}

// Changes the labels beside the pictures and leaves the drawing alone; the canvases need refresh()
// for that.
void EvaluationPanel::showReadouts(const Readouts &r) {
    datPI_->setText(qs(r.DatPI.text));
    setValueBack(datPI_, r.DatPI.back);
    datNow_->setText(qs(r.DatNow.text));
    setValueBack(datNow_, r.DatNow.back);
    datMS1_->setText(qs(r.DatMS1.text));
    setValueBack(datMS1_, r.DatMS1.back);
    datMS_->setText(qs(r.DatMS.text));
    setValueBack(datMS_, r.DatMS.back);
    // An empty caption means no change: the label keeps its last text, at first "Incremental Cost
    // Addition". The value texts below have no such test, so an empty one clears its box.
    if (!r.LabCost.empty()) labCost_->setText(qs(r.LabCost));
    datCost_->setText(qs(r.DatCost));
    datWSCost_->setText(qs(r.DatWSCost));
    if (datOrigCost_) datOrigCost_->setText(qs(r.DatOrigCost));
}

// To be called after drawing into display(). update() just schedules a repaint, so several calls
// in a row can be merged into one.
void EvaluationPanel::refresh() {
    graphCanvas_->update();
    msCanvas_->update();
    costCanvas_->update();
}

}  // namespace calyx
