/*
 * Strings the sheets of several sets into one run of pages. The constructor builds one sheet
 * object per set into `sheets` and lists in `order` which page of which sheet comes where.
 * Painting then looks the page up there and hands it on; callers count pages from 1, `order` from
 * 0.
 */
#include "worksheet/sheetbundle.h"

#include "worksheet/practicesheet.h"
#include "worksheet/worksheet.h"

#include <QRegularExpression>

namespace piyomoji {

namespace {

QString fullWidth(const QString &digits)
{
    QString wide = digits;
    for (QChar &c : wide) c = QChar(char16_t(c.unicode() - u'0' + u'０'));
    return wide;
}

} // namespace

QString setTitle(const QString &fileStem)
{
    // Leading zeros fall outside the second group, so 3ねん-012 gives ３ねん その１２; both groups hold
    // ASCII digits alone, as fullWidth needs.
    static const QRegularExpression graded(QStringLiteral("^([1-6])ねん-0*([0-9]+)$"));
    const QRegularExpressionMatch match = graded.match(fileStem);
    if (!match.hasMatch()) return fileStem;
    return QStringLiteral("%1ねん その%2")
        .arg(fullWidth(match.captured(1)), fullWidth(match.captured(2)));
}

SheetBundle::SheetBundle(SheetKind kind, const QList<TitledSet> &sets, SheetOptions options)
{
    QList<Page> answers;
    for (const TitledSet &set : sets) {
        if (kind == SheetKind::Practice) {
            sheets.push_back(std::make_unique<PracticeSheet>(set.title, set.problems, options));
            for (int page = 1; page <= sheets.back()->pages(); ++page)
                order.append({sheets.back().get(), page, false});
            continue;
        }
        sheets.push_back(std::make_unique<Worksheet>(set.title, set.problems, options));
        // The plain pointer stays good as `sheets` grows: the vector moves the owning pointers,
        // not the sheets.
        order.append({sheets.back().get(), 1, false});
        answers.append({sheets.back().get(), Worksheet::answerPage, true});
    }
    order += answers;
}

int SheetBundle::pages() const { return int(order.size()); }

void SheetBundle::paintSheetPage(QPainter &painter, int page) const
{
    const Page &p = order[page - 1];
    p.sheet->paintSheetPage(painter, p.page);
}

bool SheetBundle::isAnswerPage(int page) const { return order[page - 1].answers; }

} // namespace piyomoji
