#include "windowkit/TextFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QStylePainter>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include "platform/Twips.h"
#include "windowkit/Overlay.h"

namespace calyx {

void setTextToFit(QAbstractButton *button, const QString &text) {
    button->setText(text);
    const QFontMetrics fm = button->fontMetrics();
    const int textWidth = fm.horizontalAdvance(text);
    // What the control needs beside its text: the indicator, the spacing and the margins.
    const int room = button->width() - (button->sizeHint().width() - textWidth);
    if (textWidth > room) button->setText(fm.elidedText(text, Qt::ElideRight, std::max(0, room)));
}

namespace {

// Properties a label set by setLabelTextToFit keeps: its whole text, its own tool tip while the
// whole text stands in its place, and whether the whole text is its tip.
constexpr const char *kWholeLabelText = "calyxWholeLabelText";
constexpr const char *kLabelOwnTip = "calyxLabelOwnToolTip";
constexpr const char *kLabelTipIsText = "calyxLabelToolTipIsText";
// Letters are narrowed to no less than this share of their width for a picture of a window.
constexpr int kNarrowestStretch = 50;

// Pixels across a one-line label has for its text: its width less what it needs beside its
// text (frame, margins, indent), which does not change with the text.
int labelRoom(const QLabel *label, const QFontMetrics &fm) {
    return label->width() - (label->minimumSizeHint().width() - fm.horizontalAdvance(label->text()));
}

bool labelFits(const QLabel *label) { return label->minimumSizeHint().width() <= label->width(); }

}  // namespace

void setLabelTextToFit(QLabel *label, const QString &text) {
    label->setProperty(kWholeLabelText, text);
    label->setText(text);
    const bool cut = !labelFits(label);
    if (cut) {
        const QFontMetrics fm = label->fontMetrics();
        int room = labelRoom(label, fm);
        label->setText(fm.elidedText(text, Qt::ElideRight, std::max(0, room)));
        // The label measures its text by its letters' bounds, a pixel or so wider than their
        // advance at times: give up letters until it fits.
        while (!labelFits(label) && room > 0) label->setText(fm.elidedText(text, Qt::ElideRight, --room));
    }
    const bool tipIsText = label->property(kLabelTipIsText).toBool();
    if (cut) {
        if (!tipIsText) {
            label->setProperty(kLabelOwnTip, label->toolTip());
            label->setProperty(kLabelTipIsText, true);
        }
        label->setToolTip(text);
    } else if (tipIsText) {
        label->setToolTip(label->property(kLabelOwnTip).toString());
        label->setProperty(kLabelTipIsText, false);
    }
}

QString wholeLabelText(const QLabel *label) {
    const QVariant whole = label->property(kWholeLabelText);
    return whole.isValid() ? whole.toString() : label->text();
}

WholeLabelTexts::WholeLabelTexts(QWidget *window) {
    if (!window) return;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        const QString whole = label->property(kWholeLabelText).toString();
        if (whole.isEmpty() || label->text() == whole) continue;
        const Kept kept{label, label->text(), label->font(), label->testAttribute(Qt::WA_SetFont)};
        QFont narrow = label->font();
        const int room = labelRoom(label, label->fontMetrics());
        const int needed = label->fontMetrics().horizontalAdvance(whole);
        if (needed <= 0 || room <= 0) continue;
        // The widest letters that fit, found from the first guess downwards.
        int stretch = std::min(100, 100 * room / needed);
        for (; stretch >= kNarrowestStretch; --stretch) {
            narrow.setStretch(stretch);
            if (QFontMetrics(narrow).horizontalAdvance(whole) <= room) break;
        }
        if (stretch < kNarrowestStretch) continue;
        kept_.push_back(kept);
        label->setFont(narrow);
        label->setText(whole);
    }
}

WholeLabelTexts::~WholeLabelTexts() {
    for (const Kept &k : kept_) {
        if (!k.label) continue;
        k.label->setFont(k.ownFont ? k.font : QFont());
        k.label->setText(k.text);
    }
}

void fitListToItems(QComboBox *box) {
    QAbstractItemView *list = box->view();
    list->setTextElideMode(Qt::ElideRight);
    int widest = 0;
    for (int i = 0; i < box->count(); ++i) widest = std::max(widest, list->sizeHintForIndex(box->model()->index(i, 0)).width());
    if (box->count() > box->maxVisibleItems())
        widest += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    list->setMinimumWidth(widest + 2 * list->frameWidth());
}

