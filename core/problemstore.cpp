/*
 * Holds one problem set in four parallel arrays and turns it into field bytes and back. Loading
 * runs from readDataFile() through read(), which fills the slots directly; saving runs from
 * fileBytes() to saveDataFile(). saigo is the last index, not a count, so loops include it.
 */
#include "core/problemstore.h"

#include "core/datafile.h"
#include "core/fields.h"
#include "core/sharelock.h"

#include <algorithm>

namespace piyomoji {

// read() stores the file's count before checking it, so saigo can exceed the arrays: with saigo 12
// this gives 10.
int ProblemStore::lastHeldSlot() const { return std::min<int>(saigo, slotCount - 1); }

void ProblemStore::clearSlot(int k)
{
    mondai[k].clear();
    kotae[k].clear();
    iti[k] = 0;
    mojisu[k] = 0;
}

bool ProblemStore::removeProblem(int k)
{
    if (k < 0) return false;
    for (int i = k; i <= lastHeldSlot(); ++i) {
        // Slot 10 has no slot after it to copy from; reading i + 1 here would leave the arrays.
        if (i + 1 == slotCount) {
            clearSlot(i);
            continue;
        }
        mondai[i] = mondai[i + 1];
        kotae[i] = kotae[i + 1];
        iti[i] = iti[i + 1];
        mojisu[i] = mojisu[i + 1];
    }
    // Deleting the only problem still copies slot 1 over slot 0, but saigo stays 0.
    if (saigo <= 0) return false;
    --saigo;
    return true;
}

bool ProblemStore::mondai_yomu(const QString &fileName)
{
    const DataFileRead file = readDataFile(fileName, setFileLimit);
    return file.status == DataFileRead::Status::Read && read(file.bytes);
}

bool ProblemStore::read(QByteArrayView bytes)
{
    FieldReader in(bytes);
    const auto count = in.readNumber();
    if (!count) return false;
    saigo = *count;
    for (int i = 0; i <= saigo; ++i) {
        // Checked inside the loop, so a count of 11 or more still fills all eleven slots before
        // the reading fails.
        if (i >= slotCount) return false;
        const auto question = in.readText();
        if (!question) return false;
        mondai[i] = *question;
        const auto answer = in.readText();
        if (!answer) return false;
        kotae[i] = *answer;
        const auto position = in.readNumber();
        if (!position) return false;
        iti[i] = *position;
        const auto length = in.readNumber();
        if (!length) return false;
        mojisu[i] = *length;
    }
    return true;
}

std::optional<QByteArray> ProblemStore::fileBytes() const
{
    if (saigo >= slotCount) return std::nullopt;
    FieldWriter out;
    out.number(saigo).endLine();
    for (int i = 0; i <= saigo; ++i)
        out.text(mondai[i]).text(kotae[i]).number(iti[i]).number(mojisu[i]).endLine();
    // The limit mondai_yomu() reads with, so a set too large to load again is not saved.
    if (!out.ok() || out.bytes().size() > setFileLimit) return std::nullopt;
    return out.bytes();
}

bool ProblemStore::mondai_hozon(const QString &fileName) const
{
    const auto bytes = fileBytes();
    // Under the file's lock: a set in a shared folder may be saved from another PC at once.
    return bytes && underShareLock(fileName, [&] { return saveDataFile(fileName, *bytes); });
}

} // namespace piyomoji
