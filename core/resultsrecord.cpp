/*
 * Converts between grade indexes 0 to 5 and labels whose full-width digit is U+FF11 plus the
 * index.
 */
#include "core/resultsrecord.h"

namespace piyomoji {

QString gradeName(int index) { return QString(QChar(0xFF11 + index)) + QStringLiteral("年"); }

int gradeIndex(const QString &text)
{
    for (int index = 0; index < gradeCount; ++index)
        if (text == gradeName(index)) return index;
    return 0;
}

} // namespace piyomoji
