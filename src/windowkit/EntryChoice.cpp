#include "windowkit/EntryChoice.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <memory>
#include <utility>

namespace calyx {

namespace {

using Choose = std::function<void(const QModelIndex &)>;

// Enter chooses the view's current entry: the one the keys moved the highlight to, or again
// after a message about it, or the one the view made current on taking the focus.
class EnterChooses : public QObject {
public:
    EnterChooses(QAbstractItemView *view, std::shared_ptr<Choose> choose)
        : QObject(view), view_(view), choose_(std::move(choose)) {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // (An entry being edited takes the keys itself; none of them reach the view.)
        if (watched == view_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            const QModelIndex current = view_->currentIndex();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current.isValid()) (*choose_)(current);
        }
        return false;  // the view goes on as usual
    }

private:
    QAbstractItemView *view_;
    std::shared_ptr<Choose> choose_;
};

}  // namespace

void onEntryChosen(QAbstractItemView *view, Choose choose, KeysMove keys) {
    auto shared = std::make_shared<Choose>(std::move(choose));
    QObject::connect(view, &QAbstractItemView::clicked, view, [shared](const QModelIndex &index) {
        if (index.isValid()) (*shared)(index);
    });
    if (keys == KeysMove::Choose) {
        // The keys select the entry they make current. A press of the mouse makes its entry
        // current before it selects it, so the click is left to the release above.
        QItemSelectionModel *selection = view->selectionModel();
        QObject::connect(selection, &QItemSelectionModel::currentChanged, view,
                         [selection, shared](const QModelIndex &current, const QModelIndex &) {
                             if (current.isValid() && selection->isSelected(current)) (*shared)(current);
                         });
    }
    new EnterChooses(view, shared);
}

}  // namespace calyx
