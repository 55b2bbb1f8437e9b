#include "windowkit/EntryChoice.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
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

// The field of a drop-down list that takes typing. The list looks the field's text up among its
// entries whenever the field reports its editing finished, and takes a match for the user's
// choice; the field reports it on Enter, and also when it loses the focus. Losing the focus is
// no choice, so the field says nothing while it loses the focus; Enter still reports it.
class ListField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent *event) override {
        const QSignalBlocker silent(this);
        QLineEdit::focusOutEvent(event);
    }
};

}  // namespace

void makeEditableList(QComboBox *box, std::function<void(int)> choose) {
    box->setEditable(true);
    box->setLineEdit(new ListField(box));
    box->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(box, &QComboBox::activated, box, [choose = std::move(choose)](int index) {
        if (index >= 0) choose(index);
    });
}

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
