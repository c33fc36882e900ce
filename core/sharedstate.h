#pragma once

#include <QString>

namespace piyomoji {

// The values through which the screens hand settings and results to one another. They
// live as long as the program and are never saved.
struct SharedState {
    bool oto = false;    // sounds play when the learner marks an answer
    qint16 futosa = 0;   // line width step, 0 thinnest to 4 thickest
    qint16 seikaisu = 0; // problems marked right in the current run
    QString naiyou;      // name of the set being practised: its file name less extension
    bool hitori = false; // results go to the learner's own file, not the shared one
    QString namae;       // the current learner; empty when everyone practises together
    bool kiroku = false; // raised only while the score screen has the run recorded
};

} // namespace piyomoji
