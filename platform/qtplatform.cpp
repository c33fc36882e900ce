#include "qtplatform.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <chrono>

QtPlatform::QtPlatform()
    : sound(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("piyomoji-sound")))
{
}

QtPlatform::~QtPlatform() = default;

Platform::Answer QtPlatform::messageBox(const QString &text, const QString &title,
                                        Buttons buttons)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    // Message texts break their lines with a single carriage return.
    box.setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    if (buttons == Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString QtPlatform::programFolder() const { return QCoreApplication::applicationDirPath(); }

bool QtPlatform::enterProgramFolder() { return QDir::setCurrent(programFolder()); }

QDateTime QtPlatform::currentDateTime() const { return QDateTime::currentDateTime(); }

void QtPlatform::seedRandomFromClock()
{
    generator.seed(quint64(std::chrono::system_clock::now().time_since_epoch().count()));
}

double QtPlatform::random()
{
    // The top 53 bits as a fraction: uniform over [0, 1), never 1 itself.
    return double(generator() >> 11) * 0x1.0p-53;
}

void QtPlatform::playSound(const QString &fileName)
{
    sound.play(QDir::current().absoluteFilePath(fileName));
}

std::optional<QColor> QtPlatform::chooseColor(QColor initial)
{
    const QColor chosen = QColorDialog::getColor(initial, QApplication::activeWindow());
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

namespace {

// Qt's own file dialog rather than the system's: it adds the default extension before it
// checks whether the file exists, so the question before replacing a file sees the name
// that will be written, and it speaks Japanese through the Qt translation the program loads.
QString runFileDialog(QFileDialog::AcceptMode mode, const QString &filter, const QString &folder,
                      const QString &defaultExtension, bool confirmOverwrite)
{
    QFileDialog dialog(QApplication::activeWindow(), QString(), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    const QStringList filters = qtNameFilters(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.first());
    }
    dialog.setDefaultSuffix(defaultExtension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace

QStringList qtNameFilters(const QString &filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (patterns.isEmpty()) continue;
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

QString QtPlatform::openFileDialog(const QString &filter, const QString &folder)
{
    return runFileDialog(QFileDialog::AcceptOpen, filter, folder, QString(), false);
}

QString QtPlatform::saveFileDialog(const QString &filter, const QString &defaultExtension,
                                   bool confirmOverwrite, const QString &folder)
{
    return runFileDialog(QFileDialog::AcceptSave, filter, folder, defaultExtension,
                         confirmOverwrite);
}

QSize QtPlatform::displaySize() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

bool QtPlatform::claimSingleCopy()
{
    lock = std::make_unique<QLockFile>(QDir(programFolder()).filePath(".piyomoji.lock"));
    // A running copy holds the lock however long it runs; one that was killed is found
    // gone by its process id and its lock taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock()) return true;
    // Only a lock held by another copy refuses the start; a folder where no lock can be
    // made (read-only, say) does not keep the program from running.
    return lock->error() != QLockFile::LockFailedError;
}

void QtPlatform::endProgram()
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}
