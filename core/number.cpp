/*
 * Scans sign and digits in one pass, keeping the length taken apart from the value, so that no
 * number and one out of range stay distinct.
 */
#include "core/number.h"

#include <limits>

namespace piyomoji {

namespace {

// The value of a decimal digit, half-width or full-width; -1 for anything else.
int digitValue(QChar c)
{
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'０' && c <= u'９') return c.unicode() - u'０';
    return -1;
}

bool isMinus(QChar c) { return c == u'-' || c == u'－'; }

} // namespace

LeadingNumber leadingNumber(QStringView text)
{
    LeadingNumber number;
    qsizetype i = 0;
    number.negative = !text.isEmpty() && isMinus(text[0]);
    if (number.negative) ++i;
    // The magnitude stops at 32769, one more than -32768 needs: a long run of digits cannot
    // overflow, yet stays out of range under either sign (99999 ends as 32769).
    constexpr qint32 limit = std::numeric_limits<qint16>::max() + 1;
    qint32 magnitude = 0;
    const qsizetype first = i;
    for (; i < text.size() && digitValue(text[i]) >= 0; ++i)
        magnitude = std::min(magnitude * 10 + digitValue(text[i]), limit + 1);
    // A minus sign alone is no number, and leaves `negative` false.
    if (i == first) return {};
    number.length = i;
    const qint32 value = number.negative ? -magnitude : magnitude;
    if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max())
        number.value = qint16(value);
    return number;
}

qint16 shownNumber(QStringView text)
{
    const LeadingNumber number = leadingNumber(text);
    // Comes before the look at `value`, which is empty in this case too.
    if (number.length == 0) return 0;
    if (number.value) return *number.value;
    return number.negative ? std::numeric_limits<qint16>::min()
                           : std::numeric_limits<qint16>::max();
}

} // namespace piyomoji
