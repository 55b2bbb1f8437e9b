#pragma once
// The model masking window "Tune the Masking System" (registered as "Tune").

#include "masking/MaskingWindow.h"
#include "masking/TuneModel.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace calyx {

struct Program;

namespace masking {

class Tune : public MaskingWindow {
    Q_OBJECT
public:
    explicit Tune(Program &program, QWidget *parent = nullptr);
    TuneModel &tuneModel() { return t_; }

protected:
    void syncOwn() override;

private:
    void printSpectrum();
    void printSpectra();

    TuneModel &t_;
    QLabel *picWS_ = nullptr;
    std::string picWSShown_;
    QGroupBox *framRating_ = nullptr, *framLoss_ = nullptr, *framLevel_ = nullptr, *framPrint_ = nullptr;
    QPushButton *cmdPrtScr_ = nullptr, *cmdPrt_ = nullptr, *cmdPrtAll_ = nullptr;
};

}  // namespace masking
}  // namespace calyx