namespace {

// Properties a drop-down keeps for the fitting: the place its window gave it, the place the
// fitting gave it, and its window's own tool tip, kept while the whole choice stands in its
// place. A drop-down or list also notes that a fitting is due and what it watches.
constexpr const char *kDesignedPlace = "calyxDesignedPlace";
constexpr const char *kFittedPlace = "calyxFittedPlace";
constexpr const char *kOwnTip = "calyxOwnToolTip";
constexpr const char *kTipIsChoice = "calyxToolTipIsChoice";
constexpr const char *kFitPending = "calyxFitPending";
constexpr const char *kWatchedChoices = "calyxWatchedChoices";
constexpr const char *kWatchedModel = "calyxWatchedModel";

// An edit field's text stands this many pixels in from its contents on each side.
constexpr int kEditTextMargin = 2;
// Room kept free between a widened drop-down and its neighbours or its parent's edge.
constexpr double kGapTwips = 60;

// The standard dialogs of the toolkit keep their own layout.
bool inToolkitDialog(const QWidget *w) {
    const QWidget *window = w->window();
    for (const char *name : {"QFileDialog", "QInputDialog", "QColorDialog", "QFontDialog", "QMessageBox",
                             "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog", "QProgressDialog",
                             "QErrorMessage", "QWizard"})
        if (window->inherits(name)) return true;
    return false;
}

bool layoutHolds(const QLayout *layout, const QWidget *w) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w) return true;
        if (item->layout() && layoutHolds(item->layout(), w)) return true;
    }
    return false;
}

// Whether a layout of the parent places the control (its window did not place it itself).
bool placedByLayout(const QWidget *w) {
    const QWidget *parent = w->parentWidget();
    return parent && parent->layout() && layoutHolds(parent->layout(), w);
}

// ---- drop-downs ------------------------------------------------------------------------------

// The text a closed drop-down stands for: its choice, or its prompt while nothing is chosen.
QString choiceText(const QComboBox *box) {
    if (!box->isEditable() && box->currentIndex() < 0 && !box->placeholderText().isEmpty())
        return box->placeholderText();
    return box->currentText();
}

QStyleOptionComboBox comboOption(const QComboBox *box) {
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.frame = box->hasFrame();
    if (box->hasFocus() && !opt.editable) opt.state |= QStyle::State_Selected;
    opt.subControls = QStyle::SC_All;
    opt.currentText = box->currentText();
    const int index = box->currentIndex();
    if (index >= 0) {
        opt.currentIcon = box->itemIcon(index);
        const QVariant alignment = box->itemData(index, Qt::TextAlignmentRole);
        if (alignment.isValid()) opt.textAlignment = static_cast<Qt::Alignment>(alignment.toInt());
    }
    opt.iconSize = box->iconSize();
    // The open list is a window of its own, a child of the drop-down.
    for (const QObject *o : box->children())
        if (auto *w = qobject_cast<const QWidget *>(o); w && w->isWindow() && w->isVisible())
            opt.state |= QStyle::State_On;
    return opt;
}

QStyleOptionFrame editOption(const QLineEdit *edit, const QRect &rect) {
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = rect;
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (edit->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
    opt.features = QStyleOptionFrame::None;
    return opt;
}

// Where an edit field of the given size shows its line of text: its contents less its text
// margins and its own margin beside the text.
QRect editTextLine(const QLineEdit *edit, const QSize &size) {
    const QMargins own = edit->contentsMargins();
    const QRect contents = QRect(QPoint(0, 0), size).marginsRemoved(own);
    const QStyleOptionFrame opt = editOption(edit, contents);
    const QRect r =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit).marginsRemoved(edit->textMargins());
    const QFontMetrics fm = edit->fontMetrics();
    const int high = std::max(fm.boundingRect(edit->text()).height(), fm.height());
    int top = r.y() + (r.height() - high + 1) / 2;
    if (edit->alignment() & Qt::AlignTop) top = r.y() + 1;
    else if (edit->alignment() & Qt::AlignBottom) top = r.bottom() + 1 - high - 1;
    return QRect(r.x() + kEditTextMargin, top, r.width() - 2 * kEditTextMargin, high);
}

QFontMetrics choiceMetrics(const QComboBox *box) {
    return box->lineEdit() ? box->lineEdit()->fontMetrics() : box->fontMetrics();
}

