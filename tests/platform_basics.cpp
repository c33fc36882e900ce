// Pixels from design numbers, the placing of controls, colours as the screens write them, the
// fonts the screens' names stand for, bold outlines of glyphs, and pictures that fill their
// control.
#include "platform/boldoutline.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/picture.h"
#include "platform/qtplatform.h"
#include "platform/screenstyle.h"
#include "platform/textvalidator.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/screentest.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <unistd.h>

using namespace piyomoji;

class PlatformBasics : public QObject {
    Q_OBJECT
private slots:
    void pixels_data();
    void pixels();
    void placeSetsWidthHeightLeftTop();
    void colors_data();
    void colors();
    void contrast_data();
    void contrast();
    void folderWritable();
    void screenFontIsInstalled_data();
    void screenFontIsInstalled();
    void boldOutlineAsAWidePen_data();
    void boldOutlineAsAWidePen();
    void etchedCaptionAsTheCaption_data();
    void etchedCaptionAsTheCaption();
    void pictureFillsItsControl();
    void focusRingOnlyFromTheKeyboard();
    void droppedCharactersSaidOnce_data();
    void droppedCharactersSaidOnce();
};

void PlatformBasics::pixels_data()
{
    QTest::addColumn<double>("scaled");
    QTest::addColumn<int>("expected");
    QTest::newRow("2.5 to the even 2") << 2.5 << 2;
    QTest::newRow("3.5 to the even 4") << 3.5 << 4;
    QTest::newRow("0.5 to 0") << 0.5 << 0;
    QTest::newRow("-2.5 to -2") << -2.5 << -2;
    QTest::newRow("just above a half") << 2.5000001 << 3;
    QTest::newRow("just below a half") << 2.4999999 << 2;
    QTest::newRow("a width at 1.25") << double(1.25f * 10) << 12;
    QTest::newRow("a width at 1.35") << double(1.35f * 10) << 14;
    QTest::newRow("beyond 16 bits") << 1e9 << 32767;
}

void PlatformBasics::pixels()
{
    QFETCH(double, scaled);
    QFETCH(int, expected);
    QCOMPARE(px(scaled), qint16(expected));
}

void PlatformBasics::placeSetsWidthHeightLeftTop()
{
    QWidget parent;
    QWidget child(&parent);
    place(&child, 300, 60, 100, 20);
    QCOMPARE(child.geometry(), QRect(100, 20, 300, 60));
}

void PlatformBasics::colors_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("pale green background") << vbColor(0x00C0FFC0) << QColor(0xc0, 0xff, 0xc0);
    QTest::newRow("dark green board") << vbColor(0x00008000) << QColor(0x00, 0x80, 0x00);
    QTest::newRow("red is the low byte") << vbColor(0x000000FF) << QColor(0xff, 0x00, 0x00);
    QTest::newRow("blue is the high byte") << vbColor(0x00FF0000) << QColor(0x00, 0x00, 0xff);
    QTest::newRow("light yellow") << vbColor(0x0080FFFF) << QColor(0xff, 0xff, 0x80);
    QTest::newRow("palette 8 dark grey") << paletteColor(8) << QColor(0x80, 0x80, 0x80);
    QTest::newRow("palette 15 white") << paletteColor(15) << QColor(0xff, 0xff, 0xff);
    QTest::newRow("palette 0 black") << paletteColor(0) << QColor(0, 0, 0);
}

void PlatformBasics::colors()
{
    QFETCH(QColor, color);
    QFETCH(QColor, expected);
    QCOMPARE(color, expected);
}

// Contrast ratios as WCAG gives them: the extremes, either order, and the values published
// for #777777 and #595959 on white.
void PlatformBasics::contrast_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("a colour on itself")
        << QColor(0x00, 0x80, 0x00) << QColor(0x00, 0x80, 0x00) << 1.0;
    QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("#595959 on white") << QColor(0x59, 0x59, 0x59) << QColor(Qt::white) << 7.0;
    QTest::newRow("the board's green and white")
        << QColor(0x00, 0x80, 0x00) << QColor(Qt::white) << 5.14;
    QTest::newRow("red on the board's green")
        << QColor(Qt::red) << QColor(0x00, 0x80, 0x00) << 1.29;
}

