// Pixels from design numbers, the placing of controls, colours as the screens write them, the
// fonts the screens' names stand for, and pictures that fill their control.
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
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>
#include <cmath>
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
