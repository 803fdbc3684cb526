/*
 * Watches native events for an X11 WM_DELETE_WINDOW message aimed at one window while a modal
 * widget is active, swallows it, and queues on_request on that window. The constructor looks up
 * both atoms once and installs the filter only when the delete atom was found, so with no X11
 * connection nothing is filtered.
 */
#include "platform_gui/blocked_close_requests.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace quillorn {
namespace {

// The program's connection to the X server; none on any other platform.
xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t AtomNamed(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
  // xcb allocates the reply, which must be released with free; a failed request yields a null
  // reply and so no atom.
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

}  // namespace

BlockedCloseRequests::BlockedCloseRequests(QWidget& window, std::function<void()> on_request)
    : window_(window), onRequest_(std::move(on_request)) {
  if (xcb_connection_t* connection = X11Connection()) {
    protocolsAtom_ = AtomNamed(connection, "WM_PROTOCOLS");
    deleteWindowAtom_ = AtomNamed(connection, "WM_DELETE_WINDOW");
  }
  if (deleteWindowAtom_ != XCB_ATOM_NONE)
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool BlockedCloseRequests::nativeEventFilter(const QByteArray& event_type, void* message,
                                             qintptr* /*result*/) {
  if (deleteWindowAtom_ == XCB_ATOM_NONE || event_type != "xcb_generic_event_t") return false;
  if (!isCloseRequest(message)) return false;
  // With no modal widget the message is left to Qt, which turns it into the window's close event.
  if (!QApplication::activeModalWidget()) return false;
  // Answered from the event loop: closing dialogs in the middle of Qt's
  // handling of the window system's events is not safe.
  QMetaObject::invokeMethod(&window_, onRequest_, Qt::QueuedConnection);
  // Returning true keeps Qt from handling the message.
  return true;
}

bool BlockedCloseRequests::isCloseRequest(const void* message) const {
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The high bit of response_type flags an event sent by another client, as the window manager's
  // messages are; masking it lets those match XCB_CLIENT_MESSAGE.
  if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE) return false;
  const auto* request = static_cast<const xcb_client_message_event_t*>(message);
  const QWindow* handle = window_.windowHandle();
  // Format 32 means the data holds 32-bit values, the first of which names the protocol requested.
  return handle && request->window == xcb_window_t(handle->winId()) && request->format == 32 &&
         request->type == protocolsAtom_ && request->data.data32[0] == deleteWindowAtom_;
}

}  // namespace quillorn
