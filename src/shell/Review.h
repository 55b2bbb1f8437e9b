#pragma once
// The review of saved designs: up to ten design files of the program folder side by side in a
// grid with their key results, a listing's model spectra in two band graphs with read-outs
// under the mouse, and the details of a listing with its materials, measurements and a small
// plan. Graphs, plan and the texts around them are recorded pictures shown by canvases.
// Every file is read through the design record; the window keeps its own copies (listings).

#include <QWidget>
#include <string>
#include <vector>

#include "shell/ReviewLogic.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace calyx {

class FormSurface;

class DrawingCanvas;
struct Program;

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

    // The texts printed around the two model graphs onto the window (twips of the window);
    // the window shows them through its surface picture.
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
    // Asks whether the open design may close, then offers its unsaved changes for saving. A
    // refusal closes the review, keeping the design; a Cancel at the save question (or a save
    // that failed) keeps both the design and the review as they were.
    enum { kNoOpenDesign, kAgreed, kRefused, kKept };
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
    void moveOverMeasuredGraph(DrawingCanvas *graph, QLabel *box, double x);
    void eraseGraph(DrawingCanvas *canvas, Picture &picture, BandGraph &graph);
    void drawGraph(DrawingCanvas *canvas, Picture &picture, BandGraph &graph);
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
    std::vector<AxisText> measuredFrameTexts_;

    // What the review draws, in the units of each: the texts on the window and on the
    // measured frame (twips), the four band graphs and the office plan (inches).
    Picture surface_{"Review"};
    FormSurface *formSurface_ = nullptr;  // paints surface_
    Picture measFrame_{"PicMeasFram"};
    Picture tlPicture_{"PicTL"}, specPicture_{"PicSpec"}, measTLPicture_{"PicMeasTL"},
        measSpecPicture_{"PicMeasSpec"};
    Picture planPicture_{"PicPlan"};
    BandGraph tlGraph_, specGraph_, measTLGraph_, measSpecGraph_;

    QListWidget *fileCompare_ = nullptr;
    QTableWidget *grid_ = nullptr;
    QPushButton *cmdDone_ = nullptr;
    QPushButton *cmdPrtScr_ = nullptr;
    QLabel *labNote_ = nullptr;
    DrawingCanvas *picTL_ = nullptr;
    DrawingCanvas *picSpec_ = nullptr;
    QLabel *boxLevel_ = nullptr;
    QLabel *boxLevel1_ = nullptr;
    QLabel *boxLevel2_ = nullptr;

    QGroupBox *framData_ = nullptr;
    QGroupBox *framMaterials_ = nullptr;
    QGroupBox *framOffice_ = nullptr;
    QGroupBox *framMeas_ = nullptr;
    QPushButton *cmdShowMeas_ = nullptr;
    DrawingCanvas *picMeasFram_ = nullptr;
    DrawingCanvas *picMeasTL_ = nullptr;
    DrawingCanvas *picMeasSpec_ = nullptr;
    QLabel *boxLevel3_ = nullptr;
    QLabel *boxLevel4_ = nullptr;
    DrawingCanvas *picPlan_ = nullptr;
    QLabel *picTalkPlan_ = nullptr;
    QLabel *picListPlan_ = nullptr;
};

}  // namespace calyx
