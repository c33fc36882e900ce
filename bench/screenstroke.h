#pragma once

#include "bench/screenwatch.h"

#include <QPointF>
#include <chrono>
#include <functional>
#include <vector>

namespace piyomoji {

class Child;
class FakeInput;

// What one stroke's moves cost a program, measured from outside.
struct StrokeCost {
    // For each move: from sending the pointer's motion to the X server to the drawing of its
    // segment reaching the screen, in milliseconds.
    std::vector<double> latencies;
    // The program's CPU time over the moves, all its threads.
    std::chrono::nanoseconds cpu{};
};

// A stroke with the left button through the points (in the board's coordinates), as real
// pointer input, in two steps. The pen-down: the pointer goes to the first point and the
// button goes down, and whatever these draw is let finish; it is no move (the board is kept
// for undoing). The moves: each is sent once the previous one's segment has reached the
// screen, so that no two moves can share a repaint, and the button goes up after the last.
// The moves throw if one draws nothing within the timeout or anything is drawn that no move
// asked for: each move must reach the screen as one drawing of its own. `atLastMove`, when
// given, runs once the last move is on the screen, before the button goes up.
void penDown(ScreenWatch &watch, FakeInput &input, const ScreenRect &board, QPointF at);
StrokeCost strokeMoves(ScreenWatch &watch, FakeInput &input, const Child &program,
                       const ScreenRect &board, const std::vector<QPointF> &points, int pen,
                       const std::function<void()> &atLastMove = {});
// Both steps at once.
StrokeCost strokeOnScreen(ScreenWatch &watch, FakeInput &input, const Child &program,
                          const ScreenRect &board, const std::vector<QPointF> &points, int pen);

} // namespace piyomoji
