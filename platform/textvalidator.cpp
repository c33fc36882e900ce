#include "platform/textvalidator.h"

#include "core/cp932.h"

namespace piyomoji {

QValidator::State QuotedTextValidator::validate(QString &input, int &) const
{
    if (input.contains(QLatin1Char('"')) || !encodeCp932(input)) return Invalid;
    return Acceptable;
}

} // namespace piyomoji
