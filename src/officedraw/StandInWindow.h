#pragma once
// A small window that hosts the three office views the way the office-design window will:
// plan and elevation side by side above the sketch, the note line and facing captions, the
// wall options and the shelf and light boxes. It serves the tests and a look at the
// drawings (calyx_drawdemo) until the office-design window exists.

#include <QWidget>
#include <memory>

#include "officedraw/DrawingCanvas.h"
#include "officedraw/OfficeDrawing.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace calyx {

// A plausible design of the given type with every fixture on, for looking at the drawings.
DrawingDesign sampleDrawingDesign(int officeType);

class DrawingStandIn : public QWidget, public DrawingControls {
    Q_OBJECT
public:
    DrawingStandIn(const Constants &constants, const std::string &programFolder, QWidget *parent = nullptr);
    ~DrawingStandIn() override;

    OfficeDrawing &drawing() { return *drawing_; }
    DrawingCanvas *plan() const { return plan_; }
    DrawingCanvas *elevation() const { return vert_; }
    DrawingCanvas *sketch() const { return office_; }

    // Takes the design, draws it as the office window does when a type is picked, and
    // repaints.
    void showDesign(const DrawingDesign &design);

    // DrawingControls
    void setCaption(Label label, const std::string &text) override;
    void setWallOptionEnabled(int index, bool enabled) override;
    void check(Box box) override;
    bool isChecked(Box box) const override;

private:
    std::unique_ptr<BitmapStore> bitmaps_;
    std::unique_ptr<OfficeDrawing> drawing_;
    DrawingCanvas *plan_ = nullptr, *vert_ = nullptr, *office_ = nullptr;
    QComboBox *type_ = nullptr;
    QLabel *note_ = nullptr, *talkFace_ = nullptr, *listFace_ = nullptr;
    QCheckBox *wall_[4] = {};
    QCheckBox *book_ = nullptr, *light_ = nullptr;
};

}  // namespace calyx
