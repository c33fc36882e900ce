#pragma once

#include "core/reading.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <utility>

namespace piyomoji {

// A recognizer as a test scripts it: each reading is answered from a list (nothing when it
// is empty, as a recognizer without its model answers), and what it was asked is kept.
// Readings asked for later are handed over at once, or with `deferred` only on deliver(),
// as a recognizer reading in the background hands them over after a while.
class ScriptedRecognizer final : public Recognizer {
public:
    void prepare() override { ++prepared; }
    Candidates recognize(const Strokes &strokes, QSizeF box) override
    {
        asked.append(strokes);
        boxes.append(box);
        return answers.isEmpty() ? Candidates{} : answers.takeFirst();
    }
    void recognizeLater(const QList<Written> &characters, QObject *receiver, Done done) override
    {
        if (!deferred) return Recognizer::recognizeLater(characters, receiver, done);
        pending.append(
            [guard = QPointer<QObject>(receiver), done, read = recognizeEach(characters)] {
                if (guard) done(read);
            });
    }
    bool readsInBackground() const override { return deferred; }
    void deliver()
    {
        for (const std::function<void()> &handOver : std::exchange(pending, {})) handOver();
    }

    QList<Candidates> answers;
    QList<Strokes> asked; // the strokes of each reading, in its box
    QList<QSizeF> boxes;
    int prepared = 0;
    bool deferred = false;
    QList<std::function<void()>> pending;
};

} // namespace piyomoji
