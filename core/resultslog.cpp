#include "core/resultslog.h"

#include "core/datafile.h"
#include "core/fields.h"
#include "core/filestem.h"

#include <QFile>
#include <QLocale>

namespace piyomoji {

QString resultsFileName(const SharedState &state)
{
    if (!state.hitori) return QStringLiteral("piyo2.dat");
    if (!isPlainStem(state.namae)) return {};
    return state.namae + QStringLiteral(".dat");
}

bool ResultsLog::kekka_yomu(const SharedState &state)
{
    kekka_kesu();
    readFailed = false;
    const QString fileName = resultsFileName(state);
    const DataFileRead file = readDataFile(fileName, resultsFileLimit);
    if (file.status == DataFileRead::Status::Missing && !fileName.isEmpty()) return true;
    readFailed = file.status != DataFileRead::Status::Read || !read(file.bytes);
    return !readFailed;
}

bool ResultsLog::read(QByteArrayView bytes)
{
    // A file of no bytes holds no record to lose: a save that was cut off before it wrote.
    if (bytes.isEmpty()) {
        kekka_kesu();
        return true;
    }
    FieldReader in(bytes);
    bool isNumber = false;
    const auto count = in.readNumber(&isNumber);
    bool good = count && isNumber && *count >= 0 && *count <= capacity;
    if (good) kensu = *count;
    for (int i = 1; good && i <= kensu; ++i) {
        for (int c = 1; good && c <= cells; ++c) {
            const auto text = in.readText();
            good = text.has_value();
            if (good) cell(i, c) = *text;
        }
    }
    if (!good) kekka_kesu();
    return good;
}

void ResultsLog::kekka_tuika(const SharedState &state, const QString &grade, const QDateTime &now)
{
    if (kensu >= capacity) return;
    hiduke = QLocale::system().toString(now.date(), QLocale::ShortFormat);
    ++kensu;
    cell(kensu, 1) = state.namae;
    cell(kensu, 2) = hiduke;
    cell(kensu, 3) = grade;
    cell(kensu, 4) = state.naiyou;
    cell(kensu, 5) = QString::number(state.seikaisu * 10) + QStringLiteral("点");
}

void ResultsLog::kekka_kakutei(const QString &name, const QString &grade)
{
    if (kensu == 0) return;
    cell(kensu, 1) = name;
    cell(kensu, 3) = grade;
}

void ResultsLog::kekka_kesu()
{
    for (int i = 1; i <= kensu; ++i)
        for (QString &text : records[i - 1]) text.clear();
    kensu = 0;
}

std::optional<QByteArray> ResultsLog::fileBytes() const
{
    FieldWriter out;
    out.number(kensu).endLine();
    for (int i = 1; i <= kensu; ++i)
        for (int c = 1; c <= cells; ++c) out.text(cell(i, c)).endLine();
    if (!out.ok() || out.bytes().size() > resultsFileLimit) return std::nullopt;
    return out.bytes();
}

bool ResultsLog::kekka_hozon(const SharedState &state) const
{
    if (readFailed) return false;
    if (kensu > fileLimit) return true;
    const QString fileName = resultsFileName(state);
    const auto bytes = fileBytes();
    return !fileName.isEmpty() && bytes && saveDataFile(fileName, *bytes);
}

QString ResultsLog::startAfresh(const SharedState &state)
{
    const QString fileName = resultsFileName(state);
    if (!readFailed || fileName.isEmpty()) return {};
    const QString kept = setAsideDataFile(fileName, QStringLiteral(".よめない"));
    if (kept.isEmpty()) return {};
    kekka_kesu();
    readFailed = false;
    if (kekka_hozon(state)) return kept;
    readFailed = true;
    QFile::rename(kept, fileName);
    return {};
}

} // namespace piyomoji
