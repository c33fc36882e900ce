// The field reader's rules and the writers of the quoted-list and plain forms, with the
// code page 932 conversion beneath them.
#include "core/cp932.h"
#include "core/fields.h"
#include "tests/support/bytes.h"

#include <QtTest>

using namespace piyomoji;

// Checks both directions of the field format with tables of rows: bytes to fields through
// FieldReader, fields to bytes through FieldWriter, and the code page 932 conversion on its own.
// The reader tests go through readAll, which turns values and errors alike into strings, so one
// list can describe a whole sequence of reads. The writer tests compare exact bytes first and then
// feed them to a fresh FieldReader, so whatever the writer accepts has to survive the trip back.
// Text the format cannot carry has to be refused by the writer instead of being altered.
class CoreFields : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test and takes its rows from the slot of the same name
    // ending in _data, so the two names of a pair must change together.
    void reader_data();
    void reader();
    void quotedList_data();
    void quotedList();
    void quotedListRefuses_data();
    void quotedListRefuses();
    void plainForm_data();
    void plainForm();
    void cp932Table_data();
    void cp932Table();
    void cp932Refuses_data();
    void cp932Refuses();
    void cp932BadBytes_data();
    void cp932BadBytes();
};

// Reads the fields that `kinds` asks for (t text, n number) and gives each result as text:
// a text as it is, a number in decimal, an error as its name.
static QStringList readAll(const QByteArray &bytes, const QString &kinds)
{
    // Indexed by the number of the reader's error value, so the order here has to follow the order
    // of that enumeration.
    static const QStringList errors = {"none", "end", "badbytes", "range"};
    FieldReader in(bytes);
    QStringList results;
    // Reading goes on after an error, which lets a row show where the reader stands afterwards: a
    // bad text followed by 1 gives "!badbytes", "1".
    for (const QChar kind : kinds) {
        std::optional<QString> result;
        if (kind == u't') {
            result = in.readText();
        } else if (const auto number = in.readNumber()) {
            result = QString::number(*number);
        }
        // The argument of value_or is evaluated even when there is a result, so error() has to
        // give a valid index after a successful read too; that read's "none" is then thrown away.
        results << result.value_or(QLatin1Char('!') + errors[int(in.error())]);
    }
    return results;
}

// clang-format off
void CoreFields::reader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("a problem line") << cp932Lines("\"ヤマにのぼる\",\"山\",1,2\n") << "ttnn"
                                    << QStringList{"ヤマにのぼる", "山", "1", "2"};
    QTest::newRow("blanks before fields are skipped")
        << QByteArray("  \"a\" ,  5 ,  x") << "tnt" << QStringList{"a", "5", "x"};
    QTest::newRow("commas and blanks inside quotes")
        << QByteArray("\"a, b \",1") << "tn" << QStringList{"a, b ", "1"};
    QTest::newRow("unquoted text runs to the comma, blanks kept")
        << QByteArray("ab cd  ,ef  \r\ng") << "ttt" << QStringList{"ab cd  ", "ef  ", "g"};
    QTest::newRow("a number ends at a blank")
        << QByteArray(" 3 \r\nA\r\n") << "nt" << QStringList{"3", "A"};
    // The same bytes give two numbers here and a single text in the next row: what the caller asks
    // for decides where a field ends, not the bytes alone.
    QTest::newRow("two numbers apart by blanks")
        << QByteArray("1  2\r\n") << "nn" << QStringList{"1", "2"};
    QTest::newRow("the same as text is one field")
        << QByteArray("1  2\r\n") << "tt" << QStringList{"1  2", "!end"};
    QTest::newRow("the 16-bit range")
        << QByteArray("-32768,32767,-0,007") << "nnnn" << QStringList{"-32768", "32767", "0", "7"};
    // Cut down to 16 bits, 40000 would turn into -25536, so the range has to be checked before
    // narrowing.
    QTest::newRow("40000 is an error") << QByteArray("40000,1") << "n" << QStringList{"!range"};
    QTest::newRow("32768 is an error") << QByteArray("32768") << "n" << QStringList{"!range"};
    QTest::newRow("-32769 is an error") << QByteArray("-32769") << "n" << QStringList{"!range"};
    // Thirty digits overflow a 64-bit integer as well, so a check made only after accumulating the
    // digits would come too late.
    QTest::newRow("a long number is an error")
        << QByteArray("123456789012345678901234567890") << "n" << QStringList{"!range"};
    // No leading part is taken, so 12abc gives 0 and not 12. Unlike a number out of range, this is
    // a value and not an error. Quotes around a number do not matter.
    QTest::newRow("what is not a number reads as 0")
        << QByteArray("abc,12abc,+5,-,1.5,\"12\"") << "nnnnnn"
        << QStringList{"0", "0", "0", "0", "0", "12"};
    QTest::newRow("full-width digits in a file are no number")
        << cp932Lines("１２,－３") << "nn" << QStringList{"0", "0"};
    // A comma ends the field before it and does not open one after it: the last comma closes the
    // fourth field, and the fifth read finds the end.
    QTest::newRow("commas in a row give empty fields")
        << QByteArray("a,,b,,") << "ttttt" << QStringList{"a", "", "b", "", "!end"};
    QTest::newRow("an empty number field is 0")
        << QByteArray("1,,2") << "nnn" << QStringList{"1", "0", "2"};
    QTest::newRow("an empty line is an empty field")
        << QByteArray("1\r\n\r\n2\r\n") << "nnn" << QStringList{"1", "0", "2"};
    QTest::newRow("a comma at the line end gives an empty field")
        << QByteArray("1,\r\n2") << "nnn" << QStringList{"1", "0", "2"};
    // CR LF counts as one line end but LF CR as two, hence the empty field between "c" and "d".
    QTest::newRow("lone LF and lone CR end lines")
        << QByteArray("\"a\"\n\"b\"\r\"c\"\n\r\"d\"") << "ttttt"
        << QStringList{"a", "b", "c", "", "d"};
    QTest::newRow("fields one a line or all on one line")
        << QByteArray("1,\"x\"\r\n2\r\n\"y\",3") << "ntntn" << QStringList{"1", "x", "2", "y", "3"};
    QTest::newRow("an unclosed quote ends at the line end")
        << QByteArray("\"abc\r\n\"d\"") << "tt" << QStringList{"abc", "d"};
    QTest::newRow("what follows a closing quote starts the next field")
        << QByteArray("\"ab\"cd,1") << "ttn" << QStringList{"ab", "cd", "1"};
    QTest::newRow("nothing to read is an error") << QByteArray() << "t" << QStringList{"!end"};
    // Blanks with no separator after them make no field, so this is the end and not the 0 of an
    // empty number field.
    QTest::newRow("blanks only are the end") << QByteArray("   ") << "n" << QStringList{"!end"};
    QTest::newRow("after the last field the end") << QByteArray("7\r\n") << "nn"
                                                  << QStringList{"7", "!end"};
    // The second byte of both ソ and 表 is 0x5C, the ASCII backslash; it must stay half of its
    // character.
    QTest::newRow("a trail byte 0x5C is no separator")
        << cp932Lines("\"ソ,表\",1\n") << "tn" << QStringList{"ソ,表", "1"};
    // 0x22 cannot be a trail byte, so the quote after 0x82 still closes the text and the next read
    // finds 1.
    QTest::newRow("a lone lead byte is bad bytes")
        << QByteArray("\"\x82\",1") << "tn" << QStringList{"!badbytes", "1"};
}
// clang-format on

