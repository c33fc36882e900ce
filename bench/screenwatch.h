#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct xcb_connection_t;

namespace piyomoji {

// A rectangle of the screen, in pixels from its top left corner.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool contains(const ScreenRect &r) const
    {
        return r.x >= x && r.y >= y && r.x + r.width <= x + width && r.y + r.height <= y + height;
    }
    bool intersects(const ScreenRect &r) const
    {
        return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
    }
    bool operator==(const ScreenRect &) const = default;
};

// Pixels read back from the screen, 0x00RRGGBB, row by row.
struct ScreenImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // The smallest rectangle holding every pixel of the colour; empty if there is none.
    ScreenRect boundsOf(std::uint32_t rgb) const;
    bool operator==(const ScreenImage &) const = default;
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
    using Report = std::pair<Clock::time_point, ScreenRect>;

    ScreenWatch(); // throws std::runtime_error without a display or without DAMAGE

    int screenWidth() const { return width; }
    int screenHeight() const { return height; }
    ScreenRect screen() const { return {0, 0, width, height}; }
    xcb_connection_t *connection() const { return connectionHandle; }

    // The connection's file descriptor, readable when reports may be waiting.
    int fd() const;

    // Reads what the server has sent and hands back the damaged rectangles received, each with
    // the time it was read. Does not block.
    std::vector<Report> takeDamage();
    // Waits up to the deadline for the next reports; empty if none came.
    std::vector<Report> waitForDamage(Clock::time_point deadline);
    // Waits for drawing to begin and then to stop for `quiet`, within the timeout; false if
    // nothing was drawn at all.
    bool waitUntilDrawn(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout);
    // Waits, within the timeout, until nothing has been drawn for `quiet`, whether or not
    // anything is drawn before.
    void waitUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout);

    // Waits until the server has handled everything asked of it so far and forgets every
    // report up to then: a clean start before the next step.
    void settle();

    // The windows that are direct children of the root window: with no window manager, the
    // top-level windows of all clients. `mapped` leaves out those not shown.
    std::vector<std::uint32_t> topLevels(bool mapped = false);
    // The window's rectangle on the screen.
    ScreenRect geometry(std::uint32_t window);

    // Asks a top-level window to close as its close button would (WM_DELETE_WINDOW).
    void askToClose(std::uint32_t window);
    // Puts a top-level window above all others.
    void raise(std::uint32_t window);
    // Gives a top-level window the keyboard focus, as a window manager would on a click.
    void focus(std::uint32_t window);

    // The pixels of a rectangle of the screen as they are now.
    ScreenImage grab(const ScreenRect &area);

private:
    void check() const;

    struct Disconnect {
        void operator()(xcb_connection_t *c) const;
    };
    std::unique_ptr<xcb_connection_t, Disconnect> owned;
    xcb_connection_t *connectionHandle = nullptr;
    std::uint32_t root = 0;
    int width = 0, height = 0;
    std::uint8_t damageEvent = 0;
    std::uint32_t wmProtocols = 0, wmDeleteWindow = 0;
};

} // namespace piyomoji
