#pragma once

#include <QValidator>

namespace piyomoji {

// For a text box whose content goes into a quoted text of a data file: it takes only what
// the file can hold and give back, so no double quote and no character outside code page 932.
class QuotedTextValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

} // namespace piyomoji