void CoreFields::reader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kinds);
    QFETCH(QStringList, expected);
    QCOMPARE(readAll(bytes, kinds), expected);
}

// clang-format off
void CoreFields::quotedList_data()
{
    QTest::addColumn<QStringList>("items"); // "#n" is the number n, anything else a text
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("count line") << QStringList{"#1"} << QByteArray("1\r\n");
    QTest::newRow("negative") << QStringList{"#-12"} << QByteArray("-12\r\n");
    // Spelled out in hex so that the expected bytes do not come from the encoder under test: 22 is
    // the quote, 2c the comma, 0d0a the line end.
    QTest::newRow("problem line")
        << QStringList{"ヤマにのぼる", "山", "#1", "#2"}
        << QByteArray::fromHex("228384837d82c982cc82da82e922" "2c228e5222" "2c312c32" "0d0a");
    QTest::newRow("empty text") << QStringList{""} << QByteArray("\"\"\r\n");
    QTest::newRow("commas and blanks in a text")
        << QStringList{" a, b "} << QByteArray("\" a, b \"\r\n");
}
// clang-format on

void CoreFields::quotedList()
{
    QFETCH(QStringList, items);
    QFETCH(QByteArray, expected);
    FieldWriter out;
    for (const QString &item : items) {
        // A lone "#" is still a text. The cast to qint16 narrows silently, so numbers in the rows
        // have to stay within 16 bits.
        if (item.startsWith(u'#') && item.size() > 1)
            out.number(qint16(item.mid(1).toInt()));
        else
            out.text(item);
    }
    out.endLine();
    QVERIFY(out.ok());
    QCOMPARE(out.bytes(), expected);
    // What was written reads back as it was.
    FieldReader in(out.bytes());
    for (const QString &item : items) {
        if (item.startsWith(u'#') && item.size() > 1)
            QCOMPARE(in.readNumber(), qint16(item.mid(1).toInt()));
        else
            QCOMPARE(in.readText(), item);
    }
}

// A quote or a line end inside the text would end the field early when read back, so neither can
// be written.
void CoreFields::quotedListRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a double quote") << "a\"b";
    QTest::newRow("a line end") << "a\r\nb";
    QTest::newRow("a lone LF") << "a\nb";
    QTest::newRow("a character outside code page 932") << "😀";
    QTest::newRow("a yen sign that would read back as a backslash") << "¥100";
}

void CoreFields::quotedListRefuses()
{
    QFETCH(QString, text);
    FieldWriter out;
    // The line is ended after the refused text to show that a later call does not clear the
    // failure.
    out.text(text).endLine();
    QVERIFY(!out.ok());
}

