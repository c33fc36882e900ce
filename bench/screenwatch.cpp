#include "screenwatch.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/uio.h>

// Debian's libxcb-damage is not among the packages the project installs, and the two
// requests needed here are small: they are sent through libxcb's generic request call, laid
// out as the DAMAGE protocol (version 1.1) defines them.
namespace {

xcb_extension_t damageExtension = {"DAMAGE", 0};

constexpr std::uint8_t damageQueryVersion = 0;
constexpr std::uint8_t damageCreate = 1;
constexpr std::uint8_t damageReportRawRectangles = 0; // one event for every drawing

struct QueryVersionRequest {
    std::uint8_t majorOpcode, minorOpcode;
    std::uint16_t length;
    std::uint32_t clientMajor, clientMinor;
};
struct QueryVersionReply {
    std::uint8_t responseType, pad0;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t majorVersion, minorVersion;
    std::uint8_t pad1[16];
};
struct CreateRequest {
    std::uint8_t majorOpcode, minorOpcode;
    std::uint16_t length;
    std::uint32_t damage, drawable;
    std::uint8_t level, pad[3];
};
struct NotifyEvent {
    std::uint8_t responseType, level;
    std::uint16_t sequence;
    std::uint32_t drawable, damage, timestamp;
    xcb_rectangle_t area, geometry;
};
static_assert(sizeof(QueryVersionRequest) == 12 && sizeof(CreateRequest) == 16);
static_assert(sizeof(QueryVersionReply) == 32 && sizeof(NotifyEvent) == 32);

// Sends one extension request held in a single buffer. libxcb writes the extension's opcode,
// the request's number and the length into its head, and uses two spare vector slots in
// front of the data.
template <typename Request>
unsigned sendDamageRequest(xcb_connection_t *c, Request &request, std::uint8_t minor, bool isVoid)
{
    iovec parts[3] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    const xcb_protocol_request_t info = {1, &damageExtension, minor, std::uint8_t(isVoid)};
    return xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &info);
}

std::uint32_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    if (!reply) throw std::runtime_error(std::string("X: no atom ") + name);
    const std::uint32_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

ScreenWatch::ScreenWatch()
{
    int screenNumber = 0;
    owned.reset(xcb_connect(nullptr, &screenNumber));
    connection = owned.get();
    if (xcb_connection_has_error(connection))
        throw std::runtime_error("cannot connect to the X display (is DISPLAY set?)");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
    root = screens.data->root;
    width = screens.data->width_in_pixels;
    height = screens.data->height_in_pixels;

    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection,
                                                                          &damageExtension);
    if (!extension || !extension->present)
        throw std::runtime_error("the X server has no DAMAGE extension");
    damageEvent = extension->first_event;

    QueryVersionRequest version = {0, 0, 0, 1, 1};
    xcb_generic_error_t *error = nullptr;
    void *reply = xcb_wait_for_reply(
        connection, sendDamageRequest(connection, version, damageQueryVersion, false), &error);
    std::free(reply);
    if (!reply || error) {
        std::free(error);
        throw std::runtime_error("DAMAGE: version query failed");
    }

    // The root window's damage takes in drawing to every window inside it.
    CreateRequest create = {0, 0, 0, xcb_generate_id(connection), root,
                            damageReportRawRectangles, {}};
    error = xcb_request_check(
        connection, {sendDamageRequest(connection, create, damageCreate, true)});
    if (error) {
        std::free(error);
        throw std::runtime_error("DAMAGE: cannot watch the root window");
    }

    wmProtocols = internAtom(connection, "WM_PROTOCOLS");
    wmDeleteWindow = internAtom(connection, "WM_DELETE_WINDOW");
    settle();
}

void ScreenWatch::Disconnect::operator()(xcb_connection_t *c) const { xcb_disconnect(c); }

int ScreenWatch::fd() const { return xcb_get_file_descriptor(connection); }

void ScreenWatch::check() const
{
    if (xcb_connection_has_error(connection))
        throw std::runtime_error("the connection to the X display broke");
}

std::vector<std::pair<ScreenWatch::Clock::time_point, ScreenRect>> ScreenWatch::takeDamage()
{
    std::vector<std::pair<Clock::time_point, ScreenRect>> damage;
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
        const auto now = Clock::now();
        if ((event->response_type & 0x7f) == damageEvent) {
            const auto *notify = reinterpret_cast<const NotifyEvent *>(event);
            damage.push_back({now, {notify->area.x, notify->area.y, notify->area.width,
                                    notify->area.height}});
        }
        std::free(event);
    }
    check();
    return damage;
}

void ScreenWatch::settle()
{
    // A round trip: once its reply is in, every event sent before it has arrived too.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    takeDamage();
}

std::vector<std::uint32_t> ScreenWatch::topLevels()
{
    xcb_query_tree_reply_t *tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    check();
    if (!tree) return {};
    const xcb_window_t *children = xcb_query_tree_children(tree);
    std::vector<std::uint32_t> windows(children,
                                       children + xcb_query_tree_children_length(tree));
    std::free(tree);
    return windows;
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
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}
