#pragma once

#include "reading.h"

#include <QList>

// A recognizer as a test scripts it: each reading is answered from a queue (nothing when it
// is empty, as a recognizer without its model answers), and what it was asked is kept.
class ScriptedRecognizer final : public Recognizer {
public:
    void prepare() override { ++prepared; }
    Candidates recognize(const Strokes &strokes, QSizeF box) override
    {
        asked.append(strokes);
        boxes.append(box);
        return answers.isEmpty() ? Candidates{} : answers.takeFirst();
    }

    QList<Candidates> answers;
    QList<Strokes> asked; // the strokes of each reading, in its box
    QList<QSizeF> boxes;
    int prepared = 0;
};
