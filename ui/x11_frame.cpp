/*
 * Talks to an X11 window manager about a window that is not mapped yet: asks how large a frame it
 * will get and tells which functions it allows. Both public functions open a short-lived Display
 * of their own and reach the window by its id; without a root window they give up quietly.
 * frameExtents() sends its request, waits in awaitExtents() for the property to change and then
 * reads it. Built without STEAMCALC_X11, one returns no value and the other does nothing.
 */
#include "ui/x11_frame.h"

#ifdef STEAMCALC_X11
#include <poll.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace ui {

#ifdef STEAMCALC_X11
namespace {

/// The manager answers at once; a manager that is hung must not hold up the start.
constexpr int answerWaitMs = 500;

// xcb allocates replies with malloc and leaves them to the caller, so they are released with
// free().
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The 0 makes the server create a name it does not know yet, so XCB_ATOM_NONE here means that the
// request itself failed.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool managerAnswers(xcb_connection_t* c, xcb_window_t root, xcb_atom_t request) {
    const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
                               nullptr),
        &std::free);
    // A property that is not set comes back with format 0, so a missing list ends here too.
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an atom takes four: 12 bytes are 3 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == request)
            return true;
    }
    return false;
}

/// Waits for the manager to set _NET_FRAME_EXTENTS on the window, or for the time to run out.
void awaitExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
    QElapsedTimer waited;
    waited.start();
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (waited.elapsed() < answerWaitMs) {
        // Empties xcb's own queue before sleeping: events already read from the socket lie there,
        // and poll() would not report them.
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const Reply<xcb_generic_event_t> owned(event, &std::free);
            // The top bit only marks an event sent by another client: 156 & 0x7f is 28, a property
            // change.
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (change->window == window && change->atom == extents)
                    return;
            }
        }
        // A broken connection can bring no answer, and poll() would keep returning at once.
        if (xcb_connection_has_error(c))
            return;
        ::poll(&fd, 1, static_cast<int>(answerWaitMs - waited.elapsed()));
    }
}

}  // namespace
#endif

#ifdef STEAMCALC_X11
namespace {

/// A connection of its own to the window's display (the toolkit's is not public in Qt 5),
/// and the root window of its screen; none off X11.
struct Display {
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection{nullptr,
                                                                            &xcb_disconnect};
    xcb_window_t root = XCB_WINDOW_NONE;

    Display() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        int screenNumber = 0;
        connection.reset(xcb_connect(nullptr, &screenNumber));
        // xcb_connect() returns an object even when it fails, so the error has to be asked for;
        // `connection` releases that object as well.
        if (xcb_connection_has_error(connection.get()))
            return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
        // Screens can only be stepped through: number 1 of 2 takes one step, and `rem` falls from
        // 2 to 1.
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        if (screens.rem > 0)
            root = screens.data->root;
    }
    bool open() const { return root != XCB_WINDOW_NONE; }
};

}  // namespace
#endif

std::optional<QMargins> frameExtents([[maybe_unused]] const QWidget& window) {
#ifdef STEAMCALC_X11
    const Display display;
    if (!display.open())
        return std::nullopt;
    xcb_connection_t* c = display.connection.get();
    const xcb_window_t root = display.root;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    // Without this check, a manager that does not know the request would cost the whole waiting
    // time.
    if (request == XCB_ATOM_NONE || !managerAnswers(c, root, request))
        return std::nullopt;
    const std::uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Must come before the message, or the answer could arrive unnoticed. Event masks are kept per
    // client, so the toolkit's own choice of events stays as it is.
    xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &propertyChanges);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers its requests, and the wait that follows would not send them.
    xcb_flush(c);
    awaitExtents(c, id, extents);
    // Read even when the wait ran out, so extents that are set by now still count.
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    // Four values of four bytes make 16; anything else is no usable answer.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // Left, right, top, bottom, in the screen's pixels.
    const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const qreal ratio = window.devicePixelRatioF();
    const auto units = [ratio](std::uint32_t pixels) { return qRound(pixels / ratio); };
    // QMargins takes left, top, right, bottom, hence the changed order. At a ratio of 2, a title
    // bar of 56 pixels gives a top margin of 28.
    return QMargins(units(sides[0]), units(sides[2]), units(sides[1]), units(sides[3]));
#else
    return std::nullopt;
#endif
}

void forbidResizing([[maybe_unused]] const QWidget& window) {
#ifdef STEAMCALC_X11
    const Display display;
    if (!display.open())
        return;
    xcb_connection_t* c = display.connection.get();
    const xcb_atom_t hints = atom(c, "_MOTIF_WM_HINTS");
    // Flags (functions and decorations given), functions, decorations, input mode, status.
    enum : std::uint32_t { functionsGiven = 1, decorationsGiven = 2 };
    enum : std::uint32_t { move = 4, minimise = 8, close = 32 };
    enum : std::uint32_t { border = 2, title = 8, menu = 16, minimiseButton = 32 };
    // Gives 3, 44 and 58. Resizing and maximising are left out of the functions, and their handles
    // and button out of the decorations.
    const std::uint32_t motif[5] = {functionsGiven | decorationsGiven, move | minimise | close,
                                    border | title | menu | minimiseButton, 0, 0};
    // Waited for: a request only flushed can be lost with the connection closed at once.
    const xcb_void_cookie_t written = xcb_change_property_checked(
        c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), hints, hints, 32, 5,
        motif);
    // The result is null on success, which free() accepts. An error is dropped, and the window
    // merely goes without the hints.
    std::free(xcb_request_check(c, written));
#endif
}

}  // namespace ui
