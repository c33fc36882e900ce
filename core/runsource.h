#pragma once

#include "core/askingorder.h"

#include <QString>
#include <array>

namespace piyomoji {

// Where the problems of the next practice run come from: how many the run asks, slots 0 to
// count - 1 of the store (runLength for a set, fewer in a review run of fewer problems due),
// and the set file each slot was read from, as the cover lists it, which the answer log
// names for each answer.
struct RunSource {
    qint16 count = runLength;
    std::array<QString, runLength> setFiles;

    // The ten slots of one set file.
    static RunSource ofSet(const QString &setFile)
    {
        RunSource source;
        source.setFiles.fill(setFile);
        return source;
    }
};

} // namespace piyomoji
