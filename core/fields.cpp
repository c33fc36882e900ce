#include "core/fields.h"

#include "core/cp932.h"
#include "core/number.h"

namespace piyomoji {

namespace {

constexpr char quote = '"';
constexpr char comma = ',';
constexpr char blank = ' ';
constexpr char cr = '\r';
constexpr char lf = '\n';
constexpr QByteArrayView lineEnd = "\r\n";

bool isLineEndChar(char c) { return c == cr || c == lf; }

// The value of a field that holds a whole decimal number with an optional minus sign, by the
// program's one number rule; isNumber false for anything else. Out of range is reported as
// nothing.
std::optional<qint16> parseNumber(QByteArrayView field, bool &isNumber)
{
    // A field's bytes as characters one to one: code page 932 bytes give no digit but 0 to 9.
    const LeadingNumber number = leadingNumber(QString::fromLatin1(field));
    isNumber = number.length > 0 && number.length == field.size();
    if (!isNumber) return qint16(0);
    return number.value;
}

} // namespace

void FieldReader::skipBlanks()
{
    while (pos < data.size() && data[pos] == blank) ++pos;
}

bool FieldReader::atLineEnd() const { return pos < data.size() && isLineEndChar(data[pos]); }

void FieldReader::consumeSeparator()
{
    if (pos >= data.size()) return;
    if (data[pos] == comma) {
        ++pos;
    } else if (data[pos] == cr) {
        ++pos;
        if (pos < data.size() && data[pos] == lf) ++pos;
    } else if (data[pos] == lf) {
        ++pos;
    }
}

std::optional<QByteArrayView> FieldReader::nextField(Kind kind)
{
    skipBlanks();
    if (pos >= data.size()) {
        lastError = Error::EndOfData;
        return std::nullopt;
    }
    qsizetype start = pos;
    QByteArrayView field;
    if (data[pos] == quote) {
        start = ++pos;
        while (pos < data.size() && data[pos] != quote && !atLineEnd()) ++pos;
        field = data.sliced(start, pos - start);
        if (pos < data.size() && data[pos] == quote) ++pos;
    } else {
        while (pos < data.size() && data[pos] != comma && !atLineEnd() &&
               !(kind == Kind::Number && data[pos] == blank))
            ++pos;
        field = data.sliced(start, pos - start);
    }
    skipBlanks();
    consumeSeparator();
    lastError = Error::None;
    return field;
}

std::optional<QString> FieldReader::readText()
{
    const auto field = nextField(Kind::Text);
    if (!field) return std::nullopt;
    auto text = decodeCp932(*field);
    if (!text) lastError = Error::BadBytes;
    return text;
}

std::optional<qint16> FieldReader::readNumber(bool *isNumber)
{
    const auto field = nextField(Kind::Number);
    if (!field) return std::nullopt;
    bool wasNumber = false;
    const auto value = parseNumber(*field, wasNumber);
    if (isNumber) *isNumber = wasNumber;
    if (!value) lastError = Error::OutOfRange;
    return value;
}

void FieldWriter::separate()
{
    if (lineHasItem) out += comma;
    lineHasItem = true;
}

void FieldWriter::append(QStringView value)
{
    const auto bytes = encodeCp932(value);
    if (!bytes) {
        good = false;
        return;
    }
    out += *bytes;
}

FieldWriter &FieldWriter::text(QStringView value)
{
    // There is no escape for a quote or a line end inside a quoted text.
    if (value.contains(QChar(quote)) || value.contains(QChar(cr)) || value.contains(QChar(lf)))
        good = false;
    separate();
    out += quote;
    append(value);
    out += quote;
    return *this;
}

FieldWriter &FieldWriter::number(qint16 value)
{
    separate();
    out += QByteArray::number(value);
    return *this;
}

void FieldWriter::endLine()
{
    out += lineEnd;
    lineHasItem = false;
}

void FieldWriter::plainText(QStringView value)
{
    // A bare text reads back only if it holds no comma or line end and starts with
    // neither a blank (skipped on reading) nor a quote (read as a quoted text).
    if (value.contains(QChar(comma)) || value.contains(QChar(cr)) || value.contains(QChar(lf)) ||
        value.startsWith(QChar(blank)) || value.startsWith(QChar(quote)))
        good = false;
    append(value);
    out += lineEnd;
}

void FieldWriter::plainNumber(qint16 value)
{
    // A blank stands where the sign of a negative number would, and one more follows.
    if (value >= 0) out += blank;
    out += QByteArray::number(value);
    out += blank;
    out += lineEnd;
}

} // namespace piyomoji
