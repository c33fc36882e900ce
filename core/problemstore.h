#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

namespace piyomoji {

// The one problem set the program works on: the set just read for practice, or the set
// being written in the editor. Slot k is problem k + 1; the set is slots 0 to saigo.
// Slot 10 is the spare slot behind a full set of ten.
struct ProblemStore {
    static constexpr int slotCount = 11;
    // The editor writes sets of up to ten problems: slot 9 is the last it moves to.
    static constexpr int lastEditableSlot = 9;

    std::array<QString, slotCount> mondai;  // question, the reading to write in katakana
    std::array<QString, slotCount> kotae;   // answer: the kanji of the reading
    std::array<qint16, slotCount> iti{};    // where the reading begins, 1 for the first character
    std::array<qint16, slotCount> mojisu{}; // length of the reading in characters
    qint16 saigo = 0;                       // index of the last problem

    // The last slot of the set that the store holds: saigo, or slot 10 for a longer count.
    int lastHeldSlot() const;
    // Slot k emptied: empty texts, position and length 0.
    void clearSlot(int k);
    // The editor's delete of problem k + 1 (k from 0): slot k and every later slot of the set
    // take the slot after them; behind slot 10 there is only an empty one. saigo goes down by
    // one when it is above 0; true when it did.
    bool removeProblem(int k);

    // Reads a problem-set file into the store. On failure the reading stops where it
    // failed and keeps what it read so far: saigo holds the count that was read and every
    // field read before the failure has its new value; later slots keep their content.
    bool mondai_yomu(const QString &fileName);
    // Writes slots 0 to saigo to a problem-set file, replacing it whole or not at all,
    // under the file's lock (false when another copy holds it past the wait).
    // Fails when a text cannot be written so that it reads back unchanged, or when
    // saigo names slots the store does not have.
    bool mondai_hozon(const QString &fileName) const;

    // The two halves of the above without the file: reading bytes, and the bytes written.
    bool read(QByteArrayView bytes);
    std::optional<QByteArray> fileBytes() const;
};

} // namespace piyomoji
