#pragma once
// The default-spectra window: the six default spectrum shapes edited band by band on working
// copies, drawn with their rating or NRC and reflection losses, previewed moved to a target
// rating, checked on Done and saved.

#include <QWidget>

#include "databases/ShapeEditorModel.h"
#include "officedraw/Picture.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace calyx {

class FormSurface;

struct Program;
class DrawingCanvas;
class FieldArray;

class DefaultSpectra : public QWidget {
    Q_OBJECT
public:
    explicit DefaultSpectra(Program &program, QWidget *parent = nullptr);

    const ShapeEditorModel &workingCopy() const { return model_; }
    const Picture &windowSurface() const { return surface_; }
    // Shows a kind as its menu item does (1 ceiling CAC .. 6 panel NRC).
    void showKind(int kind);

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void Activate();
    void LabelFrequencyAxis();
    void redraw(const BandSpectrum &shape);
    void showBoxes(const IndexedArray<std::string, 22, 39> &boxes);
    void showReflection(const IndexedArray<std::string, 22, 39> &texts);
    void bandLeave(int band);
    void targetLeave();
    void CmdModCalc_Click();
    void CmdModDone_Click();
    void setNote(const std::string &text);

    Program &program_;
    ShapeEditorModel model_;
    bool ExitWithoutSaving = false;

    Picture shape_{"PicSpectrum"};
    Picture surface_{"DefaultSpectraSurface"};
    FormSurface *formSurface_ = nullptr;  // paints surface_
    QMenuBar *menus_ = nullptr;
    DrawingCanvas *PicSpectrum = nullptr;
    QLabel *LabLevel = nullptr;
    QLabel *LabdB[40] = {};
    QLabel *LabRating = nullptr;
    QLabel *DatRating = nullptr;
    QLabel *LabModel = nullptr;
    QLineEdit *TxtModel = nullptr;
    QPushButton *CmdModCalc = nullptr;
    QPushButton *CmdModDone = nullptr;
    QLabel *LabNote = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdDone = nullptr;
    FieldArray *bands_ = nullptr;   // STC1(22..39)
    FieldArray *target_ = nullptr;  // TxtModel
};

}  // namespace calyx