// Pixels across that a drop-down of its present width has for the text of its choice.
int choiceRoom(const QComboBox *box) {
    const QStyleOptionComboBox opt = comboOption(box);
    QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    if (!opt.currentIcon.isNull()) field.setWidth(field.width() - box->iconSize().width() - 4);
    // An edit field shows its text whole only with room for the text cursor after it.
    if (const QLineEdit *edit = box->lineEdit()) return editTextLine(edit, field.size()).width() - 1;
    // The label stands a pixel in from each side of the field.
    return field.width() - 2;
}

bool paintChoice(QComboBox *box) {
    const QString text = choiceText(box);
    const QString shown = shownChoice(box);
    if (shown == text) return false;  // whole: the drop-down paints itself
    QStylePainter p(box);
    p.setPen(box->palette().color(QPalette::Text));
    QStyleOptionComboBox opt = comboOption(box);
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    if (box->currentIndex() < 0) opt.palette.setBrush(QPalette::ButtonText, opt.palette.placeholderText());
    opt.currentText = shown;
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
    return true;
}

// The edit field of an editable drop-down, while the user is not in it.
bool paintEditedChoice(QLineEdit *edit, const QComboBox *box) {
    if (edit->hasFocus()) return false;
    const QString shown = shownChoice(box);
    if (shown == edit->text()) return false;
    QPainter p(edit);
    const QStyleOptionFrame opt = editOption(edit, edit->contentsRect());
    edit->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    p.setClipRect(contents.marginsRemoved(edit->textMargins()));
    p.setPen(edit->palette().color(QPalette::Text));
    const Qt::Alignment across =
        QStyle::visualAlignment(edit->layoutDirection(), edit->alignment()) & Qt::AlignHorizontal_Mask;
    p.drawText(editTextLine(edit, edit->size()), static_cast<int>(across | Qt::AlignTop), shown);
    return true;
}

// The whole choice as the tool tip while the drop-down cuts it; the window's own tip otherwise.
void showCutChoiceAsTip(QComboBox *box) {
    const QString text = choiceText(box);
    const bool cut = shownChoice(box) != text;
    const bool tipIsChoice = box->property(kTipIsChoice).toBool();
    if (cut) {
        if (!tipIsChoice) {
            box->setProperty(kOwnTip, box->toolTip());
            box->setProperty(kTipIsChoice, true);
        }
        if (box->toolTip() != text) box->setToolTip(text);
    } else if (tipIsChoice) {
        box->setToolTip(box->property(kOwnTip).toString());
        box->setProperty(kTipIsChoice, false);
    }
}

// The places of the overlays of a drop-down's window, shown or not, in pixels of its parent: an
// overlay raised later must not find a drop-down grown under it. An overlay that holds the
// drop-down is no obstacle.
std::vector<QRect> overlayPlaces(const QComboBox *box) {
    const QWidget *window = box->window();
    const QWidget *parent = box->parentWidget();
    std::vector<QRect> places;
    for (const QWidget *w : window->findChildren<QWidget *>())
        if (isOverlay(w) && w->window() == window && !w->isAncestorOf(box))
            places.emplace_back(parent->mapFrom(window, w->mapTo(window, QPoint(0, 0))), w->size());
    return places;
}

// Narrows the room beside a drop-down's designed place to what stands beside it, at its height.
void keepClearOf(const QRect &other, const QRect &designed, int gap, int &leftmost, int &rightmost) {
    if (other.bottom() < designed.top() || other.top() > designed.bottom()) return;
    if (other.left() > designed.right()) rightmost = std::min(rightmost, other.left() - 1 - gap);
    else leftmost = std::max(leftmost, other.right() + 1 + gap);
}

