#pragma once

// What the benchmarks that build the screens in their own process share: the system they
// give the screens, Qt set up as the program sets it up on an offscreen screen, and mouse
// events handed to Qt as a platform plugin hands them over.
#include "core/problemstore.h"
#include "platform/platform.h"

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>
#include <random>

class QApplication;
class QWidget;

namespace piyomoji {

// The system for the screens: the display is the one under test, the program's folder is the
// one given, and nothing is ever asked, played or printed.
class BenchPlatform final : public Platform {
public:
    BenchPlatform(QSize displaySize, const QString &programFolder);

    Answer messageBox(const QString &, const QString &, Buttons buttons) override
    {
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    QString programFolder() const override { return folder; }
    bool enterProgramFolder() override;
    bool canWriteProgramFolder() const override { return true; }
    QDateTime currentDateTime() const override { return QDateTime::currentDateTime(); }
    void seedRandomFromClock() override { generator.seed(std::random_device{}()); }
    double random() override { return std::uniform_real_distribution<double>(0, 1)(generator); }
    void playSound(const QString &) override {}
    std::optional<QColor> chooseColor(QColor) override { return std::nullopt; }
    QString openFileDialog(const QString &, const QString &) override { return {}; }
    QString saveFileDialog(const QString &, const QString &, bool, const QString &, const QString &,
                           const NameCheck &) override
    {
        return {};
    }
    bool hasPrinter() const override { return false; }
    Printing print(const QString &, int, const PagePainter &) override
    {
        return Printing::Cancelled;
    }
    QSize displaySize() const override { return display; }
    bool claimSingleCopy() override { return true; }
    void endProgram() override {}

private:
    QSize display;
    QString folder;
    std::mt19937_64 generator;
};

// Ten problems, so that the screen shows questions and answers as it does with a real set.
void fillStore(ProblemStore &store);

// The application of a benchmark that builds the screens: Qt on its offscreen platform with
// one screen of the size and no window frames, so that the practice screen's inside is the
// display under test, set up as the program has it once its first frame is on the screen
// (the toolkit as main() sets it up, the window icon and Qt's own texts in Japanese). Its
// temporary folder holds Qt's configuration, which must outlive the application, and is the
// screens' program folder: whatever they write goes with it. Also gives the process a private
// runtime folder where it has none (as for root under xvfb-run), so that Qt's warning about
// it stays out of the figures.
class OffscreenProgram {
public:
    OffscreenProgram(int &argc, char **argv, QSize screen);
    ~OffscreenProgram();
    OffscreenProgram(const OffscreenProgram &) = delete;
    OffscreenProgram &operator=(const OffscreenProgram &) = delete;

    QString folder() const { return dir.path(); }

private:
    QTemporaryDir dir;
    std::unique_ptr<QApplication> application;
    QTranslator translator;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// One mouse event at a point of the widget, handed to Qt as the platform plugin would, and
// the event loop run once so that what it changed is painted. Successive events are 4 ms
// apart, as from a mouse reporting 250 times a second.
void mouse(const QWidget &widget, QPointF at, QEvent::Type type, Qt::MouseButtons buttons,
           Qt::MouseButton button);
// Lets a second's time pass between mouse events, so that the next press does not count as
// a double click.
void pauseMouse();

} // namespace piyomoji
