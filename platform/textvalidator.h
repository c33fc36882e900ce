#pragma once

#include <QValidator>

namespace piyomoji {

class Platform;

// For a text box whose content goes into a quoted text of a data file: it takes only what
// the file can hold and give back, so no double quote and no character outside code page 932.
// The first character outside code page 932 it drops is said so, once, in a message box shown
// after the key or the paste that brought it.
class QuotedTextValidator : public QValidator {
    Q_OBJECT
public:
    QuotedTextValidator(QObject *parent, Platform &sys);
    State validate(QString &input, int &pos) const override;

private:
    Platform &sys;
    mutable bool said = false;
};

} // namespace piyomoji
