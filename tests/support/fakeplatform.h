#pragma once

#include "platform/platform.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <utility>

namespace piyomoji {

// The system as a test scripts it: message boxes are recorded and answered from a queue,
// the clock and the random numbers are set by the test.
class FakePlatform final : public Platform {
public:
    struct Message {
        QString text;
        QString title;
        Buttons buttons;
    };
    struct FileDialog {
        enum class Kind { Open, Save };
        Kind kind;
        QString filter;
        QString defaultExtension; // save only
        bool confirmOverwrite;    // save only
        QString folder;
        QStringList refused; // save only: the names its check refused, in order
        QString name;        // save only: the name typed in at first
    };

    explicit FakePlatform(QString programFolder = {}) : folder(std::move(programFolder)) {}

    Answer messageBox(const QString &text, const QString &title, Buttons buttons) override;
    QString programFolder() const override { return folder; }
    QString shippedFolder() const override { return shipped.isEmpty() ? folder : shipped; }
    bool enterProgramFolder() override;
    bool canWriteProgramFolder() const override { return folderWritable; }
    QDateTime currentDateTime() const override { return now; }
    void seedRandomFromClock() override { ++seeds; }
    double random() override;
    void playSound(const QString &fileName) override { sounds.append(fileName); }
    std::optional<QColor> chooseColor(QColor initial) override;
    QString openFileDialog(const QString &filter, const QString &openIn) override;
    QString saveFileDialog(const QString &filter, const QString &defaultExtension,
                           bool confirmOverwrite, const QString &openIn, const QString &name,
                           const NameCheck &check) override;
    bool hasPrinter() const override { return printer; }
    Printing print(const QString &documentName, int pages, const PagePainter &paint) override;
    QSize displaySize() const override { return display; }
    bool claimSingleCopy() override { return !otherCopyRunning; }
    void endProgram() override { ++ends; }

    QString folder;
    QString shipped; // the folder of the shipped sets where it is not the program's folder
    QList<Message> messages;
    // For Yes/No and Yes/No/Cancel boxes; an unexpected question is answered No, or Cancel
    // where it offers one.
    QQueue<Answer> answers;
    QDateTime now{QDate(2026, 12, 20), QTime(10, 0)};
    QQueue<double> randoms; // drawn in order; when empty, 0
    int seeds = 0;
    QStringList sounds;                   // the wave files played, in order
    QQueue<std::optional<QColor>> colors; // answers of the colour dialog; when empty, cancel
    QList<QColor> colorDialogs;           // the colour each dialog opened on
    // Answers of the file dialogs; when empty, cancel. A save dialog whose check refuses a
    // name stays open and takes the next one, as a user types another.
    QQueue<QString> fileNames;
    QList<FileDialog> fileDialogs; // what each file dialog was asked, in order
    bool printer = false;          // the system lists a printer
    // Answers of the print dialog: the first and last page chosen; when empty, cancel.
    QQueue<std::optional<std::pair<int, int>>> printChoices;
    QStringList printDialogs;    // the document name each print dialog was given
    QList<QByteArray> printouts; // what was printed, each a PDF of the pages painted
    QSize display{1016, 700};
    bool otherCopyRunning = false;
    bool folderWritable = true;
    int ends = 0;
};

} // namespace piyomoji
