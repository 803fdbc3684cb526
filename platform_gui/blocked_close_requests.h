#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

class QWidget;

namespace quillorn {

// Qt drops the window system's request to close a window that a modal
// dialog blocks, so the close button of a window with a box in front of it
// would do nothing. This filter takes such a request for one window before
// Qt drops it (on X11, where the window manager sends it as a
// WM_DELETE_WINDOW message) and calls on_request from the event loop
// instead. While no dialog blocks the window, a request takes Qt's usual way
// to the window's close event.
class BlockedCloseRequests : public QAbstractNativeEventFilter {
 public:
  BlockedCloseRequests(QWidget& window, std::function<void()> on_request);

  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 private:
  bool isCloseRequest(const void* message) const;

  QWidget& window_;
  std::function<void()> onRequest_;
  // The atoms of the request; none away from X11.
  std::uint32_t protocolsAtom_ = 0;
  std::uint32_t deleteWindowAtom_ = 0;
};

}  // namespace quillorn
