/*
 * Takes sets to a PDF or a printer. Both ways check the sets with `printable`, title them, build a
 * SheetBundle that paints the pages, and name the document after the titles. Saving then writes
 * the bundle to the chosen file, while printing hands the platform a function that renders a range
 * of its pages. readSheetSet stands apart from both and gets the problems of a set from its file.
 */
#include "worksheet/sheetoutput.h"

#include "core/problemstore.h"
#include "platform/commondialog.h"
#include "platform/dictionaries.h"
#include "platform/platform.h"
#include "worksheet/sheetbundle.h"
#include "worksheet/worksheet.h"

#include <QFileInfo>

namespace piyomoji {

namespace {

void tellFailure(Platform &sys)
{
    sys.messageBox(QStringLiteral("プリントを つくれませんでした。"), QStringLiteral("エラー"),
                   Platform::Buttons::Ok);
}

// One set without problems holds back the whole job, not just its own sheet. suggestedName and
// documentTitle rely on this check, since they take the first set of the list unasked.
bool printable(const QList<NamedSet> &sets)
{
    if (sets.isEmpty()) return false;
    for (const NamedSet &set : sets)
        if (set.problems.isEmpty()) return false;
    return true;
}

// The PDF's name as the save dialog offers it: the set's name, or the first and the last.
QString suggestedName(const QList<NamedSet> &sets)
{
    if (sets.first().name.isEmpty()) return {};
    if (sets.size() == 1) return sets.first().name + QStringLiteral(".pdf");
    return sets.first().name + u'～' + sets.last().name + QStringLiteral(".pdf");
}

QList<TitledSet> titled(const QList<NamedSet> &sets, const QString &unnamed)
{
    QList<TitledSet> titledSets;
    for (const NamedSet &set : sets)
        titledSets.append({set.name.isEmpty() ? unnamed : setTitle(set.name), set.problems});
    return titledSets;
}

// The document's name: its one set's title, or the first and the last.
QString documentTitle(const QList<TitledSet> &sets)
{
    if (sets.size() == 1) return sets.first().title;
    return sets.first().title + u'～' + sets.last().title;
}

SheetOptions optionsOf(const SheetOutput &output)
{
    return {output.vertical, output.dictionaries ? output.dictionaries->open() : nullptr};
}

} // namespace

std::optional<QList<SheetProblem>> readSheetSet(Platform &sys, const QString &fileName)
{
    ProblemStore spare;
    if (!sys.enterProgramFolder() || !spare.mondai_yomu(fileName)) {
        sys.messageBox(QStringLiteral("この問題は読み込めません。"), QStringLiteral("エラー"),
                       Platform::Buttons::Ok);
        return std::nullopt;
    }
    return Worksheet::problemsOf(spare);
}

void saveSheets(Platform &sys, const SheetOutput &output, const QList<NamedSet> &sets)
{
    if (!printable(sets) || !sys.enterProgramFolder()) {
        tellFailure(sys);
        return;
    }
    CommonDialog dialog(sys);
    dialog.flags = CommonDialog::overwritePrompt;
    dialog.defaultExt = QStringLiteral("pdf");
    dialog.fileName = suggestedName(sets);
    dialog.filter = QStringLiteral("PDF|*.pdf");
    dialog.showSave();
    // No name after the dialog means there is nowhere to save, which is not told as a failure.
    if (dialog.fileName.isEmpty()) return;
    // Titled only after the dialog, as an unnamed set takes its title from the chosen file:
    // かきとり.1.pdf gives かきとり.1, for completeBaseName cuts at the last dot.
    const QList<TitledSet> titledSets = titled(sets, QFileInfo(dialog.fileName).completeBaseName());
    const SheetBundle bundle(output.kind, titledSets, optionsOf(output));
    if (!bundle.writePdfFile(dialog.fileName, documentTitle(titledSets))) tellFailure(sys);
}

void printSheets(Platform &sys, const SheetOutput &output, const QList<NamedSet> &sets)
{
    if (!printable(sets)) {
        tellFailure(sys);
        return;
    }
    const QList<TitledSet> titledSets = titled(sets, QStringLiteral("かん字プリント"));
    const SheetBundle bundle(output.kind, titledSets, optionsOf(output));
    // The bundle is captured by reference, so this function is good only until printSheets
    // returns.
    const auto paint = [&bundle](QPagedPaintDevice &device, int first, int last) {
        return bundle.renderPages(device, first, last);
    };
    // Any result other than Failed ends without a message.
    if (sys.print(documentTitle(titledSets), bundle.pages(), paint) == Platform::Printing::Failed)
        tellFailure(sys);
}

} // namespace piyomoji
