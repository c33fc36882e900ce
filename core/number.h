#pragma once

#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace piyomoji {

// The one rule for reading a whole decimal number, shared by the data files' fields and the
// editor's position and length boxes: an optional minus sign and decimal digits at the start
// of a text. The digits and the sign may be half-width or full-width (１２, －３), since a box
// shows a full-width digit as the number it is; a field of a data file holds bytes, which
// never give a full-width digit.
struct LeadingNumber {
    qsizetype length = 0; // characters taken, the sign included; 0: no number at the start
    bool negative = false;
    std::optional<qint16> value; // nothing: outside the signed 16-bit range
};

LeadingNumber leadingNumber(QStringView text);

// The number a box shows: the number it begins with, 0 when it begins with none; beyond the
// signed 16-bit range it stops at the end of the range.
qint16 shownNumber(QStringView text);

} // namespace piyomoji
