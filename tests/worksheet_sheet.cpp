// The worksheet of a set: its two pages read back from the PDF (page count and size, the
// text of every question, the readings, the answers only on the answer sheet, the fonts
// embedded), the rows' layout (writing boxes, where the reading is, long questions), the
// pages painted within their margins, the problems taken from the store, the pages a
// printer is given, and a write that fails.
#include "core/problemstore.h"
#include "platform/fonts.h"
#include "tests/support/bytes.h"
#include "tests/support/pdf.h"
#include "worksheet/worksheet.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace piyomoji;

using Set = QList<SheetProblem>;
Q_DECLARE_METATYPE(SheetProblem)

class WorksheetSheet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pages_data();
    void pages();
    void fontsEmbedded();
    void row_data();
    void row();
    void longRowsFit();
    void withinMargins_data();
    void withinMargins();
    void problemsOfStore_data();
    void problemsOfStore();
    void pageRange_data();
    void pageRange();
    void writeFails_data();
    void writeFails();
    void writeReplaces();

private:
    QString path(const QString &name) const { return dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir;
};

namespace {

// Questions in kana alone, so that an answer's kanji shows on a page only as an answer.
const Set ten = {
    {"ヤマにのぼる", "山", 1, 2},     {"あおいソラ", "空", 4, 2},   {"はやしのキ", "木", 5, 1},
    {"ガッコウへいく", "学校", 1, 4}, {"あかいクルマ", "車", 4, 3}, {"テンキがよい", "天気", 1, 3},
    {"おおきなイシ", "石", 5, 2},     {"ソトであそぶ", "外", 1, 2}, {"メをあける", "目", 1, 1},
    {"にわにハナがさく", "花", 4, 2},
};

Set repeated(const SheetProblem &problem, int count) { return Set(count, problem); }

// The sheet painted into an image, at `scale` pixels a millimetre.
QImage pageImage(const Worksheet &sheet, bool answers, double scale)
{
    QImage image(QSize(int(210 * scale), int(297 * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale / 10, scale / 10);
    sheet.paintPage(painter, answers);
    painter.end();
    return image;
}

bool isInk(QRgb pixel) { return qGray(pixel) < 250; }

} // namespace

void WorksheetSheet::initTestCase() { installFontSubstitutes(); }

void WorksheetSheet::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void WorksheetSheet::cleanup() { dir.reset(); }

// ---- The PDF --------------------------------------------------------------------------

// clang-format off
void WorksheetSheet::pages_data()
{
    QTest::addColumn<Set>("set");
    QTest::newRow("one problem") << Set{{"カワであそぶ", "川", 1, 2}};
    QTest::newRow("ten problems") << ten;
    QTest::newRow("the reading at the start, in the middle, at the end")
        << Set{{"ヤマにのぼる", "山", 1, 2},
               {"にわにハナがさく", "花", 4, 2},
               {"あおいソラ", "空", 4, 2}};
    QTest::newRow("two-kanji answers") << Set{{"ガッコウへいく", "学校", 1, 4},
                                              {"きょうはテンキ", "天気", 5, 3}};
    QTest::newRow("eleven problems, a file's spare slot too")
        << ten + Set{{"ソトであそぶ", "外", 1, 2}};
}
// clang-format on

// Two A4 pages; every question's text outside its reading and the reading on both; the
// answers on the answer sheet alone; the set's name on both.
void WorksheetSheet::pages()
{
    QFETCH(Set, set);
    const QString title = QStringLiteral("1ねん-しゅくだい");
    QVERIFY(Worksheet(title, set).writePdf(path("sheet.pdf")));
    QCOMPARE(sheetFaults(path("sheet.pdf"), title, set), QString());
    QCOMPARE(pdfInfo(path("sheet.pdf")).value("Title"), title);
}

// The text is text, in fonts that travel with the file.
void WorksheetSheet::fontsEmbedded()
{
    QVERIFY(Worksheet(QStringLiteral("かん字"), ten).writePdf(path("sheet.pdf")));
    const QList<PdfFont> fonts = pdfFonts(path("sheet.pdf"));
    QVERIFY(!fonts.isEmpty());
    for (const PdfFont &font : fonts) QVERIFY2(font.embedded, qPrintable(font.name));
}

// ---- The rows -------------------------------------------------------------------------

// clang-format off
void WorksheetSheet::row_data()
{
    QTest::addColumn<SheetProblem>("problem");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("boxes");

    QTest::newRow("reading at the start") << SheetProblem{"ヤマにのぼる", "山", 1, 2} << ""
                                          << "ヤマ" << "にのぼる" << 1;
    QTest::newRow("reading in the middle") << SheetProblem{"にわにハナがさく", "花", 4, 2}
                                           << "にわに" << "ハナ" << "がさく" << 1;
    QTest::newRow("reading at the end") << SheetProblem{"あおいソラ", "空", 4, 2} << "あおい"
                                        << "ソラ" << "" << 1;
    QTest::newRow("two kanji") << SheetProblem{"ガッコウへいく", "学校", 1, 4} << ""
                               << "ガッコウ" << "へいく" << 2;
    QTest::newRow("three kanji, as a file may hold")
        << SheetProblem{"トショカンへ", "図書館", 1, 5} << "" << "トショカン" << "へ" << 3;
    QTest::newRow("no answer: a box all the same") << SheetProblem{"ヤマにのぼる", "", 1, 2}
                                                   << "" << "ヤマ" << "にのぼる" << 1;
    // Where the practice screen marks no reading, the boxes follow the whole question.
    QTest::newRow("position 0") << SheetProblem{"ヤマにのぼる", "山", 0, 2} << "ヤマにのぼる"
                                << "" << "" << 1;
    QTest::newRow("negative length") << SheetProblem{"ヤマにのぼる", "山", 1, -1}
                                     << "ヤマにのぼる" << "" << "" << 1;
    QTest::newRow("position beyond the question") << SheetProblem{"ヤマ", "山", 9, 2} << "ヤマ"
                                                  << "" << "" << 1;
    QTest::newRow("length beyond the question") << SheetProblem{"あおいソラ", "空", 4, 9}
                                                << "あおい" << "ソラ" << "" << 1;
    QTest::newRow("empty problem") << SheetProblem{"", "", 0, 0} << "" << "" << "" << 1;
}
// clang-format on

// The question is cut around its reading; one square box a character of the answer, side
// by side between the two parts; the reading above the boxes; all within the row's band.
void WorksheetSheet::row()
{
    QFETCH(SheetProblem, problem);
    QFETCH(QString, before);
    QFETCH(QString, reading);
    QFETCH(QString, after);
    QFETCH(int, boxes);

    const QRectF band(150, 410, 1800, 241);
    const SheetRow row = SheetRow::layOut(problem, 3, band);
    QCOMPARE(row.number, QStringLiteral("③"));
    QCOMPARE(row.before, before);
    QCOMPARE(row.reading, reading);
    QCOMPARE(row.after, after);
    QCOMPARE(row.boxes.size(), boxes);
    for (qsizetype i = 0; i < row.boxes.size(); ++i) {
        const QRectF &box = row.boxes[i];
        QCOMPARE(box.width(), box.height());
        QVERIFY(box.height() > 120);
        if (i > 0) {
            QCOMPARE(box.left(), row.boxes[i - 1].right());
            QCOMPARE(box.top(), row.boxes[i - 1].top());
        }
        QVERIFY(band.contains(box));
    }
    QVERIFY(row.numberBox.right() <= row.beforeBox.left());
    QVERIFY(row.beforeBox.right() <= row.boxes.first().left());
    QVERIFY(row.boxes.last().right() <= row.afterBox.left());
    QVERIFY(row.afterBox.right() <= band.right());
    QVERIFY(row.readingBox.bottom() <= row.boxes.first().top());
    QVERIFY(row.readingBox.top() >= band.top());
    QVERIFY(row.readingBox.left() >= row.beforeBox.left());
    QVERIFY(row.readingBox.right() <= band.right());
    // The question's characters are large, the reading's small.
    QVERIFY(row.textFont.pixelSize() >= 2 * row.readingFont.pixelSize());
}

// A question much longer than the editor takes, with a long answer and a long reading:
// the row is set smaller, boxes still square, and nothing leaves the band.
void WorksheetSheet::longRowsFit()
{
    const QRectF band(150, 410, 1800, 241);
    const QString question =
        QStringLiteral("とてもながいもんだいのぶんしょうでいっぱいかいてあるカワのはなしをする");
    const SheetProblem problem{question, QStringLiteral("川辺川辺"), 6, 22};
    const SheetRow row = SheetRow::layOut(problem, 11, band);
    QCOMPARE(row.number, QStringLiteral("⑪"));
    QCOMPARE(row.before + row.reading + row.after, question);
    QCOMPARE(row.boxes.size(), 4);
    for (const QRectF &box : row.boxes) {
        QCOMPARE(box.width(), box.height());
        QVERIFY(band.contains(box));
    }
    QVERIFY(row.afterBox.right() <= band.right());
    QVERIFY(row.readingBox.left() >= band.left());
    QVERIFY(row.readingBox.right() <= band.right());
    QVERIFY(row.readingBox.top() >= band.top());
    const SheetRow shortRow = SheetRow::layOut(ten.first(), 1, band);
    QVERIFY(row.textFont.pixelSize() < shortRow.textFont.pixelSize());
}

void WorksheetSheet::withinMargins_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<Set>("set");
    QTest::newRow("ten problems") << "1ねん-01" << ten;
    QTest::newRow("long name, long questions, eleven problems")
        << QString(60, QChar(u'な'))
        << repeated({QString(40, QChar(u'あ')) + "カワ", "川辺川辺", 41, 2}, 11);
}

// Painted, both pages leave their 15 mm margins white all round: nothing runs off the page.
void WorksheetSheet::withinMargins()
{
    QFETCH(QString, title);
    QFETCH(Set, set);
    const Worksheet sheet(title, set);
    const double scale = 4; // pixels a millimetre
    const int margin = int(15 * scale) - 1;
    for (const bool answers : {false, true}) {
        const QImage image = pageImage(sheet, answers, scale);
        int inside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!isInk(image.pixel(x, y))) continue;
                const bool inMargin = x < margin || y < margin || x >= image.width() - margin ||
                                      y >= image.height() - margin;
                QVERIFY2(!inMargin, qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
                ++inside;
            }
        }
        QVERIFY(inside > 1000);
    }
}

