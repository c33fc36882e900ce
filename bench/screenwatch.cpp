/*
 * Connects to the X server as an ordinary client, has it report drawing anywhere under the root
 * window, and turns those events into timed rectangles. All the waiting goes through takeDamage,
 * which empties the connection's event queue, so a report is handed out once, to whichever call
 * reads it first. Window lookups and pixel reads are round trips that block for a reply, while
 * requests that steer a window have none and are flushed at once.
 */
#include "bench/screenwatch.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <string>

namespace piyomoji {

namespace {

std::uint32_t internAtom(xcb_connection_t *c, const char *name)
{
    // The 0 asks the server to create the atom if no client has yet, so a null reply means the
    // request itself failed.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    if (!reply) throw std::runtime_error(std::string("X: no atom ") + name);
    const std::uint32_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

ScreenRect ScreenImage::boundsOf(std::uint32_t rgb) const
{
    // The edges start inside out, so the first match sets all four and `right` stays -1 when
    // nothing matches. Matches at x = 3 and x = 7 give left 3 and width 7 - 3 + 1 = 5.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The byte above the 24 colour bits is masked off, so `rgb` must have that byte zero
            // to match anything.
            if ((at(x, y) & 0xffffff) != rgb) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

ScreenWatch::ScreenWatch()
{
    int screenNumber = 0;
    // xcb_connect returns a connection object even on failure, hence the error query below.
    // `owned` holds it first, so a throw later in the constructor still disconnects.
    owned.reset(xcb_connect(nullptr, &screenNumber));
    connectionHandle = owned.get();
    if (xcb_connection_has_error(connectionHandle))
        throw std::runtime_error("cannot connect to the X display (is DISPLAY set?)");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connectionHandle));
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
    root = screens.data->root;
    width = screens.data->width_in_pixels;
    height = screens.data->height_in_pixels;

    const xcb_query_extension_reply_t *extension =
        xcb_get_extension_data(connectionHandle, &xcb_damage_id);
    if (!extension || !extension->present)
        throw std::runtime_error("the X server has no DAMAGE extension");
    // The server assigns extension event numbers at run time, so the code to compare against is
    // built from its base.
    damageEvent = extension->first_event + XCB_DAMAGE_NOTIFY;
    // DAMAGE expects a client to announce its version before its other requests; the exchange is
    // what counts, so the reply is freed unread.
    std::free(xcb_damage_query_version_reply(
        connectionHandle, xcb_damage_query_version(connectionHandle, 1, 1), nullptr));

    // The root window's damage takes in drawing to every window inside it; raw rectangles
    // give one report for every drawing.
    xcb_generic_error_t *error = xcb_request_check(
        connectionHandle,
        xcb_damage_create_checked(connectionHandle, xcb_generate_id(connectionHandle), root,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES));
    if (error) {
        std::free(error);
        throw std::runtime_error("DAMAGE: cannot watch the root window");
    }

    wmProtocols = internAtom(connectionHandle, "WM_PROTOCOLS");
    wmDeleteWindow = internAtom(connectionHandle, "WM_DELETE_WINDOW");
    settle();
}

void ScreenWatch::Disconnect::operator()(xcb_connection_t *c) const { xcb_disconnect(c); }

int ScreenWatch::fd() const { return xcb_get_file_descriptor(connectionHandle); }

void ScreenWatch::check() const
{
    if (xcb_connection_has_error(connectionHandle))
        throw std::runtime_error("the connection to the X display broke");
}

std::vector<ScreenWatch::Report> ScreenWatch::takeDamage()
{
    std::vector<Report> damage;
    while (xcb_generic_event_t *event = xcb_poll_for_event(connectionHandle)) {
        const auto now = Clock::now();
        // The top bit of the type marks events sent by another client and is masked off.
        // Everything that is not damage is dropped.
        if ((event->response_type & 0x7f) == damageEvent) {
            const auto *notify = reinterpret_cast<const xcb_damage_notify_event_t *>(event);
            damage.push_back(
                {now, {notify->area.x, notify->area.y, notify->area.width, notify->area.height}});
        }
        std::free(event);
    }
    // The poll yields null both for an empty queue and for a broken connection; this tells them
    // apart.
    check();
    return damage;
}

std::vector<ScreenWatch::Report> ScreenWatch::waitForDamage(Clock::time_point deadline)
{
    for (;;) {
        // The queue is read before polling because xcb may have taken events off the socket while
        // fetching a reply, and the descriptor would then not become readable for them. A wake-up
        // without damage just goes round again.
        std::vector<Report> damage = takeDamage();
        const Clock::time_point now = Clock::now();
        if (!damage.empty() || now >= deadline) return damage;
        pollfd ready = {fd(), POLLIN, 0};
        // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning with a zero timeout.
        poll(&ready, 1, int(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count()));
    }
}

bool ScreenWatch::waitUntilDrawn(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    if (waitForDamage(deadline).empty()) return false;
    // Only what is left of the timeout is spent here. The result is true even if drawing is still
    // going on when it runs out.
    waitUntilQuiet(quiet, std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()));
    return true;
}

void ScreenWatch::waitUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    // Each report restarts the quiet period: with `quiet` at 100 ms, drawing at 60 ms moves the
    // end to 160 ms, but not past the deadline.
    for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now())
        if (waitForDamage(std::min(deadline, now + quiet)).empty()) return;
}

