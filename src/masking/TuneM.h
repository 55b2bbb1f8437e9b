/*
 * Declares the window that shows a TuneMModel; user actions go to the model, and syncOwn() brings
 * the added widgets up to date from it.
 */
#pragma once
// The measured masking window "Set the Desired Masking System" (registered as "TuneM").

#include <string>
#include <vector>

#include "masking/MaskingWindow.h"
#include "masking/TuneMModel.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace calyx {

struct Program;

namespace masking {

class TuneM : public MaskingWindow {
    Q_OBJECT
public:
    explicit TuneM(Program &program, QWidget *parent = nullptr);
    TuneMModel &tuneModel() { return t_; }

protected:
    void syncOwn() override;

private:
    // Refers to the model held by the base class, so it needs no deletion here.
    TuneMModel &t_;
    QGroupBox *framOps_ = nullptr, *framRating_ = nullptr, *framPrint_ = nullptr, *framDetails_ = nullptr;
    QPushButton *cmdView_ = nullptr, *cmdExit_ = nullptr, *cmdPrtScr_ = nullptr, *cmdPrt_ = nullptr,
                *cmdPrtAll_ = nullptr;
    // Eleven entries let tests 1 to 10 be their own index.
    QPushButton *cmdNr_[11] = {};
    QLabel *labNr_[11] = {};
    DrawingCanvas *picGBase_ = nullptr, *picGraph_ = nullptr;
    Picture gBase_{"PicGBase"};
    std::vector<PlacedText> shownGBase_;
};

}  // namespace masking
}  // namespace calyx