// ---- The problems, the pages printed, writing ----------------------------------------

void WorksheetSheet::problemsOfStore_data()
{
    QTest::addColumn<int>("saigo");
    QTest::addColumn<int>("problems");
    QTest::newRow("one problem") << 0 << 1;
    QTest::newRow("ten") << 9 << 10;
    QTest::newRow("eleven, slot 10 too") << 10 << 11;
    QTest::newRow("a count below 0: none") << -1 << 0;
    QTest::newRow("a count a failed load left: to the store's end") << 40 << 11;
}

void WorksheetSheet::problemsOfStore()
{
    QFETCH(int, saigo);
    QFETCH(int, problems);
    ProblemStore store;
    for (int k = 0; k < ProblemStore::slotCount; ++k) {
        store.mondai[k] = QStringLiteral("もんだい%1").arg(k);
        store.kotae[k] = QStringLiteral("答");
        store.iti[k] = qint16(k);
        store.mojisu[k] = qint16(k + 1);
    }
    store.saigo = qint16(saigo);
    const Set set = Worksheet::problemsOf(store);
    QCOMPARE(set.size(), problems);
    for (int k = 0; k < problems; ++k) {
        QCOMPARE(set[k].question, store.mondai[k]);
        QCOMPARE(set[k].answer, store.kotae[k]);
        QCOMPARE(set[k].position, k);
        QCOMPARE(set[k].length, k + 1);
    }
}

