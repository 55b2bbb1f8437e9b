#pragma once
// A family of numeric text fields that behave alike, as every editor window's field arrays
// do: a typing filter, a hint on the note line when a field gets the focus, a field showing 0
// emptied as it gets the focus, Up/Down/Enter moving along the family, and a rule run when a
// field is left (an empty field may instead beep and ask for data).
//
// A field's getting and leaving the focus count only when the user moves between controls of
// the window: a message box or a file dialog coming up and going again, or the user visiting
// another application, neither leaves the field nor enters it anew.

#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QLineEdit;
class QWidget;

namespace calyx {

class Messages;

class FieldArray : public QObject {
public:
    // Which field text counts as a 0 to empty when the field gets the focus.
    enum class ZeroRule { Keep, ValueZero /* reads as the number 0 */, TextZero /* "0" once blanks go */ };
    // Where Enter takes the focus: nowhere, to the next field (from the last to `enterTarget`,
    // or round to the first when there is none), or always to `enterTarget`.
    enum class EnterMove { None, Next, Target };

    struct Setup {
        std::string allowed = "0123456789.";
        // The filter acts only while this says so (null: always).
        std::function<bool()> typingActive;
        // The note line's text when field i gets the focus; nullopt leaves the note as it is.
        std::function<std::optional<std::string>(int i)> hint;
        ZeroRule zero = ZeroRule::Keep;
        // Whether the zero rule applies at this focus (null: always); asked before gotFocus.
        std::function<bool(int i)> zeroApplies;
        bool arrows = true;
        EnterMove enter = EnterMove::Next;
        QWidget *enterTarget = nullptr;
        // Non-empty: leaving a field whose trimmed text is empty beeps, shows this note and
        // runs no rule.
        std::string emptyNote;
        Messages *messages = nullptr;  // for the beep
        std::function<void(const std::string &)> setNote;
        std::function<void(int i)> gotFocus;  // after the hint
        std::function<void(int i)> leave;     // the field's rule
    };

    FieldArray(QObject *parent, Setup setup);

    // Adds field i of the family; fields are visited in the order of their indexes.
    void add(int i, QLineEdit *field);
    QLineEdit *field(int i) const;
    int first() const;
    int last() const;
    // The index of a field of the family, or nullopt.
    std::optional<int> indexOf(const QObject *widget) const;
    // Moves the focus to field i now.
    void focus(int i);
    // Gives the focus back to field i once the present focus change has ended (from a rule).
    void refocus(int i);
    // Runs the leaving steps of the field that has the focus, if one of the family has it.
    void leaveFocused();
    QWidget *enterTarget() const { return setup_.enterTarget; }
    void setEnterTarget(QWidget *w) { setup_.enterTarget = w; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enter(int i);
    void leave(int i);
    bool key(int i, int key);
    int next(int i) const;
    int previous(int i) const;

    Setup setup_;
    std::map<int, QLineEdit *> fields_;
    std::optional<int> dormant_;  // the field that had the focus when the window went inactive
};

}  // namespace calyx
