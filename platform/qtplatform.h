#pragma once

#include "platform/lazyplugin.h"
#include "platform/lazysound.h"
#include "platform/platform.h"
#include "platform/printerplugin.h"
#include "platform/programfolders.h"

#include <QCoreApplication>

#include <QLockFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <random>

namespace piyomoji {

// The system as the program meets it: Qt's dialogs, the program's folders, the clock, the
// primary screen, sound and printing through the plugins.
class QtPlatform final : public Platform {
public:
    // The program's folders as start-up found them (findProgramFolders).
    explicit QtPlatform(ProgramFolders where);
    // Everything beside the program, its folder the program's folder; the plugins are looked
    // for in `pluginFolder`, beside the program unless given.
    explicit QtPlatform(const QString &pluginFolder = QCoreApplication::applicationDirPath());
    ~QtPlatform() override;

    Answer messageBox(const QString &text, const QString &title, Buttons buttons) override;
    QString programFolder() const override;
    QString shippedFolder() const override;
    bool enterProgramFolder() override;
    bool canWriteProgramFolder() const override;
    QDateTime currentDateTime() const override;
    void seedRandomFromClock() override;
    double random() override;
    void playSound(const QString &fileName) override;
    std::optional<QColor> chooseColor(QColor initial) override;
    QString openFileDialog(const QString &filter, const QString &folder) override;
    QString saveFileDialog(const QString &filter, const QString &defaultExtension,
                           bool confirmOverwrite, const QString &folder, const QString &name,
                           const NameCheck &check) override;
    bool hasPrinter() const override;
    Printing print(const QString &documentName, int pages, const PagePainter &paint) override;
    QSize displaySize() const override;
    bool claimSingleCopy() override;
    void endProgram() override;

private:
    ProgramFolders folders;
    std::mt19937_64 generator{std::random_device{}()};
    LazySound sound;
    mutable LazyPlugin<PrinterAccess> printing;
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<QTemporaryDir> stopgap; // where a data folder cannot be entered
};

// The entries of a file dialog filter "label|patterns|label|patterns…" (patterns separated
// by ';') as Qt writes them: "label (pattern pattern)". A label without patterns is left out.
QStringList qtNameFilters(const QString &filter);

// Whether a file can be made in the folder: one is made and removed again. (The folder's
// permission bits alone do not tell: root writes anyway, a file server may refuse anyway.)
bool canWriteFolder(const QString &folder);

// Keeps the settings that Qt's own dialogs save of themselves (the file dialogs' view, sizes
// and recent folders, the colour dialog's custom colours) in the folder, as "QtProject.conf",
// instead of the user's configuration folder.
void keepToolkitSettingsIn(const QString &folder);

} // namespace piyomoji
