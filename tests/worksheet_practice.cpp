// The practice sheet, the vertical sheets and several sets in one document, read back from
// their PDFs (pdftotext in the order things were drawn): every kanji of a set with its
// strokes and readings, on readings in katakana and kun readings in hiragana, the dictation
// sheet's kun readings in hiragana, the answers on the answer pages alone and those after
// every set's sheet; the kanji found in the answers, where each kanji and box lies, columns
// from right to left, pages within their margins; the titles of sets.
#include "core/kana.h"
#include "platform/fonts.h"
#include "tests/support/fixeddictionary.h"
#include "tests/support/pdf.h"
#include "worksheet/practicesheet.h"
#include "worksheet/sheetbundle.h"
#include "worksheet/worksheet.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace piyomoji;

using Set = QList<SheetProblem>;

class WorksheetPractice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void practiceText_data();
    void practiceText();
    void practiceFonts();
    void kanjiOf_data();
    void kanjiOf();
    void practiceCells_data();
    void practiceCells();
    void dictationReadings_data();
    void dictationReadings();
    void verticalColumns();
    void bundle_data();
    void bundle();
    void withinMargins_data();
    void withinMargins();
    void titles_data();
    void titles();

private:
    QString path(const QString &name) const { return dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir;
    FixedDictionary dictionary;
};

