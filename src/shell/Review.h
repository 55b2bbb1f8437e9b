#pragma once
// The review of saved designs: up to ten design files of the program folder side by side in a
// grid with their key results, a listing's model spectra in two graphs with read-outs under
// the mouse, and the details of a listing with its materials, measurements and a small plan.
// Every file is read through the design record; the window keeps its own copies (listings).

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "shell/ReviewLogic.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace calyx {

struct Program;

// A black graph scaled from band 22 (left) to 39 (right) and from 60 dB (top) down to low.
// It keeps what is drawn on it and repaints it.
class ReviewGraph : public QWidget {
public:
    ReviewGraph(QWidget *parent, const char *name, int low);
    void erase() { lines_.clear(); update(); }
    void draw(const std::vector<GraphLine> &lines);
    const std::vector<GraphLine> &lines() const { return lines_; }
    int low() const { return low_; }
    // Graph units to pixels of the widget and back.
    QPointF toPixels(double x, double y) const;
    double unitsX(double px) const;
    // Places a read-out box with its top-left corner at (x, y) in graph units.
    void place(QLabel *box, double x, double y) const;

    std::function<void(double)> onMouseMove;  // x in graph units

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int low_;
    std::vector<GraphLine> lines_;
};

// The office plan: 312 by 192 inches, filled rectangles drawn back to front.
class ReviewPlan : public QWidget {
public:
    explicit ReviewPlan(QWidget *parent);
    void erase() { rects_.clear(); update(); }
    void draw(const std::vector<PlanRect> &rects) { rects_ = rects; update(); }
    const std::vector<PlanRect> &rects() const { return rects_; }
    QPoint toPixels(double x, double y) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<PlanRect> rects_;
};

class Review : public QWidget {
    Q_OBJECT
public:
    explicit Review(Program &program, QWidget *parent = nullptr);
    ~Review() override;

    const ReviewState &state() const { return state_; }

    // What the user's actions do, also called by the controls' events.
    void clickFile(const QString &name);        // preview of the client header
    void doubleClickFile(const QString &name);  // load as a new listing
    void clickGrid(int row, int column);        // row 1..; column 0..5
    void printForm();

    // The texts printed around the two model graphs onto the window (twips of the window).
    const std::vector<AxisText> &windowTexts() const { return windowTexts_; }
    // The texts printed around the two measured graphs onto their frame.
    const std::vector<AxisText> &measuredFrameTexts() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildDetails();
    void activate();
    // Asks whether the open design may close; a refusal closes the review, keeping the design.
    enum { kNoOpenDesign, kAgreed, kRefused };
    int askToCloseOpenDesign();
    void fileError(const std::string &description, const std::string &path);
    void showListingRow(int n);
    void markRow(int R);
    void removeListing(int R);
    void setCell(int row, int column, const std::string &text);
    void drawListingSpectra(int n);
    void drawMeasuredSpectra(int n);
    void showListingDetails(int n);
    void drawOfficePlan(int n);
    void moveOverModelGraph(double x);
    void moveOverSpectrumGraph(double x);
    void moveOverMeasuredGraph(ReviewGraph *graph, QLabel *box, double x);
    void loadFacePicture(QLabel *icon, const std::string &path);
    void setNote(const std::string &text);
    void showSubFrame(QGroupBox *frame);
    std::string fileListPath(const QString &name) const;
    void fillFileList();

    Program &program_;
    ReviewState state_;
    bool activated_ = false;
    // An open design that the user has not yet agreed to close.
    bool openDesign_ = false;
    // The review has put files into the design record (or the user let it close the open
    // design): closing the review clears the record.
    bool recordTaken_ = false;
    bool closingWithoutClearing_ = false;
    std::vector<AxisText> windowTexts_;

    QListWidget *fileCompare_ = nullptr;
    QTableWidget *grid_ = nullptr;
    QPushButton *cmdDone_ = nullptr;
    QPushButton *cmdPrtScr_ = nullptr;
    QLabel *labNote_ = nullptr;
    ReviewGraph *picTL_ = nullptr;
    ReviewGraph *picSpec_ = nullptr;
    QLabel *boxLevel_ = nullptr;
    QLabel *boxLevel1_ = nullptr;
    QLabel *boxLevel2_ = nullptr;

    QGroupBox *framData_ = nullptr;
    QGroupBox *framMaterials_ = nullptr;
    QGroupBox *framOffice_ = nullptr;
    QGroupBox *framMeas_ = nullptr;
    QPushButton *cmdShowMeas_ = nullptr;
    class MeasuredFrame *picMeasFram_ = nullptr;
    ReviewGraph *picMeasTL_ = nullptr;
    ReviewGraph *picMeasSpec_ = nullptr;
    QLabel *boxLevel3_ = nullptr;
    QLabel *boxLevel4_ = nullptr;
    ReviewPlan *picPlan_ = nullptr;
    QLabel *picTalkPlan_ = nullptr;
    QLabel *picListPlan_ = nullptr;
};

}  // namespace calyx
