#pragma once

#include <QWidget>

class QLabel;

namespace piyomoji {

// The question as the practice screen shows it, on the practice screen's ground: the sentence
// in Mincho, and over its stretch the stretch again in red bold on light yellow, placed as the
// practice screen places it (a full-width character's advance at the font's size for each
// character in front of it).
class QuestionPreview : public QWidget {
    Q_OBJECT
public:
    // The question at `points`, its top-left corner at `left`, `top`.
    QuestionPreview(QWidget *parent, double points, int left, int top);

    // Shows the question with its stretch; no stretch where the practice screen marks none
    // (a position before the first character, a negative length).
    void showProblem(const QString &question, int iti, int mojisu);

    QLabel *lblmondai; // the question
    QLabel *lblkana;   // the stretch, in red on light yellow
};

} // namespace piyomoji
