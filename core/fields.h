#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace piyomoji {

// The field syntax shared by the data files (problem sets, results files, the learner list).
//
// Reading takes one field after another, wherever the line ends fall:
//  1. blanks in front of a field are skipped;
//  2. a field that begins with a double quote is a text up to the next double quote
//     (commas and blanks belong to it); without a closing quote it ends at the line end;
//  3. any other field runs up to the next comma or line end, a number field also up to
//     a blank; an unquoted text keeps blanks at its end;
//  4. after a field, blanks are skipped and one comma or one line end is consumed;
//     anything else starts the next field;
//  5. a number is a whole decimal number with an optional minus sign; a field that is
//     not one reads as 0; a number outside the signed 16-bit range is an error;
//  6. a comma straight after a comma, or an empty line, is an empty field;
//  7. asking for a field at the end of the data is an error.
// A line ends at CR LF, at a lone CR or at a lone LF. Texts are code page 932 in the
// file; a text field that is no valid code page 932 is an error.
class FieldReader {
public:
    enum class Error { None, EndOfData, BadBytes, OutOfRange };

    explicit FieldReader(QByteArrayView bytes) : data(bytes) {}

    // The next field as a text; nothing on an error.
    std::optional<QString> readText();
    // The next field as a number; nothing on an error. isNumber, when given, tells
    // whether the field was a number at all (a field that is not reads as 0).
    std::optional<qint16> readNumber(bool *isNumber = nullptr);

    // What made the last read fail.
    Error error() const { return lastError; }

private:
    enum class Kind { Text, Number };
    std::optional<QByteArrayView> nextField(Kind kind);
    void skipBlanks();
    bool atLineEnd() const;
    void consumeSeparator();

    QByteArrayView data;
    qsizetype pos = 0;
    Error lastError = Error::None;
};

// Writes the quoted-list form (problem-set and results files: items on a line, separated
// by commas, texts between double quotes) and the plain form (the learner list: one item
// a line, texts bare). A text that the form could not give back unchanged on reading is
// not written as something else: the writer then fails and ok() stays false.
class FieldWriter {
public:
    // Quoted-list form: one item, then the end of its line.
    FieldWriter &text(QStringView value);
    FieldWriter &number(qint16 value);
    void endLine();

    // Plain form: one line holding the item.
    void plainText(QStringView value);
    void plainNumber(qint16 value);

    bool ok() const { return good; }
    const QByteArray &bytes() const { return out; }

private:
    void separate();
    void append(QStringView value);

    QByteArray out;
    bool lineHasItem = false;
    bool good = true;
};

} // namespace piyomoji
