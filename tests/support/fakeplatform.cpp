/*
 * Plays the system for a test: requests are recorded in lists, and replies come from queues that
 * the test fills beforehand. A reply is taken from the front of its queue, and an empty queue
 * gives a fixed fallback, for the dialogs a cancel, so nothing here waits for a user. Printing is
 * scripted the same way but renders real PDF bytes into memory.
 */
#include "tests/support/fakeplatform.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace piyomoji {

Platform::Answer FakePlatform::messageBox(const QString &text, const QString &title,
                                          Buttons buttons)
{
    messages.append({text, title, buttons});
    // An Ok box takes nothing from the queue, so the queued answers go to questions only.
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (!answers.isEmpty()) return answers.dequeue();
    return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
}

bool FakePlatform::enterProgramFolder() { return QDir::setCurrent(folder); }

double FakePlatform::random() { return randoms.isEmpty() ? 0.0 : randoms.dequeue(); }

std::optional<QColor> FakePlatform::chooseColor(QColor initial)
{
    colorDialogs.append(initial);
    return colors.isEmpty() ? std::nullopt : colors.dequeue();
}

QString FakePlatform::openFileDialog(const QString &filter, const QString &openIn)
{
    fileDialogs.append({FileDialog::Kind::Open, filter, QString(), false, openIn, {}, {}});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString FakePlatform::saveFileDialog(const QString &filter, const QString &defaultExtension,
                                     bool confirmOverwrite, const QString &openIn,
                                     const QString &typed, const NameCheck &check)
{
    fileDialogs.append(
        {FileDialog::Kind::Save, filter, defaultExtension, confirmOverwrite, openIn, {}, typed});
    while (!fileNames.isEmpty()) {
        const QString name = fileNames.dequeue();
        // An empty name is a scripted cancel and skips the check; without a check, the first name
        // is taken as it is.
        if (name.isEmpty() || !check || check(name)) return name;
        fileDialogs.last().refused.append(name);
    }
    return QString();
}

// A printer that prints into a PDF, so that a test reads the printout like a saved sheet.
Platform::Printing FakePlatform::print(const QString &documentName, int pages,
                                       const PagePainter &paint)
{
    printDialogs.append(documentName);
    const std::optional<std::pair<int, int>> choice =
        printChoices.isEmpty() ? std::nullopt : printChoices.dequeue();
    if (!choice) return Printing::Cancelled;
    QBuffer printout;
    printout.open(QIODevice::WriteOnly);
    {
        // The writer's scope ends before the buffer is read, so the PDF is finished by then.
        QPdfWriter pdf(&printout);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
        const auto [first, last] = *choice;
        // Pages count from 1: a choice of 1 to 3 in a document of two pages fails before paint is
        // called and leaves no printout.
        if (first < 1 || last > pages || !paint(pdf, first, last)) return Printing::Failed;
    }
    printouts.append(printout.data());
    return Printing::Printed;
}

} // namespace piyomoji
