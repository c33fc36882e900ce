#include "worksheet/practicesheet.h"

#include "core/dictionary.h"
#include "core/kana.h"
#include "worksheet/sheetfont.h"
#include "worksheet/sheetheader.h"
#include "worksheet/verticaltext.h"

#include <QPainter>
#include <algorithm>

namespace piyomoji {

namespace {

constexpr double contentLeft = SheetPages::margin;
constexpr double contentRight = SheetPages::pageWidth - SheetPages::margin;
constexpr double bodyBottom = SheetPages::pageHeight - SheetPages::margin;

// A row as designed, one of six down A4, and a column, one of six across.
constexpr double rowHeight = (bodyBottom - sheetBodyTop) / PracticeSheet::perPage;
constexpr double columnWidth = (contentRight - contentLeft) / PracticeSheet::perPage;
constexpr double glyphSide = 300;   // the stroke-order kanji, 30 mm
constexpr double boxSide = 162;     // a writing box in a row
constexpr double inset = 40;        // from the band's edge
constexpr double lineHeight = 80;   // the readings' line in a row
constexpr double textSize = 42;     // the readings and the word
constexpr double columnGlyph = 240; // in a column
constexpr double columnBox = 190;
constexpr double strip = 100; // the readings' strip at the right of a column's boxes

// Readings printed of each kind, the first KANJIDIC lists: the common ones.
constexpr qsizetype readingsShown = 3;

const QColor traceGrey(0xB8, 0xB8, 0xB8);
const QColor frameGrey(0xA0, 0xA0, 0xA0);
constexpr double framePen = 3;

// A kun reading with its okurigana in brackets: ま.がる as ま（がる）.
QString kunShown(const QString &kun)
{
    const qsizetype dot = kun.indexOf(u'.');
    return dot < 0 ? kun : kun.left(dot) + u'（' + kun.mid(dot + 1) + u'）';
}

// The question with the answer in place of its stretch, or the answer where it has none.
QString wordOf(const SheetProblem &p)
{
    const QuestionCut cut = cutQuestion(p);
    if (cut.reading.isEmpty()) return p.answer;
    return cut.before + p.answer + cut.after;
}

// The font no larger than a cell of `step` down a column.
QFont fittedHeight(QFont font, double step)
{
    if (font.pixelSize() > step / 1.05) font.setPixelSize(std::max(1, int(step / 1.05)));
    return font;
}

QString strokesText(int strokes)
{
    return strokes > 0 ? QStringLiteral("%1かく").arg(strokes) : QString();
}

QString readingsText(const PracticeKanji &k)
{
    QStringList parts;
    if (!k.on.isEmpty()) parts << QStringLiteral("おん　") + k.on.join(u'・');
    if (!k.kun.isEmpty()) parts << QStringLiteral("くん　") + k.kun.join(u'・');
    return parts.join(QStringLiteral("　"));
}

} // namespace

PracticeSheet::PracticeSheet(QString title, const QList<SheetProblem> &problems,
                             SheetOptions sheetOptions)
    : name(std::move(title)), kanji(kanjiOf(problems, sheetOptions.dictionary)),
      options(sheetOptions)
{}

QList<PracticeKanji> PracticeSheet::kanjiOf(const QList<SheetProblem> &problems,
                                            const Dictionary *dictionary)
{
    QList<PracticeKanji> found;
    for (const SheetProblem &p : problems) {
        for (QChar c : p.answer) {
            const bool seen = std::any_of(found.begin(), found.end(),
                                          [c](const PracticeKanji &k) { return k.kanji == c; });
            if (!isKanji(c) || seen) continue;
            PracticeKanji k{c, wordOf(p), 0, {}, {}};
            if (const KanjiEntry *entry = dictionary ? dictionary->kanji(c) : nullptr) {
                k.strokes = entry->strokes;
                for (const QString &on : entry->on.mid(0, readingsShown)) k.on << toKatakana(on);
                for (const QString &kun : entry->kun.mid(0, readingsShown))
                    k.kun << kunShown(toHiragana(kun));
            }
            found.append(k);
        }
    }
    return found;
}

int PracticeSheet::pages() const
{
    return std::max<int>(1, int((kanji.size() + perPage - 1) / perPage));
}

PracticeCell PracticeSheet::cell(int index) const
{
    const int place = index % perPage;
    PracticeCell c;
    const int boxes = traced + empty;
    if (options.vertical) {
        // From the right edge leftwards: the kanji at the top, the boxes under it, the
        // readings' strip at their right.
        c.band = QRectF(contentRight - (place + 1) * columnWidth, sheetBodyTop, columnWidth,
                        bodyBottom - sheetBodyTop);
        const double centre = c.band.left() + (c.band.width() - strip) / 2;
        c.glyph = QRectF(c.band.center().x() - columnGlyph / 2, c.band.top() + inset / 2,
                         columnGlyph, columnGlyph);
        c.strokesBox = QRectF(c.glyph.left(), c.glyph.bottom(), c.glyph.width(), 70);
        const double top = c.strokesBox.bottom();
        const double side = std::min(columnBox, (c.band.bottom() - top) / boxes);
        for (int i = 0; i < boxes; ++i)
            c.boxes.append(QRectF(centre - side / 2, top + i * side, side, side));
        c.readingsBox =
            QRectF(c.boxes.first().right(), top, c.band.right() - c.boxes.first().right(),
                   c.boxes.last().bottom() - top);
        return c;
    }
    c.band = QRectF(contentLeft, sheetBodyTop + place * rowHeight, contentRight - contentLeft,
                    rowHeight);
    c.glyph = QRectF(c.band.left(), c.band.top() + inset, glyphSide, glyphSide);
    const double left = c.glyph.right() + inset;
    const double side = std::min(boxSide, (c.band.right() - left) / boxes);
    c.strokesBox = QRectF(left, c.band.top() + inset, 200, lineHeight);
    c.readingsBox = QRectF(c.strokesBox.right(), c.strokesBox.top(),
                           c.band.right() - c.strokesBox.right(), lineHeight);
    const double top = c.strokesBox.bottom() + 20;
    for (int i = 0; i < boxes; ++i) c.boxes.append(QRectF(left + i * side, top, side, side));
    return c;
}

void PracticeSheet::paintSheetPage(QPainter &painter, int page) const
{
    paintSheetHeader(painter, name, false);
    const int first = (page - 1) * perPage;
    for (int i = first; i < std::min<int>(int(kanji.size()), first + perPage); ++i)
        paintKanji(painter, kanji[i], cell(i));
}

void PracticeSheet::paintKanji(QPainter &painter, const PracticeKanji &k,
                               const PracticeCell &c) const
{
    // The kanji with its strokes numbered, in a fine grey frame.
    painter.setPen(QPen(frameGrey, framePen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(c.glyph);
    painter.setFont(sheetFont(SheetFace::StrokeOrder, c.glyph.height() * 0.94));
    painter.setPen(Qt::black);
    painter.drawText(c.glyph, Qt::AlignCenter, QString(k.kanji));

    const QFont text = sheetFont(SheetFace::Gothic, textSize);
    painter.setFont(text);
    painter.drawText(c.strokesBox, Qt::AlignCenter, strokesText(k.strokes));
    if (options.vertical) {
        // The readings next to the boxes, the word beyond them, each set closer where it
        // is longer than the boxes.
        const QString readings = readingsText(k);
        const auto stepFor = [&](const QString &line) {
            return std::min(textSize * 1.05,
                            c.readingsBox.height() / std::max<qsizetype>(1, line.size()));
        };
        const double x = c.readingsBox.left() + c.readingsBox.width() * 0.3;
        paintVertical(painter, readings, {x, c.readingsBox.top()},
                      fittedHeight(text, stepFor(readings)), stepFor(readings));
        paintVertical(painter, k.word,
                      {c.readingsBox.left() + c.readingsBox.width() * 0.72, c.readingsBox.top()},
                      fittedHeight(text, stepFor(k.word)), stepFor(k.word));
    } else {
        const QString line = readingsText(k) + QStringLiteral("　　") + k.word;
        painter.setFont(fittedFont(text, line, c.readingsBox.width()));
        painter.drawText(c.readingsBox, Qt::AlignLeft | Qt::AlignVCenter, line);
    }

    QFont copy = sheetFont(SheetFace::Mincho, c.boxes.first().height() * 0.8);
    for (int i = 0; i < c.boxes.size(); ++i) {
        paintWritingBox(painter, c.boxes[i]);
        if (i >= traced) continue;
        painter.setFont(copy);
        painter.setPen(traceGrey);
        painter.drawText(c.boxes[i], Qt::AlignCenter, QString(k.kanji));
    }
}

} // namespace piyomoji
