#pragma once
// The office-design window: a thin widget over the OfficeEditor. Every user action runs the
// editor's handler; afterwards every widget shows the editor's state again with its signals
// blocked, so the editor alone decides which handlers run and in which order.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QScrollBar;

namespace calyx {

struct Program;
class OfficeEditor;
class BitmapStore;
class DrawingCanvas;
class DragOutline;

class Office : public QWidget {
    Q_OBJECT
public:
    explicit Office(Program &program, QWidget *parent = nullptr);
    ~Office() override;

    OfficeEditor &editor() { return *editor_; }
    // Shows the editor's state in every widget.
    void refresh();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Activate();
    // Runs a handler of the editor, then shows what it changed.
    void run(const std::function<void()> &handler);
    void build();
    void buildTypeChoice();
    void buildViews();
    void buildPanelFrames();
    void buildOfficeFrames();
    void buildPositionFrames();
    void buildPopups();
    void buildMaterials();
    void buildButtons();
    void buildQuick();
    bool planMouse(QEvent *event);
    bool materialEvent(const QString &name, QEvent *event);

    Program &program_;
    std::unique_ptr<OfficeEditor> editor_;
    std::unique_ptr<BitmapStore> bitmaps_;
    std::vector<std::function<void()>> mirrors_;  // one per mirrored control
    DrawingCanvas *plan_ = nullptr, *vert_ = nullptr, *sketch_ = nullptr;
    DragOutline *outline_ = nullptr;
    QLabel *labNote_ = nullptr;
    bool refreshing_ = false;
};

}  // namespace calyx