namespace {

// Questions in kana alone; 学校 and 天気 give two rows each, 山 comes twice.
const Set ten = {
    {"ヤマにのぼる", "山", 1, 2},     {"あおいソラ", "空", 4, 2},   {"はやしのキ", "木", 5, 1},
    {"ガッコウへいく", "学校", 1, 4}, {"あかいクルマ", "車", 4, 3}, {"テンキがよい", "天気", 1, 3},
    {"おおきなイシ", "石", 5, 2},     {"ソトであそぶ", "外", 1, 2}, {"メをあける", "目", 1, 1},
    {"えだがマがる", "曲", 4, 1},
};
// The readings the dictation sheet prints for them.
const QStringList schoolReadings = {"やま",   "そら", "き",   "ガッコウ", "くるま",
                                    "テンキ", "いし", "そと", "め",       "ま"};
const Set three = {
    {"カワであそぶ", "川", 1, 2}, {"ゲンキなこ", "元気", 1, 3}, {"ヤマのうえ", "山", 1, 2}};

// The kanji of a set's answers in order, each once.
QString kanjiIn(const Set &set)
{
    QString found;
    for (const SheetProblem &p : set)
        for (QChar c : p.answer)
            if (isKanji(c) && !found.contains(c)) found += c;
    return found;
}

QImage pageImage(const SheetPages &sheet, int page, double scale)
{
    QImage image(QSize(int(210 * scale), int(297 * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale / 10, scale / 10);
    sheet.paintSheetPage(painter, page);
    painter.end();
    return image;
}

bool within(const QRectF &inner, const QRectF &outer)
{
    return inner.left() >= outer.left() - 0.01 && inner.right() <= outer.right() + 0.01 &&
           inner.top() >= outer.top() - 0.01 && inner.bottom() <= outer.bottom() + 0.01;
}

} // namespace

void WorksheetPractice::initTestCase()
{
    installFontSubstitutes();
    QVERIFY(dictionary.kanji(u'山'));
}

void WorksheetPractice::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// ---- The practice sheet ---------------------------------------------------------------

void WorksheetPractice::practiceText_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("rows") << false;
    QTest::newRow("columns") << true;
}

// Every kanji of the set, in its order, with its stroke count, its on readings in katakana,
// its kun readings in hiragana and the question it is asked in; the set's name and the head
// on every page; six kanji a page.
void WorksheetPractice::practiceText()
{
    QFETCH(bool, vertical);
    const PracticeSheet sheet(QStringLiteral("３ねん その５"), ten, {vertical, &dictionary});
    QVERIFY(sheet.writePdfFile(path("practice.pdf"), QStringLiteral("３ねん その５")));
    const QMap<QString, QString> info = pdfInfo(path("practice.pdf"));
    QCOMPARE(info.value("Pages"), QStringLiteral("2")); // 12 kanji
    QCOMPARE(info.value("Page size"), QStringLiteral("595 x 842 pts (A4)"));
    QString all;
    for (int page = 1; page <= 2; ++page) {
        const QString text = pdfPageText(path("practice.pdf"), page, true);
        for (const QString &head : QStringList{"３ねんその５", "てん", "くみ", "ばん", "なまえ"})
            QVERIFY2(text.contains(head), qPrintable(text));
        all += text;
    }
    const QString kanji = kanjiIn(ten);
    QCOMPARE(kanji, QStringLiteral("山空木学校車天気石外目曲"));
    qsizetype at = 0;
    for (QChar k : kanji) {
        const qsizetype found = all.indexOf(k, at);
        QVERIFY2(found >= at, qPrintable(QStringLiteral("%1 missing or out of order").arg(k)));
        at = found;
        const KanjiEntry *entry = dictionary.kanji(k);
        QVERIFY(entry);
        QVERIFY2(all.contains(QStringLiteral("%1かく").arg(entry->strokes)), qPrintable(k));
    }
    // On readings in katakana, kun readings in hiragana, okurigana in brackets.
    for (const QString &shown : QStringList{"サン・セン", "やま", "クウ", "そら", "まな（ぶ）",
                                            "ま（がる）", "コウ・キョウ", "くるま", "テン"})
        QVERIFY2(all.contains(shown), qPrintable(shown + u' ' + all));
    for (const QString &wrong : QStringList{"ヤマ", "ソラ", "クルマ", "マナ"})
        QVERIFY2(!all.contains(wrong), qPrintable(wrong));
    // The question each is asked in, with the answer in place.
    for (const QString &word : QStringList{"山にのぼる", "学校へいく", "えだが曲がる"})
        QVERIFY2(all.contains(word), qPrintable(word + u' ' + all));
}

void WorksheetPractice::practiceFonts()
{
    QVERIFY(PracticeSheet(QStringLiteral("れんしゅう"), ten, {false, &dictionary})
                .writePdfFile(path("practice.pdf"), QStringLiteral("れんしゅう")));
    const QList<PdfFont> fonts = pdfFonts(path("practice.pdf"));
    QStringList names;
    for (const PdfFont &font : fonts) {
        QVERIFY2(font.embedded, qPrintable(font.name));
        names << font.name;
    }
    QVERIFY2(names.join(u' ').contains(QStringLiteral("KanjiStrokeOrders")),
             qPrintable(names.join(u' ')));
}

// clang-format off
void WorksheetPractice::kanjiOf_data()
{
    QTest::addColumn<Set>("set");
    QTest::addColumn<bool>("withDictionary");
    QTest::addColumn<QString>("kanji");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("two-kanji answers give a row each, a kanji asked twice one")
        << three << true << "川元気山" << QStringList{"川であそぶ", "元気なこ", "元気なこ", "山のうえ"};
    QTest::newRow("kana in an answer gives none") << Set{{"ヤマにのぼる", "山の", 1, 2}} << true
                                                  << "山" << QStringList{"山のにのぼる"};
    QTest::newRow("no stretch: the answer alone") << Set{{"ヤマにのぼる", "山", 0, 2}} << true
                                                  << "山" << QStringList{"山"};
    QTest::newRow("without KANJIDIC") << three << false << "川元気山"
                                      << QStringList{"川であそぶ", "元気なこ", "元気なこ", "山のうえ"};
}
// clang-format on

void WorksheetPractice::kanjiOf()
{
    QFETCH(Set, set);
    QFETCH(bool, withDictionary);
    QFETCH(QString, kanji);
    QFETCH(QStringList, words);
    const QList<PracticeKanji> found =
        PracticeSheet::kanjiOf(set, withDictionary ? &dictionary : nullptr);
    QString got;
    QStringList gotWords;
    for (const PracticeKanji &k : found) {
        got += k.kanji;
        gotWords << k.word;
        QCOMPARE(k.strokes > 0, withDictionary);
        QCOMPARE(!k.on.isEmpty() || !k.kun.isEmpty(), withDictionary);
        for (const QString &on : k.on) QCOMPARE(toKatakana(on), on);
        for (const QString &kun : k.kun) QCOMPARE(toHiragana(kun), kun);
    }
    QCOMPARE(got, kanji);
    QCOMPARE(gotWords, words);
}

void WorksheetPractice::practiceCells_data() { practiceText_data(); }

// Each kanji's place: the large kanji and nine square boxes inside its band, the bands inside
// the page's body; rows from the top down, columns from the right leftwards with the readings
// at the right of the boxes.
void WorksheetPractice::practiceCells()
{
    QFETCH(bool, vertical);
    const PracticeSheet sheet(QStringLiteral("れんしゅう"), ten, {vertical, &dictionary});
    const QRectF body(SheetPages::margin, 410, SheetPages::pageWidth - 2 * SheetPages::margin,
                      SheetPages::pageHeight - SheetPages::margin - 410);
    for (int i = 0; i < PracticeSheet::perPage; ++i) {
        const PracticeCell cell = sheet.cell(i);
        QVERIFY(within(cell.band, body));
        QVERIFY(within(cell.glyph, cell.band));
        QCOMPARE(cell.glyph.width(), cell.glyph.height());
        QVERIFY(cell.glyph.height() >= 240); // 24 mm and more
        QCOMPARE(cell.boxes.size(), PracticeSheet::traced + PracticeSheet::empty);
        for (const QRectF &box : cell.boxes) {
            QVERIFY(within(box, cell.band));
            QCOMPARE(box.width(), box.height());
            QVERIFY(box.height() >= 150);
            QVERIFY(!box.intersects(cell.glyph));
        }
        QVERIFY(within(cell.readingsBox, cell.band));
        if (i == 0) continue;
        const PracticeCell before = sheet.cell(i - 1);
        if (vertical) {
            QVERIFY(cell.band.right() <= before.band.left() + 0.01);
            QVERIFY(cell.readingsBox.left() >= cell.boxes.first().right() - 0.01);
            QVERIFY(cell.boxes[1].top() >= cell.boxes[0].bottom() - 0.01);
        } else {
            QVERIFY(cell.band.top() >= before.band.bottom() - 0.01);
            QVERIFY(cell.boxes[1].left() >= cell.boxes[0].right() - 0.01);
        }
    }
    // The seventh kanji starts the next page where the first lay.
    QCOMPARE(sheet.cell(PracticeSheet::perPage).band, sheet.cell(0).band);
}

// ---- The dictation sheet with KANJIDIC, and vertically --------------------------------

void WorksheetPractice::dictationReadings_data() { practiceText_data(); }

// The readings above (or beside) the boxes in the kana a drill prints, kun in hiragana; the
// question's text around them; the answers on the answer sheet alone.
void WorksheetPractice::dictationReadings()
{
    QFETCH(bool, vertical);
    const QString title = QStringLiteral("かきとり");
    QVERIFY(Worksheet(title, ten, {vertical, &dictionary}).writePdf(path("sheet.pdf")));
    QCOMPARE(pdfInfo(path("sheet.pdf")).value("Pages"), QStringLiteral("2"));
    for (int page = 1; page <= 2; ++page) {
        const QString text = pdfPageText(path("sheet.pdf"), page, true);
        QVERIFY(text.contains(title));
        for (qsizetype i = 0; i < ten.size(); ++i) {
            const SheetProblem &p = ten[i];
            const QuestionCut cut = cutQuestion(p);
            for (const QString &piece : {cut.before, schoolReadings[i], cut.after})
                QVERIFY2(text.contains(piece), qPrintable(piece + u' ' + text));
            for (QChar kanji : p.answer)
                QVERIFY2(text.contains(kanji) == (page == Worksheet::answerPage),
                         qPrintable(QString(kanji) + u' ' + text));
        }
        for (const QString &katakana : QStringList{"ヤマ", "ソラ", "クルマ", "イシ", "ソト"})
            QVERIFY2(!text.contains(katakana), qPrintable(katakana));
    }
}

// One column a problem from the right edge leftwards, each inside the body; the question's
// characters and the boxes down its middle, the reading at the right of the boxes.
void WorksheetPractice::verticalColumns()
{
    const QList<SheetColumn> columns =
        Worksheet(QStringLiteral("たて"), ten + three, {true, &dictionary}).columns();
    QCOMPARE(columns.size(), 13);
    const QRectF body(SheetPages::margin, 410, SheetPages::pageWidth - 2 * SheetPages::margin,
                      SheetPages::pageHeight - SheetPages::margin - 410);
    QCOMPARE(columns.first().band.right(), body.right());
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const SheetColumn &c = columns[i];
        QVERIFY(within(c.band, body));
        if (i > 0) QVERIFY(c.band.right() <= columns[i - 1].band.left() + 0.01);
        for (const QRectF &box : c.boxes) {
            QVERIFY(within(box, c.band));
            QCOMPARE(box.width(), box.height());
        }
        QVERIFY(c.boxes.first().top() >= c.beforeTop + c.before.size() * c.step - 0.01);
        QVERIFY(c.afterTop >= c.boxes.last().bottom());
        QVERIFY(c.afterTop + c.after.size() * c.step <= c.band.bottom() + 0.01);
        QVERIFY(c.readingCentre > c.boxes.first().right());
        QVERIFY(c.readingCentre < c.band.right());
        QVERIFY(c.readingTop + c.reading.size() * c.readingStep <= c.band.bottom() + 0.01);
    }
}