// Widens a drop-down that its window placed, within the free room beside it: to the right as
// far as its longest entry (and its present text) needs, so that its left edge stays in line
// with what stands above and below it; to the left as well only where that makes the present
// choice whole. It never grows into the area of an overlay of its window, and one whose place
// already lies under an overlay stays as its window placed it.
void widenToFit(QComboBox *box) {
    QWidget *parent = box->parentWidget();
    if (!parent || box->isWindow() || placedByLayout(box)) return;
    QRect designed = box->property(kDesignedPlace).toRect();
    if (!designed.isValid()) {
        designed = box->geometry();
        box->setProperty(kDesignedPlace, designed);
    }
    const QFontMetrics fm = choiceMetrics(box);
    const int current = fm.horizontalAdvance(choiceText(box));
    int widest = current;
    for (int i = 0; i < box->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(box->itemText(i)));
    // What the drop-down needs beside its text (frame, arrow, margins) does not change with its width.
    const int besides = box->width() - choiceRoom(box);
    const int forLongest = widest + besides - designed.width();
    const int forCurrent = current + besides - designed.width();
    QRect fitted = designed;
    const std::vector<QRect> overlays = overlayPlaces(box);
    const bool underOverlay =
        std::any_of(overlays.begin(), overlays.end(), [&designed](const QRect &o) { return o.intersects(designed); });
    if (forLongest > 0 && !underOverlay) {
        const int gap = twipsToPixels(kGapTwips);
        int leftmost = gap;
        int rightmost = parent->width() - 1 - gap;
        if (QWidget *window = box->window(); parent != window) {
            const QRect inWindow(parent->mapFrom(window, QPoint(0, 0)), window->size());
            leftmost = std::max(leftmost, inWindow.left() + gap);
            rightmost = std::min(rightmost, inWindow.right() - gap);
        }
        for (const QObject *o : parent->children()) {
            const auto *w = qobject_cast<const QWidget *>(o);
            if (!w || w == box || w->isWindow()) continue;
            const QRect g = w->geometry();
            // A frame that lies over the drop-down already covers it whatever its width.
            if (g.intersects(designed)) continue;
            keepClearOf(g, designed, gap, leftmost, rightmost);
        }
        for (const QRect &o : overlays) keepClearOf(o, designed, gap, leftmost, rightmost);
        const int right = std::min(forLongest, std::max(0, rightmost - designed.right()));
        const int leftRoom = std::max(0, designed.left() - leftmost);
        const int left = forCurrent > right && forCurrent - right <= leftRoom ? forCurrent - right : 0;
        fitted.adjust(-left, 0, right, 0);
    }
    if (fitted != box->geometry()) {
        box->setProperty(kFittedPlace, fitted);
        box->setGeometry(fitted);
    }
}

void fitChoice(QComboBox *box) {
    box->setProperty(kFitPending, false);
    widenToFit(box);
    showCutChoiceAsTip(box);
    box->update();
}

void fitChoiceSoon(QComboBox *box) {
    if (box->property(kFitPending).toBool()) return;
    box->setProperty(kFitPending, true);
    QTimer::singleShot(0, box, [box] { fitChoice(box); });
}

void watchChoices(QComboBox *box) {
    if (box->property(kWatchedChoices).toBool()) return;
    box->setProperty(kWatchedChoices, true);
    QAbstractItemModel *model = box->model();
    const auto soon = [box] { fitChoiceSoon(box); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, box, soon);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, box, soon);
    QObject::connect(model, &QAbstractItemModel::modelReset, box, soon);
    QObject::connect(model, &QAbstractItemModel::dataChanged, box, soon);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, box, soon);
    // The tip follows the choice at once; the width a moment later.
    const auto chosen = [box] {
        showCutChoiceAsTip(box);
        fitChoiceSoon(box);
    };
    QObject::connect(box, &QComboBox::currentTextChanged, box, chosen);
    QObject::connect(box, &QComboBox::currentIndexChanged, box, chosen);
}

// ---- lists -------------------------------------------------------------------------------------

// A list of rows (a list or a folder tree) of a window, not the list of an open drop-down.
QAbstractItemView *rowList(QObject *o) {
    auto *view = qobject_cast<QAbstractItemView *>(o);
    if (!view || (!qobject_cast<QListView *>(view) && !qobject_cast<QTreeView *>(view))) return nullptr;
    if (view->window()->windowType() == Qt::Popup || inToolkitDialog(view)) return nullptr;
    return view;
}

// The height of a row: the first row's, or for an empty list that of a row of text.
int rowHeight(const QAbstractItemView *view) {
    const QAbstractItemModel *model = view->model();
    int high = 0;
    if (model && model->rowCount(view->rootIndex()) > 0) {
        high = view->sizeHintForRow(0);
    } else {
        QStyleOptionViewItem opt;
        opt.initFrom(view);
        opt.font = view->font();
        opt.fontMetrics = view->fontMetrics();
        opt.features = QStyleOptionViewItem::HasDisplay;
        opt.text = QStringLiteral("X");
        opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        high = view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), view).height();
    }
    if (const auto *list = qobject_cast<const QListView *>(view)) high += 2 * list->spacing();
    return high;
}