void PlatformBasics::contrast()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(contrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(contrastRatio(a, b))));
}

// A folder is writable when a file can be made in it; finding out leaves nothing behind.
void PlatformBasics::folderWritable()
{
    QTemporaryDir dir;
    QVERIFY(canWriteFolder(dir.path()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    QVERIFY(!canWriteFolder(dir.filePath("missing")));
    if (geteuid() == 0) return; // root writes into a read-only folder
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(!canWriteFolder(dir.path()));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void PlatformBasics::screenFontIsInstalled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("twin");
    QTest::newRow("ＭＳ 明朝") << msMincho << "IPAMincho";
    QTest::newRow("ＭＳ Ｐ明朝") << msPMincho << "IPAPMincho";
    QTest::newRow("ＭＳ ゴシック") << msGothic << "IPAGothic";
    QTest::newRow("ＭＳ Ｐゴシック") << msPGothic << "IPAPGothic";
}

// Each name the screens give stands for its IPA twin, and that is the font Qt uses, found by
// its own name. Under a Japanese locale the toolkit lists the IPA families by their Japanese
// names (「IPA明朝」), which the English name of the twin resolves to.
void PlatformBasics::screenFontIsInstalled()
{
    QFETCH(QString, name);
    QFETCH(QString, twin);
    installFontSubstitutes();
    const QFont font = screenFont(name, 12, true);
    QVERIFY2(QFontDatabase::families().contains(font.family()), qPrintable(font.family()));
    QCOMPARE(font.family(), QFontInfo(QFont(twin)).family());
    QCOMPARE(QFontInfo(font).family(), font.family());
    QCOMPARE(font.pointSizeF(), 12.0);
    QVERIFY(font.bold());
}

namespace {

// A square from (x, y) of the side, its corners in the order given (clockwise or not).
QPainterPath square(qreal x, qreal y, qreal side, bool clockwise)
{
    QPainterPath path;
    path.moveTo(x, y);
    if (clockwise) {
        path.lineTo(x + side, y);
        path.lineTo(x + side, y + side);
        path.lineTo(x, y + side);
    } else {
        path.lineTo(x, y + side);
        path.lineTo(x + side, y + side);
        path.lineTo(x + side, y);
    }
    path.closeSubpath();
    return path;
}

// The glyphs of a text in a font at a pixel size, from the top left corner of the line.
QPainterPath glyphs(const QString &family, int pixels, const QString &text)
{
    installFontSubstitutes();
    QFont font = screenFont(family, 0);
    font.setPixelSize(pixels);
    QPainterPath path;
    path.addText(0, QFontMetricsF(font).ascent(), font, text);
    return path;
}

// The path in the frame, filled and stroked when `pen` is given, in black on white,
// antialiased.
QImage drawn(const QPainterPath &path, const QRect &frame, qreal pen = 0)
{
    QImage image(frame.size(), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-frame.topLeft());
    painter.setPen(pen > 0 ? QPen(Qt::black, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                           : QPen(Qt::NoPen));
    painter.setBrush(Qt::black);
    painter.drawPath(path);
    return image;
}

int inkOf(const QImage &image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += 255 - image.constScanLine(y)[x];
    return ink / 255;
}

} // namespace

// A bold outline fills what the outline filled and stroked with a pen of twice the distance,
// with round joins, covers: the strokes as much wider, their ends and outer corners as round,
// the holes of 口 and the loop of ね as much smaller and still open. Pixels differ only where
// the edges are antialiased a little otherwise, in outlines of straight lines, of curves, and
// of glyphs of both turns (TrueType's IPA fonts turn their outer contours one way, Noto's
// PostScript outlines the other).
void PlatformBasics::boldOutlineAsAWidePen_data()
{
    QTest::addColumn<QPainterPath>("outline");
    QTest::addColumn<qreal>("distance");
    QTest::newRow("square") << square(10, 10, 40, true) << 4.0;
    QTest::newRow("square, turning the other way") << square(10, 10, 40, false) << 4.0;
    QPainterPath frame = square(10, 10, 60, true);
    frame.addPath(square(25, 25, 30, false));
    QTest::newRow("square with a square hole") << frame << 3.0;
    QPainterPath sharp;
    sharp.moveTo(10, 10);
    sharp.lineTo(200, 40);
    sharp.lineTo(10, 70);
    sharp.lineTo(60, 40);
    sharp.closeSubpath();
    QTest::newRow("sharp corners, outer and inner") << sharp << 5.0;
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(10, 10, 120, 60));
    QTest::newRow("ellipse") << ellipse << 4.0;
    QTest::newRow("ＭＳ ゴシック, 85 pixels")
        << glyphs(msGothic, 85, QStringLiteral("もんだいをえらんでね")) << 85 / 48.0;
    QTest::newRow("ＭＳ ゴシック, 171 pixels, holes")
        << glyphs(msGothic, 171, QStringLiteral("口回がくしゅう")) << 171 / 48.0;
    QTest::newRow("ＭＳ 明朝, 322 pixels")
        << glyphs(msMincho, 322, QStringLiteral("ガッコウ漢")) << 322 / 48.0;
    QTest::newRow("Noto Sans CJK JP, 120 pixels")
        << glyphs(QStringLiteral("Noto Sans CJK JP"), 120, QStringLiteral("口ね字")) << 2.5;
}

void PlatformBasics::boldOutlineAsAWidePen()
{
    QFETCH(QPainterPath, outline);
    QFETCH(qreal, distance);
    const QRect frame = outline.boundingRect().toAlignedRect().adjusted(-10, -10, 10, 10);
    const QImage pen = drawn(outline, frame, 2 * distance);
    const QImage bold = drawn(boldOutline(outline, distance), frame);
    int differing = 0;
    for (int y = 0; y < pen.height(); ++y)
        for (int x = 0; x < pen.width(); ++x)
            differing += std::abs(pen.constScanLine(y)[x] - bold.constScanLine(y)[x]) > 64;
    const int ink = inkOf(pen);
    QVERIFY2(std::abs(inkOf(bold) - ink) <= ink / 50,
             qPrintable(QStringLiteral("ink %1 against %2").arg(inkOf(bold)).arg(ink)));
    QVERIFY2(differing <= ink / 100,
             qPrintable(QStringLiteral("%1 pixels of %2 differ").arg(differing).arg(ink)));
}

namespace {

// Captions drawn by the screen style in bold, large enough for its drawn bold, enabled or
// disabled, one over the other on white, into a picture of the ratio; `text` and `light` are
// the palette's colours for the caption and its etching.
struct Caption {
    QRect rect;
    bool enabled;
    QColor text, light;
};

QImage styledCaptions(qreal ratio, std::initializer_list<Caption> captions)
{
    const std::unique_ptr<QStyle> style(makeScreenStyle());
    installFontSubstitutes();
    QFont font = screenFont(msGothic, 0, true);
    font.setPixelSize(114);
    QImage image((QSizeF(900, 200) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    for (const Caption &caption : captions) {
        QPalette palette;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
            palette.setColor(group, QPalette::ButtonText, caption.text);
            palette.setColor(group, QPalette::Light, caption.light);
        }
        style->drawItemText(&painter, caption.rect, Qt::AlignCenter, palette, caption.enabled,
                            QStringLiteral("がくしゅう"), QPalette::ButtonText);
    }
    return image;
}

// The largest difference of a colour channel between two pictures of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace

// A disabled caption in drawn bold looks as the base style etches one: the caption as an
// enabled one in the disabled colour over a copy in the light colour one pixel down and
// right, each cut off where its rectangle ends, at whole and half pixels of the caption's
// place and on a display of twice the pixels.
void PlatformBasics::etchedCaptionAsTheCaption_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("whole pixels") << QRect(20, 20, 800, 150) << 1.0;
    QTest::newRow("half pixels") << QRect(21, 20, 801, 151) << 1.0;
    QTest::newRow("cut off") << QRect(40, 60, 500, 60) << 1.0;
    QTest::newRow("twice the pixels") << QRect(21, 20, 801, 151) << 2.0;
}

void PlatformBasics::etchedCaptionAsTheCaption()
{
    QFETCH(QRect, rect);
    QFETCH(qreal, ratio);
    const QColor grey(0x80, 0x80, 0x80), red(0xd0, 0x20, 0x20);
    const QImage etched = styledCaptions(ratio, {{rect, false, grey, red}});
    const QImage twice =
        styledCaptions(ratio, {{rect.translated(1, 1), true, red, red}, {rect, true, grey, red}});
    const QImage plain = styledCaptions(ratio, {{rect, true, grey, red}});
    QVERIFY(largestDifference(etched, plain) > 64);
    QVERIFY2(largestDifference(etched, twice) <= 2,
             qPrintable(QString::number(largestDifference(etched, twice))));
}

// The picture is stretched over the whole control, and drawn anew for a new size.
void PlatformBasics::pictureFillsItsControl()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("red.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
        R"(<rect width="10" height="10" fill="#ff0000"/></svg>)");
    file.close();

    Picture picture(path, nullptr);
    for (const QSize size : {QSize(120, 40), QSize(30, 90)}) {
        picture.resize(size);
        const QImage shown = picture.grab().toImage();
        QCOMPARE(shown.size(), size);
        int other = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) != QColor(Qt::red)) ++other;
        QCOMPARE(other, 0);
    }
}

// Pixels of the button's picture in the focus ring's colour.
int ringPixels(QPushButton &button)
{
    const QImage shown = button.grab().toImage();
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixelColor(x, y) == focusRingColor()) ++count;
    return count;
}

