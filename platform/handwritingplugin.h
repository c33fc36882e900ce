#pragma once

#include "core/reading.h"

#include <QByteArray>
#include <QtPlugin>
#include <memory>

namespace piyomoji {

// A handwriting model, opened: reads one character at a time, from any thread, also from two
// at once.
class HandwritingModel {
public:
    virtual ~HandwritingModel() = default;
    // The candidates for the character written as `strokes` in a box of `box` (top-left
    // corner at (0, 0)), likeliest first.
    virtual Candidates classify(const Strokes &strokes, QSizeF box) const = 0;
};

// What the handwriting plugin offers: Zinnia's models. The plugin holds the program's whole use
// of the Zinnia library, so that it is loaded when the practice screen first needs a reading
// instead of before the program starts (ZinniaRecognizer).
class HandwritingModels {
public:
    virtual ~HandwritingModels() = default;
    // The model in the file (a path in the system's encoding); null when it is missing or
    // cannot be read.
    virtual std::unique_ptr<HandwritingModel> open(const QByteArray &file) const = 0;
};

#define HandwritingModels_iid "jp.piyomoji.HandwritingModels/1"

} // namespace piyomoji

Q_DECLARE_INTERFACE(piyomoji::HandwritingModels, HandwritingModels_iid)