void snapToRows(QAbstractItemView *view) {
    view->setProperty(kFitPending, false);
    if (!view->isVisible()) return;
    const int row = rowHeight(view);
    if (row <= 0) return;
    const int seen = view->viewport()->height();
    const int rows = std::max(1, seen / row);
    const int change = rows * row - seen;
    if (change == 0) return;
    if (placedByLayout(view)) view->setMaximumHeight(view->height() + change);
    else view->resize(view->width(), view->height() + change);
}

void snapToRowsSoon(QAbstractItemView *view) {
    if (view->property(kFitPending).toBool()) return;
    view->setProperty(kFitPending, true);
    QTimer::singleShot(0, view, [view] { snapToRows(view); });
}

void watchRows(QAbstractItemView *view) {
    QAbstractItemModel *model = view->model();
    const auto watched = reinterpret_cast<quintptr>(model);
    if (!model || view->property(kWatchedModel).value<quintptr>() == watched) return;
    view->setProperty(kWatchedModel, QVariant::fromValue(watched));
    // The connections end with the view, but a list's own model is deleted, and resets, after
    // the list's destructors have run: what is left of the list then is a plain widget, no
    // list to fit. Its current type tells.
    QObject *object = view;
    const auto soon = [object] {
        if (auto *live = qobject_cast<QAbstractItemView *>(object)) snapToRowsSoon(live);
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view, soon);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, soon);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, view, soon);
}

// An overlay placed anew: the drop-downs of its window are fitted again around its new area.
void fitAroundOverlay(QWidget *overlay) {
    for (QComboBox *box : overlay->window()->findChildren<QComboBox *>())
        if (box->property(kDesignedPlace).isValid()) fitChoiceSoon(box);
}

class TextFitBehaviour : public QObject {
public:
    explicit TextFitBehaviour(QObject *parent) : QObject(parent) { setObjectName("TextFitBehaviour"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Paint:
            break;
        default:
            return false;
        }
        if (auto *box = qobject_cast<QComboBox *>(watched)) return comboEvent(box, event);
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            if (auto *w = qobject_cast<QWidget *>(watched); w && isOverlay(w)) fitAroundOverlay(w);
        if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && event->type() == QEvent::Paint) {
            auto *box = qobject_cast<QComboBox *>(edit->parentWidget());
            if (box && box->lineEdit() == edit && !inToolkitDialog(box)) return paintEditedChoice(edit, box);
            return false;
        }
        if (QAbstractItemView *view = rowList(watched)) {
            if (event->type() == QEvent::Show) {
                watchRows(view);
                snapToRows(view);
            } else if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
                snapToRowsSoon(view);
            }
            return false;
        }
        if (event->type() == QEvent::Resize && watched->isWidgetType()) {
            if (QAbstractItemView *view = rowList(watched->parent()); view && view->viewport() == watched)
                snapToRowsSoon(view);
        }
        return false;
    }

private:
    static bool comboEvent(QComboBox *box, QEvent *event) {
        if (inToolkitDialog(box)) return false;
        switch (event->type()) {
        case QEvent::Polish:
            watchChoices(box);
            break;
        case QEvent::Show:
            fitChoice(box);
            break;
        case QEvent::Resize:
        case QEvent::Move:
            // A new place from its window: fit it again from there.
            if (box->geometry() != box->property(kFittedPlace).toRect()) {
                box->setProperty(kDesignedPlace, box->geometry());
                fitChoiceSoon(box);
            }
            break;
        case QEvent::FontChange:
        case QEvent::StyleChange:
            fitChoiceSoon(box);
            break;
        case QEvent::Paint:
            return !box->isEditable() && paintChoice(box);
        default:
            break;
        }
        return false;
    }
};

}  // namespace

QString shownChoice(const QComboBox *box) {
    const QString text = choiceText(box);
    const QFontMetrics fm = choiceMetrics(box);
    const int room = choiceRoom(box);
    if (fm.horizontalAdvance(text) <= room) return text;
    return fm.elidedText(text, Qt::ElideRight, std::max(0, room));
}

void installTextFit(QApplication &app) {
    if (app.findChild<QObject *>("TextFitBehaviour", Qt::FindDirectChildrenOnly)) return;
    app.installEventFilter(new TextFitBehaviour(&app));
}

}  // namespace calyx
