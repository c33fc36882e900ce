#include "worksheet/sheetoutput.h"

#include "core/problemstore.h"
#include "platform/commondialog.h"
#include "platform/platform.h"
#include "worksheet/worksheet.h"

#include <QFileInfo>

namespace piyomoji {

namespace {

void tellFailure(Platform &sys)
{
    sys.messageBox(QStringLiteral("プリントを つくれませんでした。"), QStringLiteral("エラー"),
                   Platform::Buttons::Ok);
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

void saveSheet(Platform &sys, const QList<SheetProblem> &problems,
               const std::optional<QString> &title)
{
    if (problems.isEmpty()) {
        tellFailure(sys);
        return;
    }
    const QString fileName = choosePdfFile(sys);
    if (fileName.isEmpty()) return;
    const QString name = title.value_or(QFileInfo(fileName).completeBaseName());
    writePdfFile(sys, Worksheet(name, problems), fileName, name);
}

QString choosePdfFile(Platform &sys)
{
    if (!sys.enterProgramFolder()) {
        tellFailure(sys);
        return {};
    }
    CommonDialog dialog(sys);
    dialog.flags = CommonDialog::overwritePrompt;
    dialog.defaultExt = QStringLiteral("pdf");
    dialog.fileName.clear();
    dialog.filter = QStringLiteral("PDF|*.pdf");
    dialog.showSave();
    return dialog.fileName;
}

void writePdfFile(Platform &sys, const SheetPages &pages, const QString &fileName,
                  const QString &title)
{
    if (!pages.writePdfFile(fileName, title)) tellFailure(sys);
}

void printSheet(Platform &sys, const QList<SheetProblem> &problems, const QString &title)
{
    if (problems.isEmpty()) {
        tellFailure(sys);
        return;
    }
    const Worksheet sheet(title, problems);
    const auto paint = [&sheet](QPagedPaintDevice &device, int first, int last) {
        return sheet.render(device, first, last);
    };
    if (sys.print(title, Worksheet::pageCount, paint) == Platform::Printing::Failed)
        tellFailure(sys);
}

} // namespace piyomoji