// A button wears the focus ring once Tab has brought the focus to it, and not from a click or
// before: a keyboard user sees where Enter goes, a mouse user sees the buttons as they are.
void PlatformBasics::focusRingOnlyFromTheKeyboard()
{
    std::unique_ptr<QStyle> style(makeScreenStyle());
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QPushButton first(QStringLiteral("がくしゅうをはじめる")), second(QStringLiteral("成績を見る"));
    for (QPushButton *button : {&first, &second}) {
        button->setStyle(style.get());
        button->setMinimumSize(240, 64);
        layout->addWidget(button);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    first.setFocus(Qt::MouseFocusReason);
    QCOMPARE(ringPixels(first), 0);
    QTest::keyClick(&first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &second);
    QVERIFY(ringPixels(second) > 2 * (240 + 64));
    QCOMPARE(ringPixels(first), 0);
}

void PlatformBasics::droppedCharactersSaidOnce_data()
{
    QTest::addColumn<QStringList>("commits");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("said");
    QTest::newRow("an emoji, twice") << QStringList{"😀", "やま", "😀"} << "やま" << true;
    QTest::newRow("hangul, then a kanji beyond 16 bits") << QStringList{"한", "𠮷"} << "" << true;
    QTest::newRow("a double quote") << QStringList{"\"", "\""} << "" << false;
    QTest::newRow("code page 932 only") << QStringList{"やま", "～①"} << "やま～①" << false;
}

// A box for a quoted text drops a double quote and characters outside code page 932, and
// says so once for the latter, after the commit that brought them.
void PlatformBasics::droppedCharactersSaidOnce()
{
    QFETCH(QStringList, commits);
    QFETCH(QString, kept);
    QFETCH(bool, said);
    FakePlatform fake;
    QLineEdit box;
    box.setValidator(new QuotedTextValidator(&box, fake));
    for (const QString &text : commits) commit(&box, text);
    QVERIFY(fake.messages.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(box.text(), kept);
    QCOMPARE(fake.messages.size(), said ? 1 : 0);
    if (!said) return;
    QCOMPARE(fake.messages[0].text,
             QStringLiteral("つかえない もじ（えもじや いちぶの かんじ など）は いれられません。"));
    QCOMPARE(fake.messages[0].title, QStringLiteral("エラー"));
    QCOMPARE(fake.messages[0].buttons, Platform::Buttons::Ok);
}

QTEST_MAIN(PlatformBasics)
#include "platform_basics.moc"
