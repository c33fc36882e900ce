// libFuzzer target for the data readers. Each input goes through the field reader, the
// problem-set reader, the results reader and the learner-list reader. Besides the
// sanitizers' checks, it traps when
//  - the field reader fails to reach the end of the data within one read per byte (a
//    read that does not move on would loop for ever in the readers built on it), or
//    reports a result that disagrees with error();
//  - a failed results read leaves records behind;
//  - a learner list holds a name that cannot be a file's stem, or cannot be written;
//  - what a reader read, written out again and read back, is not what it read.
#include "core/fields.h"
#include "core/filestem.h"
#include "core/learnerlist.h"
#include "core/problemstore.h"
#include "core/resultslog.h"

#include <QByteArrayView>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

using namespace piyomoji;

namespace {

void check(bool holds)
{
    if (!holds) __builtin_trap();
}

// Reads fields until the end of the data, a text or a number as the input's own bits
// choose: bit k % 8 of byte k / 8 (cycling through the input) picks the kind of read k.
// A read that fails on bad bytes or an out-of-range number has still taken its field,
// so reading goes on past it; every read takes at least one byte, so the end of the
// data comes within size + 1 reads; one more is allowed as slack.
void fieldReader(QByteArrayView bytes)
{
    FieldReader in(bytes);
    const qsizetype size = bytes.size();
    const qsizetype maxReads = size + 2;
    bool reachedEnd = false;
    for (qsizetype k = 0; k < maxReads && !reachedEnd; ++k) {
        const bool asText = size == 0 || (uint8_t(bytes[(k / 8) % size]) >> (k % 8) & 1) != 0;
        bool failed = false;
        if (asText) {
            const auto text = in.readText();
            failed = !text.has_value();
        } else {
            bool isNumber = true;
            const auto number = in.readNumber(&isNumber);
            failed = !number.has_value();
            // A field that is no number reads as 0.
            if (number && !isNumber) check(*number == 0);
        }
        check(failed == (in.error() != FieldReader::Error::None));
        reachedEnd = in.error() == FieldReader::Error::EndOfData;
    }
    check(reachedEnd);
    // The end stays the end, whichever kind is asked for.
    check(!in.readText() && in.error() == FieldReader::Error::EndOfData);
    check(!in.readNumber() && in.error() == FieldReader::Error::EndOfData);
}

bool sameSlot(const ProblemStore &a, const ProblemStore &b, int i)
{
    return a.mondai[i] == b.mondai[i] && a.kotae[i] == b.kotae[i] && a.iti[i] == b.iti[i] &&
           a.mojisu[i] == b.mojisu[i];
}

// A set that was read and can be written reads back as the same set. Only slots 0 to
// saigo belong to the set; a negative saigo is a set of no problems.
void problemStore(QByteArrayView bytes)
{
    ProblemStore store;
    if (!store.read(bytes)) return;
    const auto written = store.fileBytes();
    if (!written) return;
    ProblemStore back;
    check(back.read(*written));
    check(back.saigo == store.saigo);
    for (int i = 0; i <= store.saigo && i < ProblemStore::slotCount; ++i)
        check(sameSlot(store, back, i));
}

// A log that was read and can be written reads back as the same log; a log whose read
// failed is empty. The log is large, so it lives on the heap.
void resultsLog(QByteArrayView bytes)
{
    auto log = std::make_unique<ResultsLog>();
    if (!log->read(bytes)) {
        check(log->kensu == 0);
        for (const ResultsRecord &record : log->records) check(record == ResultsRecord());
        return;
    }
    check(log->kensu >= 0 && log->kensu <= ResultsLog::capacity);
    const auto written = log->fileBytes();
    if (!written) return;
    auto back = std::make_unique<ResultsLog>();
    check(back->read(*written));
    check(back->kensu == log->kensu);
    check(std::ranges::equal(back->held(), log->held()));
}

// Every name read can be a file's stem; such names can always be written, and the list
// reads back as the same names in the same order.
void learnerList(QByteArrayView bytes)
{
    const auto names = parseLearnerList(bytes);
    if (!names) return;
    for (const QString &name : *names) check(isPlainStem(name));
    const auto written = learnerListBytes(*names);
    check(written.has_value());
    const auto back = parseLearnerList(*written);
    check(back.has_value() && *back == *names);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    fieldReader(bytes);
    problemStore(bytes);
    resultsLog(bytes);
    learnerList(bytes);
    return 0;
}
