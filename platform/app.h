#pragma once

#include "platform.h"
#include "problemstore.h"
#include "sharedstate.h"

class Recognizer;

// The state of the whole program, handed by reference to every screen: the problem set,
// the values the screens share, and the system; and what reads the child's writing.
struct App {
    ProblemStore store;
    SharedState state;
    Platform &sys;
    Recognizer *recognizer = nullptr; // none: the practice screen reads nothing
    bool reading = true;              // もじを よみとる: on at every start of the program
};
