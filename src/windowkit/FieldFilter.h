#pragma once
// A typing filter for a text field: a keystroke or paste whose result the filter refuses
// never reaches the field.

#include <QLineEdit>
#include <QValidator>
#include <functional>
#include <string>

namespace calyx {

class FieldFilter : public QValidator {
public:
    using Test = std::function<bool(const std::string &)>;
    FieldFilter(Test test, QObject *parent) : QValidator(parent), test_(std::move(test)) {}
    State validate(QString &input, int &) const override {
        return test_(input.toStdString()) ? Acceptable : Invalid;
    }

private:
    Test test_;
};

inline void setFieldFilter(QLineEdit *field, FieldFilter::Test test) {
    field->setValidator(new FieldFilter(std::move(test), field));
}

// Whether the last character of a text, its surrounding blanks removed, is one of Allowed
// (compared in capitals); an empty text passes.
bool lastCharacterAllowed(const std::string &text, const std::string &allowed);
// The same when any character but a double quote passes.
bool lastCharacterNotQuote(const std::string &text);
// A text in capitals (letters of every alphabet).
std::string toCapitals(const std::string &text);

}  // namespace calyx
