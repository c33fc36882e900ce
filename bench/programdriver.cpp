/*
 * Drives the program through the X server and judges it only by what the screen shows. The
 * constructor starts it and waits for the cover, startPractice() must come next, and the menu
 * steps work on the practice screen that it brings up. Windows are told apart by comparing the
 * current top-level windows with an earlier list, and the board is located by its colour in a grab
 * of the screen.
 */
#include "bench/programdriver.h"

#include "bench/fakeinput.h"
#include "bench/programfolder.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>

namespace piyomoji {

namespace {

using namespace std::chrono_literals;

constexpr auto startTimeout = 60s; // far above what a start needs, even under valgrind
constexpr auto stepTimeout = 10s;
constexpr auto closeTimeout = 10s;
// Drawing counts as finished once nothing more is drawn for this long.
constexpr auto quiet = 150ms;

// The red of the answer label (&H000000FF&).
constexpr std::uint32_t answerRed = 0xff0000;

} // namespace

std::uint32_t waitForFullScreenWindow(ScreenWatch &watch, const std::vector<std::uint32_t> &before,
                                      std::chrono::milliseconds timeout)
{
    const auto deadline = ScreenWatch::Clock::now() + timeout;
    while (ScreenWatch::Clock::now() < deadline) {
        for (std::uint32_t window : watch.topLevels(true)) {
            if (std::find(before.begin(), before.end(), window) != before.end()) continue;
            if (watch.geometry(window) == watch.screen()) return window;
        }
        // Waits at most 50 ms at a time, so that the windows are listed again even when no damage
        // is reported, and never past the deadline.
        watch.waitForDamage(std::min(deadline, ScreenWatch::Clock::now() + 50ms));
    }
    throw std::runtime_error("no new window came up over the whole screen");
}

// The windows are listed before the child starts; whatever is missing from that list later counts
// as the program's, here and in the destructor.
ProgramDriver::ProgramDriver(ScreenWatch &w, FakeInput &i, const ProgramFolder &folder,
                             const std::vector<std::string> &wrapper)
    : watch(w), input(i), before(w.topLevels())
{
    watch.settle();
    std::vector<std::string> command = wrapper;
    command.push_back(folder.program());
    program = std::make_unique<Child>(command);
    shown = waitForFullScreenWindow(watch, before, startTimeout);
    if (!watch.waitUntilDrawn(quiet, startTimeout))
        throw std::runtime_error("the cover never drew; the program printed:\n" +
                                 program->printed());
}

ProgramDriver::~ProgramDriver()
{
    for (std::uint32_t window : watch.topLevels())
        if (std::find(before.begin(), before.end(), window) == before.end())
            watch.askToClose(window);
    program->stop(closeTimeout);
    // The server takes the windows down once it notices the client gone.
    for (int i = 0; i < 5000 && watch.topLevels().size() > before.size(); ++i)
        std::this_thread::sleep_for(1ms);
}

// For keys that must draw something: a key without visible effect ends in the exception, whose
// message names the step by `what`.
void ProgramDriver::type(std::uint32_t keysym, const char *what)
{
    watch.settle();
    input.tap(keysym);
    if (!watch.waitUntilDrawn(quiet, stepTimeout))
        throw std::runtime_error(std::string("nothing was drawn after ") + what);
}

void ProgramDriver::startPractice()
{
    watch.focus(shown);
    // Includes the cover itself. With the older list `before`, the cover would pass as the new
    // full-screen window at once.
    const std::vector<std::uint32_t> cover = watch.topLevels();
    type(keysym::tab, "Tab on the cover");
    type(keysym::space, "Space on the list of sets");
    watch.settle();
    // Not sent through type(), because the sign of success is a new window, which gets the longer
    // start timeout.
    input.tap(keysym::enter);
    shown = waitForFullScreenWindow(watch, cover, startTimeout);
    watch.waitUntilDrawn(quiet, stepTimeout);
    if (board().width == 0) throw std::runtime_error("the practice screen shows no board");
    // The keyboard focus moves to the practice screen, which may draw its focused button.
    watch.focus(shown);
    // Waits for quiet rather than for drawing, since the change of focus may draw nothing.
    watch.waitUntilQuiet(quiet, stepTimeout);
}

// The bounds of all the green on the screen; a width of 0 means that none was found.
ScreenRect ProgramDriver::board()
{
    watch.settle();
    return watch.grab(watch.screen()).boundsOf(boardGreen);
}

// `menu` counts from 0: for 2 the keys are Alt, Right, Right, Down, Enter.
void ProgramDriver::chooseFirstItem(int menu, const char *what)
{
    type(keysym::altLeft, "Alt");
    for (int i = 0; i < menu; ++i) type(keysym::right, "Right in the menu bar");
    type(keysym::down, "Down in the menu bar");
    type(keysym::enter, what);
}

void ProgramDriver::check(const ScreenRect &board)
{
    chooseFirstItem(0, "たしかめる");
    // The answer shows in red beside the board.
    const ScreenImage left = watch.grab({0, board.y, board.x, board.height});
    if (left.boundsOf(answerRed).width == 0)
        throw std::runtime_error("たしかめる showed no answer beside the board");
}

ScreenRect ProgramDriver::showSavedAnswers(const ScreenRect &board)
{
    chooseFirstItem(2, "今までの答えを出す");
    // Measured afresh: the green must now enclose the old board and be wider, or the saved answers
    // did not appear.
    const ScreenRect saved = this->board();
    if (!saved.contains(board) || saved.width <= board.width)
        throw std::runtime_error("今までの答えを出す did not show the board of saved answers");
    return saved;
}

} // namespace piyomoji
