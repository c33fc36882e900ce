#pragma once

#include <cstdint>
#include <map>

struct xcb_connection_t;

namespace piyomoji {

// Mouse and keyboard input made up through the XTEST extension: the X server handles it as
// if a real mouse and keyboard had sent it, so the program under test receives it through its
// display connection like any input. Each call is sent at once.
class FakeInput {
public:
    explicit FakeInput(xcb_connection_t *connection); // throws without XTEST

    void moveTo(int x, int y);
    void press(int button);
    void release(int button);
    // Presses and releases the key of a keysym (X11/keysymdef.h), as a tap.
    void tap(std::uint32_t keysym);

private:
    void send(std::uint8_t type, std::uint8_t detail, int x = 0, int y = 0);
    std::uint8_t keycode(std::uint32_t keysym);

    xcb_connection_t *connection;
    std::uint32_t root = 0;
    std::map<std::uint32_t, std::uint8_t> keycodes;
};

// The keysyms the benchmarks type.
namespace keysym {
constexpr std::uint32_t tab = 0xff09, enter = 0xff0d, space = 0x20, altLeft = 0xffe9,
                        right = 0xff53, down = 0xff54;
}

} // namespace piyomoji
