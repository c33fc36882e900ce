#include "core/answerlog.h"

#include "core/datafile.h"
#include "core/fields.h"
#include "core/setname.h"
#include "core/sharelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace piyomoji {

namespace {

const QString timeFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss.zzz");
const QString secondsFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");
const QString dateFormat = QStringLiteral("yyyy/MM/dd");
const QString markRight = QStringLiteral("○");
const QString markWrong = QStringLiteral("×");
constexpr QByteArrayView lineEnd = "\r\n";
constexpr int yearDigits = 4;

QString stemOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

// The year a line's time begins with ("2026/…" gives 2026); 0 for a line that begins with none.
int yearOfLine(QByteArrayView line)
{
    if (line.size() < 1 + yearDigits || line[0] != '"') return 0;
    int year = 0;
    for (int i = 1; i <= yearDigits; ++i) {
        if (line[i] < '0' || line[i] > '9') return 0;
        year = year * 10 + (line[i] - '0');
    }
    return year;
}

// The day a line's time begins with, without reading the rest of the line.
QDate dateOfLine(QByteArrayView line)
{
    if (line.size() < 1 + qsizetype(dateFormat.size()) || line[0] != '"') return {};
    return QDate::fromString(QString::fromLatin1(line.sliced(1, dateFormat.size())), dateFormat);
}

QByteArray joined(const QList<QByteArrayView> &lines, qsizetype from, qsizetype to)
{
    QByteArray bytes;
    for (qsizetype i = from; i < to; ++i) bytes.append(lines[i]).append(lineEnd);
    return bytes;
}

// The year the lines from `from` on are archived under: that of the first that names one, or
// `otherwise` where none does.
int yearFrom(const QList<QByteArrayView> &lines, qsizetype from, int otherwise)
{
    for (qsizetype i = from; i < lines.size(); ++i)
        if (const int year = yearOfLine(lines[i])) return year;
    return otherwise;
}

// Appends the lines to the archive, unless it ends with them already: a move cut off after the
// archive was saved, before the log was, left them in both, and this is the same move again.
// Every line is one of its own, so an archive that ends with them has them from that move.
bool moveToArchive(const QString &archive, const QByteArray &moved)
{
    const DataFileRead file = readDataFile(archive, answerArchiveLimit);
    if (file.status == DataFileRead::Status::Unreadable) return false;
    QByteArray bytes = file.bytes;
    if (bytes.size() + moved.size() + 2 > answerArchiveLimit) return false;
    const bool whole =
        bytes.size() == moved.size() ||
        (bytes.size() > moved.size() && bytes[bytes.size() - moved.size() - 1] == '\n');
    if (whole && bytes.endsWith(moved)) return true;
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes += lineEnd;
    return saveDataFile(archive, bytes + moved);
}

// Lines as this program writes them are never shorter than this, their line end included: a log
// of fewer bytes than that times the lines it keeps cannot hold more lines than it keeps.
constexpr qint64 shortestLine = 54;

// Appends the bytes (whole lines) to the log of `size` bytes, on a line of their own, and has
// them on the disk before it returns, as a save has; only while the log's lock is still this
// copy's. The log's bytes before them are never touched, nor is a link followed. A write that
// fails is taken back: the log is as it was.
bool appendLines(const QString &logName, qint64 size, QByteArray bytes)
{
    if (size + bytes.size() + 2 > answerLogLimit) return false;
    const QByteArray path = QFile::encodeName(logName);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat info {};
    char last = '\n';
    bool written = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == size &&
                   (size == 0 || ::pread(fd, &last, 1, size - 1) == 1);
    // A line cut off by a kill ends here, so that it spoils no line after it.
    if (last != '\n' && last != '\r') bytes.prepend(lineEnd);
    written = written && ShareLock::confirmHeld(logName) &&
              ::pwrite(fd, bytes.constData(), size_t(bytes.size()), size) == bytes.size() &&
              ::fdatasync(fd) == 0;
    if (!written && ::ftruncate(fd, size) != 0) written = false;
    ::close(fd);
    return written;
}

// Appends under the lock held: only the new lines where the log keeps them all, else the
// oldest moved to their archives and the log saved whole.
bool appendHeld(const QString &logName, const QList<QByteArray> &lines)
{
    const QFileInfo info(logName);
    if (info.isSymLink() || (info.exists() && !info.isFile())) return false;
    QByteArray added;
    for (const QByteArray &line : lines) added.append(line).append(lineEnd);
    // Too few bytes to hold more lines than the log keeps: no need to read it.
    if ((info.size() + added.size()) / shortestLine <= keptAnswerLines)
        return appendLines(logName, info.size(), added);
    const DataFileRead file = readDataFile(logName, answerLogLimit);
    if (file.status == DataFileRead::Status::Unreadable) return false;
    QList<QByteArrayView> held = splitLines(file.bytes);
    if (held.size() + lines.size() <= keptAnswerLines)
        return appendLines(logName, file.bytes.size(), added);
    for (const QByteArray &line : lines) held.append(line);
    const int thisYear = QDate::currentDate().year();
    qsizetype first = 0;
    while (held.size() - first > keptAnswerLines) {
        const int year = yearFrom(held, first, thisYear);
        const qsizetype most =
            std::max(answerLinesMovedTogether, held.size() - first - keptAnswerLines);
        qsizetype end = first;
        while (end < held.size() && end - first < most) {
            const int lineYear = yearOfLine(held[end]);
            if (lineYear != 0 && lineYear != year) break;
            ++end;
        }
        // Not once the lock went to another copy: that one moves the lines itself.
        if (!ShareLock::confirmHeld(logName) ||
            !moveToArchive(answerArchiveName(logName, year), joined(held, first, end)))
            return false;
        first = end;
    }
    return saveDataFile(logName, joined(held, first, held.size()));
}

// The archives of a log in its folder, by year.
QList<std::pair<int, QString>> archivesOf(const QString &logName)
{
    const QFileInfo log(logName);
    const QString prefix = log.fileName();
    QList<std::pair<int, QString>> found;
    // Compared by hand: a learner's name may hold what a name filter takes as a wildcard.
    for (const QString &name : log.absoluteDir().entryList(QDir::Files)) {
        const QStringView suffix = QStringView(name).sliced(std::min(prefix.size(), name.size()));
        if (!name.startsWith(prefix) || suffix.size() != yearDigits) continue;
        if (!std::all_of(suffix.begin(), suffix.end(),
                         [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        found.append({suffix.toInt(), log.dir().filePath(name)});
    }
    std::sort(found.begin(), found.end());
    return found;
}

void readEntries(QByteArrayView bytes, const QDate &since, QList<AnswerEntry> &entries)
{
    for (const QByteArrayView line : splitLines(bytes)) {
        if (since.isValid() && dateOfLine(line) < since) continue;
        if (auto entry = parseAnswerLine(line)) entries.append(std::move(*entry));
    }
}

} // namespace

QString answerLogName(const QString &resultsFile)
{
    if (resultsFile.isEmpty()) return {};
    return stemOf(resultsFile) + QStringLiteral(".ans");
}

QString answerArchiveName(const QString &logName, int year)
{
    return logName + QStringLiteral("%1").arg(year, yearDigits, 10, QLatin1Char('0'));
}

QStringList answerLogsInFolder()
{
    return QDir::current().entryList({QStringLiteral("*.ans")}, QDir::Files, QDir::Name);
}

std::optional<QByteArray> answerLineBytes(const AnswerEntry &entry)
{
    FieldWriter out;
    out.text(QLocale::c().toString(entry.when, timeFormat))
        .text(entry.right ? markRight : markWrong)
        .text(entry.setFile)
        .text(entry.question)
        .text(entry.answer)
        .number(entry.iti)
        .number(entry.mojisu)
        .text(entry.reading)
        .text(entry.strokes)
        .text(entry.pc);
    // With its line end, no longer than the longest line the log is sized for.
    if (!out.ok() || !entry.when.isValid() || out.bytes().size() + 2 > longestAnswerLine)
        return std::nullopt;
    return out.bytes();
}

std::optional<AnswerEntry> parseAnswerLine(QByteArrayView line)
{
    FieldReader in(line);
    AnswerEntry entry;
    const auto when = in.readText();
    const auto mark = in.readText();
    if (!when || !mark || (*mark != markRight && *mark != markWrong)) return std::nullopt;
    entry.when = QDateTime::fromString(*when, timeFormat);
    if (!entry.when.isValid()) entry.when = QDateTime::fromString(*when, secondsFormat);
    if (!entry.when.isValid()) return std::nullopt;
    entry.right = *mark == markRight;
    for (QString *text : {&entry.setFile, &entry.question, &entry.answer}) {
        const auto read = in.readText();
        if (!read) return std::nullopt;
        *text = *read;
    }
    for (qint16 *number : {&entry.iti, &entry.mojisu}) {
        bool isNumber = false;
        const auto read = in.readNumber(&isNumber);
        if (!read || !isNumber) return std::nullopt;
        *number = *read;
    }
    for (QString *text : {&entry.reading, &entry.strokes, &entry.pc}) {
        const auto read = in.readText();
        if (!read)
            return in.error() == FieldReader::Error::EndOfData ? std::optional(entry)
                                                               : std::nullopt;
        *text = *read;
    }
    return entry;
}

QList<QByteArrayView> splitLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.append(bytes.sliced(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.append(bytes.sliced(start));
    return lines;
}

bool appendAnswerLines(const QString &logName, const QList<QByteArray> &lines,
                       ShareLock::Timing timing)
{
    if (logName.isEmpty()) return false;
    return changeUnderShareLock(
               logName, [&] { return appendHeld(logName, lines); }, timing) == ShareOutcome::Done;
}

QList<AnswerEntry> readAnswerLog(const QString &logName, const QDate &since)
{
    QList<AnswerEntry> entries;
    if (logName.isEmpty()) return entries;
    const DataFileRead log = readDataFile(logName, answerLogLimit);
    // The archives hold what is older than the log's first line.
    QDate reaches;
    for (const QByteArrayView line : splitLines(log.bytes))
        if ((reaches = dateOfLine(line)).isValid()) break;
    if (!since.isValid() || !reaches.isValid() || reaches >= since) {
        for (const auto &[year, archive] : archivesOf(logName))
            if (!since.isValid() || year >= since.year())
                readEntries(readDataFile(archive, answerArchiveLimit).bytes, since, entries);
    }
    readEntries(log.bytes, since, entries);
    return entries;
}

bool removeAnswerLog(const QString &logName)
{
    if (logName.isEmpty()) return false;
    return underShareLock(logName, [&] {
        bool gone = removeDataFile(logName);
        for (const auto &[year, archive] : archivesOf(logName))
            gone = removeDataFile(archive) && gone;
        return gone;
    });
}

void AnswerRecorder::record(const QString &logName, const AnswerEntry &entry)
{
    if (logName.isEmpty()) return;
    std::optional<QByteArray> line = answerLineBytes(entry);
    if (!line) {
        // What code page 932 cannot hold (a set's file named so, a character the recognizer
        // saw, a host's name) is written as it comes back.
        AnswerEntry recordable = entry;
        for (QString *text : {&recordable.setFile, &recordable.question, &recordable.answer,
                              &recordable.reading, &recordable.strokes, &recordable.pc})
            *text = recordableName(*text);
        line = answerLineBytes(recordable);
    }
    if (!line) return;
    QList<QByteArray> &lines = unwritten[logName];
    lines.append(*line);
    if (appendAnswerLines(logName, lines, timing)) unwritten.remove(logName);
}

bool AnswerRecorder::writeWaiting()
{
    for (auto it = unwritten.begin(); it != unwritten.end();)
        it = appendAnswerLines(it.key(), it.value(), timing) ? unwritten.erase(it) : std::next(it);
    return unwritten.isEmpty();
}

qsizetype AnswerRecorder::waiting() const
{
    qsizetype count = 0;
    for (const QList<QByteArray> &lines : unwritten) count += lines.size();
    return count;
}

} // namespace piyomoji
