#include "platform/qtplatform.h"

#include <QApplication>
#include <QColorDialog>
#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <chrono>

namespace piyomoji {

QtPlatform::QtPlatform(ProgramFolders where)
    : folders(std::move(where)),
      sound(QDir(folders.plugins).filePath(QStringLiteral("piyomoji-sound"))),
      printing(QDir(folders.plugins).filePath(QStringLiteral("piyomoji-print")))
{}

QtPlatform::QtPlatform(const QString &pluginFolder)
    : QtPlatform(ProgramFolders{pluginFolder, QCoreApplication::applicationDirPath(),
                                QCoreApplication::applicationDirPath()})
{}

QtPlatform::~QtPlatform() = default;

Platform::Answer QtPlatform::messageBox(const QString &text, const QString &title, Buttons buttons)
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
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        // Escape and the close box cancel: nothing happens.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    }
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

QString QtPlatform::programFolder() const { return folders.data; }

QString QtPlatform::shippedFolder() const { return folders.shipped; }

bool QtPlatform::enterProgramFolder()
{
    if (QDir::setCurrent(folders.data)) return true;
    // A data folder that cannot be entered (a school's share that is not mounted) gets nothing
    // of this copy's: it works in an empty folder of its own, gone when it ends, rather than
    // in whatever folder it was started from.
    if (!stopgap) stopgap = std::make_unique<QTemporaryDir>();
    QDir::setCurrent(stopgap->path());
    return false;
}

bool QtPlatform::canWriteProgramFolder() const { return canWriteFolder(programFolder()); }

bool canWriteFolder(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".piyomoji-write-XXXXXX")));
    return probe.open();
}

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

// The sounds ship with the program: beside it, or in the system's folder of its shipped files.
void QtPlatform::playSound(const QString &fileName)
{
    sound.play(QDir(folders.shipped).absoluteFilePath(fileName));
}

std::optional<QColor> QtPlatform::chooseColor(QColor initial)
{
    const QColor chosen = QColorDialog::getColor(initial, QApplication::activeWindow());
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

namespace {

// A file dialog that asks the check of the chosen file before it accepts it (and so before
// it asks whether an existing file is replaced); a refused name keeps the dialog open.
class CheckedFileDialog final : public QFileDialog {
public:
    CheckedFileDialog(const QString &folder, const Platform::NameCheck &nameCheck)
        : QFileDialog(QApplication::activeWindow(), QString(), folder), check(nameCheck)
    {}

    void accept() override
    {
        // A folder typed or chosen is entered by the dialog itself; only a file is checked.
        const QStringList chosen = selectedFiles();
        if (check && !chosen.isEmpty() && !QFileInfo(chosen.first()).isDir() &&
            !check(chosen.first()))
            return;
        QFileDialog::accept();
    }

private:
    const Platform::NameCheck &check;
};

// Qt's own file dialog rather than the system's: it adds the default extension before it
// checks whether the file exists, so the question before replacing a file sees the name
// that will be written, it can check a name before it closes, and it speaks Japanese
// through the Qt translation the program loads.
QString runFileDialog(QFileDialog::AcceptMode mode, const QString &filter, const QString &folder,
                      const QString &defaultExtension, bool confirmOverwrite,
                      const Platform::NameCheck &check, const QString &name = {})
{
    CheckedFileDialog dialog(folder, check);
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
    if (!name.isEmpty()) dialog.selectFile(name);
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
    return runFileDialog(QFileDialog::AcceptOpen, filter, folder, QString(), false, {});
}

QString QtPlatform::saveFileDialog(const QString &filter, const QString &defaultExtension,
                                   bool confirmOverwrite, const QString &folder,
                                   const QString &name, const NameCheck &check)
{
    return runFileDialog(QFileDialog::AcceptSave, filter, folder, defaultExtension,
                         confirmOverwrite, check, name);
}

void keepToolkitSettingsIn(const QString &folder)
{
    // Qt's file dialog saves its state when it is destroyed, and the colour dialog its custom
    // colours, through QSettings of the organisation "QtProject" in the user scope and the
    // native format (an INI file here), which goes where the user scope's path points.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

bool QtPlatform::hasPrinter() const
{
    const PrinterAccess *access = printing.get();
    return access && access->hasPrinter();
}

// Reached only where hasPrinter() found a printer: without the plugin nothing can print.
Platform::Printing QtPlatform::print(const QString &documentName, int pages,
                                     const PagePainter &paint)
{
    PrinterAccess *access = printing.get();
    return access ? access->print(documentName, pages, paint) : Printing::Failed;
}

QSize QtPlatform::displaySize() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

namespace {

// The single-copy lock of a program folder, kept on this machine: in the user's runtime folder
// (the system's temporary folder where there is none), named after the folder's canonical path.
// Never in the program's folder itself, which may be shared by every PC of a classroom.
QString singleCopyLockPath(const QString &programFolder)
{
    QString where = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (where.isEmpty()) where = QDir::tempPath();
    const QString canonical = QFileInfo(programFolder).canonicalFilePath();
    const QByteArray id = QCryptographicHash::hash(
        (canonical.isEmpty() ? programFolder : canonical).toUtf8(), QCryptographicHash::Sha256);
    return QDir(where).filePath(
        QStringLiteral("piyomoji-%1.lock").arg(QString::fromLatin1(id.toHex().left(24))));
}

} // namespace

bool QtPlatform::claimSingleCopy()
{
    lock = std::make_unique<QLockFile>(singleCopyLockPath(programFolder()));
    // A running copy holds the lock however long it runs; one that was killed is found
    // gone by its process id and its lock taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock()) return true;
    // Only a lock held by another copy refuses the start; where no lock can be made, the
    // program still runs.
    return lock->error() != QLockFile::LockFailedError;
}

void QtPlatform::endProgram()
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

} // namespace piyomoji
