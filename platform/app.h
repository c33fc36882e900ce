#pragma once

#include "platform.h"
#include "problemstore.h"
#include "sharedstate.h"

// The state of the whole program, handed by reference to every screen: the problem set,
// the values the screens share, and the system.
struct App {
    ProblemStore store;
    SharedState state;
    Platform &sys;
};
