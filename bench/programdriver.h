#pragma once

#include "bench/child.h"
#include "bench/screenwatch.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace piyomoji {

class FakeInput;
class ProgramFolder;

// Waits for a window that was not among `before` to be shown over the whole screen, and
// returns it.
std::uint32_t waitForFullScreenWindow(ScreenWatch &watch, const std::vector<std::uint32_t> &before,
                                      std::chrono::milliseconds timeout);

// The real program, started from a program folder of its own on the virtual display and used
// as a learner uses it, by keyboard input through the X server: from the cover into a practice
// run, "たしかめ", the board of saved answers. Every step waits for its drawing to reach the
// screen and checks what it shows, so that a changed screen makes the step fail instead of
// giving a wrong figure. The board is found on the screen by its dark green.
class ProgramDriver {
public:
    // `wrapper` goes in front of the program's command line (a profiler, say).
    ProgramDriver(ScreenWatch &watch, FakeInput &input, const ProgramFolder &folder,
                  const std::vector<std::string> &wrapper = {});
    ~ProgramDriver(); // closes the program's window and waits for the program to end

    Child &process() { return *program; }
    // The program's full-screen window (the cover, then the practice screen).
    std::uint32_t window() const { return shown; }

    // On the cover: Tab to the list of sets, Space selects the first, Enter starts the run.
    void startPractice();
    // The practice screen's board, where it is on the screen.
    ScreenRect board();
    // "たしかめる", the first item of the first menu; checks that the answer shows.
    void check(const ScreenRect &board);
    // "今までの答えを出す", the first item of the third menu; returns where the board of saved
    // answers shows.
    ScreenRect showSavedAnswers(const ScreenRect &board);

private:
    // Types a key into the window and waits for what it draws.
    void type(std::uint32_t keysym, const char *what);
    // Alt, then Right to the menu, Down to open it, Enter on its first item.
    void chooseFirstItem(int menu, const char *what);

    ScreenWatch &watch;
    FakeInput &input;
    std::vector<std::uint32_t> before;
    std::unique_ptr<Child> program;
    std::uint32_t shown = 0;
};

// The dark green of the practice screen's board (&H00008000&), as 0xRRGGBB.
constexpr std::uint32_t boardGreen = 0x008000;

} // namespace piyomoji