// clang-format off
void CoreFields::plainForm_data()
{
    QTest::addColumn<QString>("text");   // empty: write the number instead
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("expected"); // empty: refused
    // A number that is not negative has a blank where the minus sign would stand, and a blank
    // follows the number in either case.
    QTest::newRow("count 3") << QString() << 3 << QByteArray(" 3 \r\n");
    QTest::newRow("count 0") << QString() << 0 << QByteArray(" 0 \r\n");
    QTest::newRow("negative") << QString() << -3 << QByteArray("-3 \r\n");
    // No quotes are put around the name, and plainText ends the line itself, without a call to
    // endLine.
    QTest::newRow("a name") << "たろう" << 0 << QByteArray::fromHex("82bd82eb82a40d0a");
    QTest::newRow("a name with blanks inside and after") << "a b " << 0 << QByteArray("a b \r\n");
    // Unquoted, this would read back as two fields. In the next two rows the reader would skip the
    // leading blank, or take the leading quote as opening a quoted text.
    QTest::newRow("a comma") << "a,b" << 0 << QByteArray();
    QTest::newRow("a leading blank") << " a" << 0 << QByteArray();
    QTest::newRow("a leading quote") << "\"a" << 0 << QByteArray();
    QTest::newRow("a line end") << "a\rb" << 0 << QByteArray();
    QTest::newRow("outside code page 932") << "a😀" << 0 << QByteArray();
}
// clang-format on

void CoreFields::plainForm()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(QByteArray, expected);
    FieldWriter out;
    if (text.isEmpty())
        out.plainNumber(qint16(number));
    else
        out.plainText(text);
    QCOMPARE(out.ok(), !expected.isEmpty());
    // A refused row stops here; what bytes() holds after a refusal is not checked.
    if (expected.isEmpty()) return;
    QCOMPARE(out.bytes(), expected);
    FieldReader in(out.bytes());
    if (text.isEmpty())
        QCOMPARE(in.readNumber(), qint16(number));
    else
        QCOMPARE(in.readText(), text);
}

// Where code page 932 differs from other Shift_JIS tables, and a few characters that only
// it holds.
// clang-format off
void CoreFields::cp932Table_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Given by code point because look-alike characters exist, such as the wave dash U+301C that
    // other tables use for 8160.
    QTest::newRow("fullwidth tilde") << QString(QChar(0xff5e)) << QByteArray::fromHex("8160");
    QTest::newRow("fullwidth hyphen-minus") << QString(QChar(0xff0d)) << QByteArray::fromHex("817c");
    QTest::newRow("parallel to") << QString(QChar(0x2225)) << QByteArray::fromHex("8161");
    QTest::newRow("fullwidth not sign") << QString(QChar(0xffe2)) << QByteArray::fromHex("81ca");
    QTest::newRow("fullwidth reverse solidus") << QString(QChar(0xff3c)) << QByteArray::fromHex("815f");
    QTest::newRow("circled one") << QString(QChar(0x2460)) << QByteArray::fromHex("8740");
    QTest::newRow("ladder-style high") << QString(QChar(0x9ad9)) << QByteArray::fromHex("fbfc");
    // The bytes 5C and 7E stay backslash and tilde; the yen sign and the overline, which some
    // Japanese encodings put there, are refused further down.
    QTest::newRow("backslash stays a backslash") << "\\~" << QByteArray("\\~");
    QTest::newRow("half-width katakana") << "ｱｲｳ" << QByteArray::fromHex("b1b2b3");
    QTest::newRow("kana and kanji") << "あおいソラ空" << QByteArray::fromHex("82a082a882a2835c83898bf3");
}
// clang-format on

void CoreFields::cp932Table()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Every row is checked both ways, so only pairs that convert back to themselves belong in the
    // table.
    QCOMPARE(encodeCp932(text), bytes);
    QCOMPARE(decodeCp932(bytes), text);
}

void CoreFields::cp932Refuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("emoji") << "😀";
    QTest::newRow("yen sign") << "¥";
    QTest::newRow("overline") << QString(QChar(0x203e));
    QTest::newRow("hangul") << "한";
    // Half of a UTF-16 pair is no character; the emoji above is a complete pair and is refused
    // because the code page lacks it.
    QTest::newRow("unpaired surrogate") << QString(QChar(0xd800));
}

void CoreFields::cp932Refuses()
{
    QFETCH(QString, text);
    // One character that cannot be encoded fails the whole text, with no substitute such as a
    // question mark.
    QVERIFY(!encodeCp932(text).has_value());
}

void CoreFields::cp932BadBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("lone lead byte at the end") << QByteArray("a\x82");
    // A comma, 0x2C, lies below the trail bytes, which begin at 0x40, so it must not be swallowed
    // as the second half of a character.
    QTest::newRow("lead byte before a comma") << QByteArray("\x82,");
    QTest::newRow("unused byte 0xA0") << QByteArray("\xa0");
    QTest::newRow("unused byte 0xFD") << QByteArray("\xfd");
}

void CoreFields::cp932BadBytes()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!decodeCp932(bytes).has_value());
}

// Runs without a GUI application, so no display is needed. The moc include below is required
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(CoreFields)
#include "core_fields.moc"
