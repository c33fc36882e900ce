#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct xcb_connection_t;

// A rectangle of the screen, in pixels from its top left corner.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Watches what reaches the screen of the X server named by $DISPLAY, as another client would
// see it, so that the program being measured runs unchanged. The DAMAGE extension reports
// every drawing that lands on the root window or any window inside it, as rectangles, at the
// moment the server has drawn it: for a Qt program that is when its backing store reaches the
// window, which is what the user sees. Meant for a virtual display with no window manager and
// no other client drawing, where every report comes from the program that was started.
class ScreenWatch {
public:
    using Clock = std::chrono::steady_clock;

    ScreenWatch(); // throws std::runtime_error without a display or without DAMAGE

    int screenWidth() const { return width; }
    int screenHeight() const { return height; }

    // The connection's file descriptor, readable when reports may be waiting.
    int fd() const;

    // Reads what the server has sent and hands back the damaged rectangles received, each with
    // the time it was read. Does not block.
    std::vector<std::pair<Clock::time_point, ScreenRect>> takeDamage();

    // Waits until the server has handled everything asked of it so far and forgets every
    // report up to then: a clean start before launching the next program.
    void settle();

    // The windows that are direct children of the root window: with no window manager, the
    // top-level windows of all clients.
    std::vector<std::uint32_t> topLevels();

    // Asks a top-level window to close as its close button would (WM_DELETE_WINDOW).
    void askToClose(std::uint32_t window);

private:
    void check() const;

    struct Disconnect {
        void operator()(xcb_connection_t *c) const;
    };
    std::unique_ptr<xcb_connection_t, Disconnect> owned;
    xcb_connection_t *connection = nullptr;
    std::uint32_t root = 0;
    int width = 0, height = 0;
    std::uint8_t damageEvent = 0;
    std::uint32_t wmProtocols = 0, wmDeleteWindow = 0;
};
