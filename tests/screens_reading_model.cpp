// Reading with the real recognizer: Zinnia and Debian's Japanese model. Simple kanji from
// the stroke files of tests/data/strokes, written as mouse strokes on the practice screen's
// board, come out as their own first candidate and make the label say so; so does an
// answer of two of them written side by side. Judged by the stroke table as well, the board
// says what a teacher says of the strokes.
#include "core/kanjitemplates.h"
#include "platform/app.h"
#include "platform/surface.h"
#include "platform/zinniarecognizer.h"
#include "practice/frmpiyomoji.h"
#include "start/programscreens.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/mouse.h"
#include "tests/support/strokefile.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace piyomoji;

class ScreensReadingModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void simpleKanji_data();
    void simpleKanji();
    void teacherLike_data();
    void teacherLike();
};

namespace {

const QString strokeFolder = QStringLiteral(TEST_DATA "/strokes");

// The real recognizer, with what it answered kept.
class Recording final : public Recognizer {
public:
    void prepare() override { zinnia.prepare(); }
    Candidates recognize(const Strokes &strokes, QSizeF box) override
    {
        answered.append(zinnia.recognize(strokes, box));
        return answered.last();
    }
    ZinniaRecognizer zinnia{ZinniaRecognizer::defaultModel, QStringLiteral(ZINNIA_PLUGIN)};
    QList<Candidates> answered;
};

// Every problem of the run asks `answer` for カンジ.
void askEverywhere(ProblemStore &store, const QString &answer)
{
    for (int i = 0; i < 10; ++i) {
        store.mondai[i] = QStringLiteral("カンジをかく");
        store.kotae[i] = answer;
        store.iti[i] = 1;
        store.mojisu[i] = 3;
    }
}

} // namespace

void ScreensReadingModel::initTestCase()
{
    QVERIFY2(QFile::exists(ZinniaRecognizer::defaultModel),
             "tegaki-zinnia-japanese is not installed (scripts/install-deps)");
}

void ScreensReadingModel::simpleKanji_data()
{
    QTest::addColumn<QString>("answer");
    for (const char *answer : {"一", "二", "三", "十", "山", "川", "木", "田", "山川", "十一"})
        QTest::newRow(answer) << QString::fromUtf8(answer);
}

// Each character is written as its strokes in a square of the board, side by side for two,
// with a mouse move every few pixels.
void ScreensReadingModel::simpleKanji()
{
    QFETCH(QString, answer);
    QTemporaryDir dir;
    FakePlatform fake(dir.path());
    fake.display = {1016, 900};
    Recording recording;
    App app{ProblemStore{}, SharedState{}, fake, &recording};
    useProgramScreens(app);
    askEverywhere(app.store, answer);
    QPointer<frmpiyomoji> screen = openScreen<frmpiyomoji>(app);
    // The screen goes before its App, also when a check below fails.
    const auto closeScreen = qScopeGuard([&screen] { delete screen.data(); });
    Surface *board = screen->pickotae;
    const double side = answer.size() == 1 ? 300 : 210;
    for (qsizetype k = 0; k < answer.size(); ++k) {
        const QRectF square(answer.size() == 1 ? 100 : 30 + k * 240, 40, side, side);
        for (const Stroke &stroke : placedIn(strokesOf(strokeFolder, answer.mid(k, 1)), square))
            drag(board, resampled(stroke, 6));
    }
    QTest::mouseClick(screen->cmdtasikame, Qt::LeftButton);

    QCOMPARE(recording.answered.size(), answer.size());
    for (qsizetype k = 0; k < answer.size(); ++k) {
        QVERIFY(!recording.answered[k].isEmpty());
        QCOMPARE(recording.answered[k].first().text, answer.mid(k, 1));
    }
    QCOMPARE(screen->lblyomi->text(), QStringLiteral("よめたよ！"));
}

void ScreensReadingModel::teacherLike_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Strokes>("strokes"); // in the stroke file's box
    QTest::addColumn<QString>("reading"); // empty: anything but よめたよ！
    QTest::addColumn<QString>("strokeLine");
    Strokes right = strokesOf(strokeFolder, QStringLiteral("右"));
    std::swap(right[0], right[1]);
    Strokes field = strokesOf(strokeFolder, QStringLiteral("田"));
    field.removeAt(2);
    QTest::newRow("右 written with 一 first") << "右" << right << "よめたよ！"
                                              << "1かくめと 2かくめの じゅんばんが ちがうよ";
    // The recognizer reads 口 as the enclosure 囗, which is drawn the same.
    QTest::newRow("口 written right")
        << "口" << strokesOf(strokeFolder, QStringLiteral("口")) << "よめたよ！"
        << "かきじゅんも ばっちり！";
    QTest::newRow("田 with a stroke left out") << "田" << field << ""
                                               << "1かく たりないよ";
}

// Written on the board and read by Zinnia and the stroke table: a stroke order gone wrong is
// told, a kanji written right is read and praised with no word against its strokes, and one
// with a stroke left out is not read, and the child is told a stroke is missing.
void ScreensReadingModel::teacherLike()
{
    QFETCH(QString, answer);
    QFETCH(Strokes, strokes);
    QFETCH(QString, reading);
    QFETCH(QString, strokeLine);
    QTemporaryDir dir;
    FakePlatform fake(dir.path());
    fake.display = {1016, 900};
    Recording recording;
    App app{ProblemStore{}, SharedState{}, fake, &recording, &KanjiTemplates::shipped};
    useProgramScreens(app);
    askEverywhere(app.store, answer);
    QPointer<frmpiyomoji> screen = openScreen<frmpiyomoji>(app);
    const auto closeScreen = qScopeGuard([&screen] { delete screen.data(); });
    for (const Stroke &stroke : placedIn(strokes, QRectF(100, 40, 300, 300)))
        drag(screen->pickotae, resampled(stroke, 6));
    QTest::mouseClick(screen->cmdtasikame, Qt::LeftButton);
    if (reading.isEmpty())
        QVERIFY2(screen->lblyomi->text() != QStringLiteral("よめたよ！"),
                 qPrintable(screen->lblyomi->text()));
    else
        QCOMPARE(screen->lblyomi->text(), reading);
    QCOMPARE(screen->lblkakijun->text().replace(u'\n', u' '), strokeLine);
}

QTEST_MAIN(ScreensReadingModel)
#include "screens_reading_model.moc"