void ScreenWatch::settle()
{
    // A round trip: once its reply is in, every event sent before it has arrived too.
    std::free(xcb_get_input_focus_reply(connectionHandle, xcb_get_input_focus(connectionHandle),
                                        nullptr));
    takeDamage();
}

std::vector<std::uint32_t> ScreenWatch::topLevels(bool mapped)
{
    xcb_query_tree_reply_t *tree =
        xcb_query_tree_reply(connectionHandle, xcb_query_tree(connectionHandle, root), nullptr);
    check();
    if (!tree) return {};
    const xcb_window_t *children = xcb_query_tree_children(tree);
    std::vector<std::uint32_t> windows;
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        if (mapped) {
            xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
                connectionHandle, xcb_get_window_attributes(connectionHandle, children[i]),
                nullptr);
            // A window can vanish after the tree was read; its null reply then counts as not
            // shown.
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (!viewable) continue;
        }
        windows.push_back(children[i]);
    }
    std::free(tree);
    return windows;
}

ScreenRect ScreenWatch::geometry(std::uint32_t window)
{
    xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(
        connectionHandle, xcb_get_geometry(connectionHandle, window), nullptr);
    check();
    // A window that no longer exists gives an empty rectangle. The position is relative to the
    // parent, so it is a screen position just for direct children of the root.
    if (!reply) return {};
    const ScreenRect rect = {reply->x, reply->y, reply->width, reply->height};
    std::free(reply);
    return rect;
}

void ScreenWatch::askToClose(std::uint32_t window)
{
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = wmProtocols;
    message.data.data32[0] = wmDeleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the message to the client that created the
    // window, which then decides itself whether to close.
    xcb_send_event(connectionHandle, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connectionHandle);
}

void ScreenWatch::raise(std::uint32_t window)
{
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connectionHandle, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(connectionHandle);
}

void ScreenWatch::focus(std::uint32_t window)
{
    xcb_set_input_focus(connectionHandle, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(connectionHandle);
}

ScreenImage ScreenWatch::grab(const ScreenRect &area)
{
    // The area must lie within the screen, or the server refuses the request and the reply is
    // null.
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
        connectionHandle,
        xcb_get_image(connectionHandle, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(area.x),
                      std::int16_t(area.y), std::uint16_t(area.width), std::uint16_t(area.height),
                      ~0u),
        nullptr);
    check();
    if (!reply) throw std::runtime_error("cannot read the screen back");
    ScreenImage image{area.width, area.height, {}};
    const int length = xcb_get_image_data_length(reply);
    // The copy below relies on four bytes a pixel without row padding: 100x50 must come back as
    // exactly 20000 bytes.
    if (reply->depth != 24 || length != area.width * area.height * 4) {
        std::free(reply);
        throw std::runtime_error("the screen is not 24 bits deep in 32-bit pixels");
    }
    image.pixels.resize(size_t(area.width) * size_t(area.height));
    std::memcpy(image.pixels.data(), xcb_get_image_data(reply), size_t(length));
    std::free(reply);
    return image;
}

} // namespace piyomoji
