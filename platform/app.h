#pragma once

#include "core/answerlog.h"
#include "core/kanjitemplates.h"
#include "core/pendingruns.h"
#include "core/problemstore.h"
#include "core/runsource.h"
#include "core/sharedstate.h"
#include "platform/platform.h"
#include "platform/screens.h"

#include <memory>

namespace piyomoji {

class DictionaryAccess;
class Recognizer;

// The state of the whole program, handed by reference to every screen: the problem set,
// the values the screens share, and the system; what reads the child's writing; where the
// problems of a run come from and the answers kept of it; and the screens as they open one
// another.
struct App {
    ProblemStore store;
    SharedState state;
    Platform &sys;
    Recognizer *recognizer = nullptr; // none: the practice screen reads nothing
    // The kanji's strokes the practice screen judges the writing by; none: the recognizer
    // judges alone, and nothing is said of the strokes.
    StrokeTable kanjiStrokes = nullptr;
    bool reading = true; // もじを よみとる: on at every start of the program
    DictionaryAccess *dictionaries = nullptr; // none: no readings checked or printed
    bool tategaki = false; // たてがき: the sheets printed in columns, for the program's run
    // Files can be saved in the program's folder. When not, start-up said so once, and the
    // first run that cannot be recorded says so once more; the runs after it end without a
    // message each.
    bool folderWritable = true;
    // Runs that could not be recorded because another copy kept their file busy, saved again
    // in the background; the first one of them said so, the later ones do not.
    PendingRuns pendingRuns{PendingRuns::standardRetry};
    bool toldNotRecorded = false;
    // The problems of the next practice run: how many, and the set file of each slot.
    RunSource source = {};
    // Writes each answer into the answer log as it is marked.
    AnswerRecorder answers = {};
    // Set once at start-up to the program's screens (`useProgramScreens`), or by a test.
    std::unique_ptr<Screens> screens = nullptr;
};

} // namespace piyomoji