void WorksheetSheet::pageRange_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("both") << 1 << 2;
    QTest::newRow("the sheet alone") << 1 << 1;
    QTest::newRow("the answer sheet alone") << 2 << 2;
}

// A printer is given the pages chosen in its dialog, and only those.
void WorksheetSheet::pageRange()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
        QVERIFY(Worksheet(QStringLiteral("かん字"), ten).render(pdf, first, last));
    }
    writeFile(path("printed.pdf"), buffer.data());
    QCOMPARE(sheetFaults(path("printed.pdf"), QStringLiteral("かん字"), ten, first, last),
             QString());
}

void WorksheetSheet::writeFails_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("no name") << "";
    QTest::newRow("a folder that is not there") << "nowhere/sheet.pdf";
    QTest::newRow("a folder of that name") << "taken.pdf";
}

// A PDF that cannot be written leaves nothing behind, not even a part of it.
void WorksheetSheet::writeFails()
{
    QFETCH(QString, name);
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("taken.pdf")));
    QVERIFY(QDir::setCurrent(dir->path()));
    QVERIFY(!Worksheet(QStringLiteral("かん字"), ten).writePdf(name));
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("taken.pdf")});
    QVERIFY(QDir(path("taken.pdf")).isEmpty());
}

// An old file of the name is replaced whole.
void WorksheetSheet::writeReplaces()
{
    writeFile(path("sheet.pdf"), QByteArray(100000, 'x'));
    QVERIFY(Worksheet(QStringLiteral("かん字"), ten).writePdf(path("sheet.pdf")));
    QVERIFY(fileContent(path("sheet.pdf")).startsWith("%PDF-"));
    QCOMPARE(pdfInfo(path("sheet.pdf")).value("Pages"), QStringLiteral("2"));
}

QTEST_MAIN(WorksheetSheet)
#include "worksheet_sheet.moc"