// ---- Several sets ---------------------------------------------------------------------

void WorksheetPractice::bundle_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("dictation") << int(SheetKind::Dictation) << false;
    QTest::newRow("dictation, vertical") << int(SheetKind::Dictation) << true;
    QTest::newRow("practice") << int(SheetKind::Practice) << false;
}

// The sheets of each set in turn, then (for dictation) the answer sheets in the same order:
// no answer before the answer pages.
void WorksheetPractice::bundle()
{
    QFETCH(int, kind);
    QFETCH(bool, vertical);
    const QList<TitledSet> sets = {{QStringLiteral("ひとつめ"), ten},
                                   {QStringLiteral("ふたつめ"), three}};
    const SheetBundle pages(SheetKind(kind), sets, {vertical, &dictionary});
    QVERIFY(pages.writePdfFile(path("bundle.pdf"), QStringLiteral("ふたつ")));
    QCOMPARE(pdfInfo(path("bundle.pdf")).value("Title"), QStringLiteral("ふたつ"));
    const bool dictation = SheetKind(kind) == SheetKind::Dictation;
    const QStringList titles = dictation
                                   ? QStringList{"ひとつめ", "ふたつめ", "ひとつめ", "ふたつめ"}
                                   : QStringList{"ひとつめ", "ひとつめ", "ふたつめ"};
    QCOMPARE(pages.pages(), int(titles.size()));
    QCOMPARE(pdfInfo(path("bundle.pdf")).value("Pages"), QString::number(titles.size()));
    for (int page = 1; page <= pages.pages(); ++page) {
        const QString text = pdfPageText(path("bundle.pdf"), page, true);
        QVERIFY2(text.startsWith(titles[page - 1]), qPrintable(text));
        const bool answers = dictation && page > 2;
        QCOMPARE(pages.isAnswerPage(page), answers);
        if (!dictation) continue;
        const Set &set = page % 2 == 1 ? ten : three;
        for (QChar k : kanjiIn(set))
            QVERIFY2(text.contains(k) == answers, qPrintable(QString(k) + u' ' + text));
    }
}

