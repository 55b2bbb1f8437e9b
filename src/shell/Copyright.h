#pragma once
// The agreement screen shown at start-up: the end-user agreement to read, accept or leave.

#include <QDialog>
#include <string>

#include "core/Bands.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace calyx {

using AgreementLines = IndexedArray<std::string, 1, 40>;

class Copyright : public QDialog {
    Q_OBJECT
public:
    explicit Copyright(QWidget *parent = nullptr);

    // The 40 lines of the agreement: line 1 the heading, 2 to 40 the body.
    static void LoadText(int16_t &count, AgreementLines &lines);
    // The note shown under the agreement.
    static std::string noteText();

    // True when the user chose EXIT (or closed the window) rather than accepting.
    bool exitChosen() const { return exitChosen_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    bool exitChosen_ = false;
};

}  // namespace calyx
