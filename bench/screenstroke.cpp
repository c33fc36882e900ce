#include "bench/screenstroke.h"

#include "bench/child.h"
#include "bench/fakeinput.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace piyomoji {

namespace {

using Clock = ScreenWatch::Clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
using namespace std::chrono_literals;

// Long enough for a program that runs under valgrind.
constexpr auto moveTimeout = 5s;
// How long nothing may be drawn before the pen-down's drawing counts as done, and how long
// after the release drawing is still watched for.
constexpr auto quiet = 100ms;

// Where on the screen the segment from `a` to `b` may draw: its box padded by half the pen and
// the few pixels of antialiasing around it.
ScreenRect segmentArea(const ScreenRect &board, QPointF a, QPointF b, int pen)
{
    const int pad = pen / 2 + 3;
    const int left = int(std::floor(std::min(a.x(), b.x()))) - pad;
    const int top = int(std::floor(std::min(a.y(), b.y()))) - pad;
    const int right = int(std::ceil(std::max(a.x(), b.x()))) + pad;
    const int bottom = int(std::ceil(std::max(a.y(), b.y()))) + pad;
    return {board.x + left, board.y + top, right - left, bottom - top};
}

// Sends the move and waits for its drawing; the time it took. Counts drawings elsewhere.
double move(ScreenWatch &watch, FakeInput &input, const ScreenRect &expected, int x, int y,
            int &unasked)
{
    const Clock::time_point sent = Clock::now();
    input.moveTo(x, y);
    const Clock::time_point deadline = sent + moveTimeout;
    for (;;) {
        const std::vector<ScreenWatch::Report> reports = watch.waitForDamage(deadline);
        if (reports.empty()) throw std::runtime_error("a move drew nothing");
        for (size_t i = 0; i < reports.size(); ++i) {
            if (!reports[i].second.intersects(expected)) continue;
            unasked += int(reports.size()) - 1;
            return Milliseconds(reports[i].first - sent).count();
        }
        unasked += int(reports.size());
    }
}

} // namespace

void penDown(ScreenWatch &watch, FakeInput &input, const ScreenRect &board, QPointF at)
{
    input.moveTo(board.x + int(at.x()), board.y + int(at.y()));
    watch.waitUntilQuiet(quiet, 10s);
    input.press(1);
    watch.waitUntilQuiet(quiet, 10s);
}

StrokeCost strokeMoves(ScreenWatch &watch, FakeInput &input, const Child &program,
                       const ScreenRect &board, const std::vector<QPointF> &points, int pen,
                       const std::function<void()> &atLastMove)
{
    if (points.size() < 2) throw std::runtime_error("a stroke needs at least one move");
    const auto x = [&board](QPointF p) { return board.x + int(p.x()); };
    const auto y = [&board](QPointF p) { return board.y + int(p.y()); };
    StrokeCost cost;
    int unasked = 0;
    const std::chrono::nanoseconds cpuStart = program.cpuTime();
    for (size_t i = 1; i < points.size(); ++i) {
        const ScreenRect expected = segmentArea(board, points[i - 1], points[i], pen);
        cost.latencies.push_back(move(watch, input, expected, x(points[i]), y(points[i]), unasked));
    }
    cost.cpu = program.cpuTime() - cpuStart;
    if (atLastMove) atLastMove();
    input.release(1);
    const Clock::time_point end = Clock::now() + quiet;
    while (Clock::now() < end) unasked += int(watch.waitForDamage(end).size());
    if (unasked)
        throw std::runtime_error(std::to_string(unasked) +
                                 " drawings of the stroke belonged to no move of their own");
    return cost;
}

StrokeCost strokeOnScreen(ScreenWatch &watch, FakeInput &input, const Child &program,
                          const ScreenRect &board, const std::vector<QPointF> &points, int pen)
{
    penDown(watch, input, board, points.front());
    return strokeMoves(watch, input, program, board, points, pen);
}

} // namespace piyomoji
