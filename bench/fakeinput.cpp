/*
 * Feeds synthetic pointer and key events to an X server over a connection the caller owns and must
 * keep open. Construction checks for XTEST, then caches the root window and a keysym-to-keycode
 * table. Every event later goes through one sender, and key taps consult that table first.
 */
#include "bench/fakeinput.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace piyomoji {

FakeInput::FakeInput(xcb_connection_t *c) : connection(c)
{
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(c, &xcb_test_id);
    if (!extension || !extension->present)
        throw std::runtime_error("the X server has no XTEST extension");
    root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    // Every keysym of the keyboard's mapping, with the first keycode that types it.
    const xcb_setup_t *setup = xcb_get_setup(c);
    const std::uint8_t first = setup->min_keycode;
    // Both ends are inclusive: keycodes 8 to 255 make 248.
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, first, std::uint8_t(count)), nullptr);
    if (!mapping) throw std::runtime_error("cannot read the keyboard mapping");
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perKey = mapping->keysyms_per_keycode;
    // Each key has a row of perKey keysyms: with first 8 and perKey 7, index 15 is keycode 10.
    // emplace keeps the earliest key for duplicates.
    for (int k = 0; k < count; ++k)
        for (int s = 0; s < perKey; ++s)
            keycodes.emplace(syms[k * perKey + s], std::uint8_t(first + k));
    // syms points into this reply, so it is freed only after the loop.
    std::free(mapping);
}

void FakeInput::send(std::uint8_t type, std::uint8_t detail, int x, int y)
{
    xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME,
                        type == XCB_MOTION_NOTIFY ? root : XCB_NONE, std::int16_t(x),
                        std::int16_t(y), 0);
    // xcb buffers requests; without the flush the event could wait here unsent.
    xcb_flush(connection);
}

void FakeInput::moveTo(int x, int y) { send(XCB_MOTION_NOTIFY, 0, x, y); }

void FakeInput::press(int button) { send(XCB_BUTTON_PRESS, std::uint8_t(button)); }

void FakeInput::release(int button) { send(XCB_BUTTON_RELEASE, std::uint8_t(button)); }

std::uint8_t FakeInput::keycode(std::uint32_t sym)
{
    const auto found = keycodes.find(sym);
    if (found == keycodes.end())
        throw std::runtime_error("no key types keysym " + std::to_string(sym));
    return found->second;
}

void FakeInput::tap(std::uint32_t sym)
{
    // Looked up before sending, so an unknown keysym throws with nothing pressed.
    const std::uint8_t key = keycode(sym);
    send(XCB_KEY_PRESS, key);
    send(XCB_KEY_RELEASE, key);
}

} // namespace piyomoji
