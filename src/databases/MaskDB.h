#pragma once
// The masking-spectra window: the background and the twenty fixed masking spectra edited on a
// working copy band by band or from octave levels, shifted, named, deleted, drawn against the
// neutral contour, checked on Done and saved; Prt Form and a printed table of the spectra.

#include <QWidget>

#include "databases/MaskSpectraModel.h"
#include "officedraw/Picture.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace calyx {

class FormSurface;

struct Program;
class DrawingCanvas;
class FieldArray;

class MaskDB : public QWidget {
    Q_OBJECT
public:
    explicit MaskDB(Program &program, QWidget *parent = nullptr);

    const MaskSpectraModel &workingCopy() const { return model_; }
    const Picture &spectrumPicture() const { return spectrum_; }
    const Picture &windowSurface() const { return surface_; }
    // Public as the window has always offered it: empties the seven octave boxes and levels.
    void ClearOctave();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void Activate();
    void OptSpec_Click(int k);
    void showView(const MaskView &view);
    void PlotSpectrum(int choice);
    void LabelSpectrumAxes();
    void levelGotFocus(int band);
    void levelLeave(int band);
    void shift(int d);
    void CmdClear_Click();
    void TxtSpec_LostFocus();
    void CmdOctave_Click();
    void CmdOctaveDone_Click();
    void CmdPrtData_Click();
    void moveOverGraph(QPointF at);
    void setNote(const std::string &text);
    void setReadout(const std::string &text);

    Program &program_;
    MaskSpectraModel model_;
    OctaveBoxLevels octave_;
    BandSpectrum neutral_;
    bool ExitWithoutSaving = false;
    bool GraphReady = false;
    int FocusBand = 0;

    Picture spectrum_{"PicSpectrum"};
    Picture surface_{"MaskDBSurface"};
    FormSurface *formSurface_ = nullptr;  // paints surface_
    DrawingCanvas *PicSpectrum = nullptr;
    QLabel *BoxLevel = nullptr;
    QGroupBox *FramSpec = nullptr;
    QRadioButton *OptSpec[21] = {};
    QPushButton *CmdUp = nullptr;
    QPushButton *CmdDown = nullptr;
    QLineEdit *TxtSpec = nullptr;
    QLabel *DatAWgt = nullptr;
    QLabel *LabNote = nullptr;
    QFrame *FramOctave = nullptr;
    QPushButton *CmdOctave = nullptr;
    QPushButton *CmdOctaveCancel = nullptr;
    QPushButton *CmdOctaveDone = nullptr;
    QPushButton *CmdClear = nullptr;
    QPushButton *CmdPrtScr = nullptr;
    QPushButton *CmdPrtData = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdDone = nullptr;
    FieldArray *levels_ = nullptr;  // Test1(22..39)
    FieldArray *octaves_ = nullptr; // Test2(1..7)
};

}  // namespace calyx