void WorksheetPractice::withinMargins_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<Set>("set");
    const Set longOnes(11, {QString(14, QChar(u'あ')) + "カワ", "川辺", 15, 2});
    QTest::newRow("dictation, vertical") << int(SheetKind::Dictation) << true << ten;
    QTest::newRow("dictation, vertical, long questions, eleven")
        << int(SheetKind::Dictation) << true << longOnes;
    QTest::newRow("practice") << int(SheetKind::Practice) << false << ten;
    QTest::newRow("practice, vertical") << int(SheetKind::Practice) << true << ten;
}

// Painted, every page leaves its 15 mm margins white all round: nothing runs off the page.
void WorksheetPractice::withinMargins()
{
    QFETCH(int, kind);
    QFETCH(bool, vertical);
    QFETCH(Set, set);
    const SheetBundle pages(SheetKind(kind), {{QStringLiteral("ながいなまえのプリント"), set}},
                            {vertical, &dictionary});
    const double scale = 4;
    const int margin = int(15 * scale) - 1;
    for (int page = 1; page <= pages.pages(); ++page) {
        const QImage image = pageImage(pages, page, scale);
        int inside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) >= 250) continue;
                const bool inMargin = x < margin || y < margin || x >= image.width() - margin ||
                                      y >= image.height() - margin;
                QVERIFY2(
                    !inMargin,
                    qPrintable(QStringLiteral("page %1: ink at %2, %3").arg(page).arg(x).arg(y)));
                ++inside;
            }
        QVERIFY(inside > 1000);
    }
}

// clang-format off
void WorksheetPractice::titles_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("title");
    QTest::newRow("a grade's set") << "3ねん-05" << "３ねん その５";
    QTest::newRow("two digits") << "6ねん-28" << "６ねん その２８";
    QTest::newRow("a name of its own") << "うんどうかい" << "うんどうかい";
    QTest::newRow("a grade and a name") << "2ねん-うみ" << "2ねん-うみ";
    QTest::newRow("no grade seven") << "7ねん-01" << "7ねん-01";
}
// clang-format on

void WorksheetPractice::titles()
{
    QFETCH(QString, stem);
    QFETCH(QString, title);
    QCOMPARE(setTitle(stem), title);
}

QTEST_MAIN(WorksheetPractice)
#include "worksheet_practice.moc"
