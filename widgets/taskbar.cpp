#include "taskbar.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#ifdef QO_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

#ifdef QO_HAVE_XCB
xcb_atom_t InternAtom(xcb_connection_t *c, const char *name) {
  const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
  if (!reply)
    return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

xcb_window_t RootOf(xcb_connection_t *c, xcb_window_t window) {
  const auto cookie = xcb_get_geometry(c, window);
  xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(c, cookie, nullptr);
  if (!reply)
    return XCB_WINDOW_NONE;
  const xcb_window_t root = reply->root;
  std::free(reply);
  return root;
}

// A withdrawn window tells the window manager its wishes through the property, which it reads
// when the window is mapped; a managed window asks with a client message to the root window.
// Both are sent, since a window being shown is somewhere in between.
void ApplySkipTaskbar(xcb_connection_t *c, xcb_window_t window, bool skip) {
  const xcb_atom_t state = InternAtom(c, "_NET_WM_STATE");
  const xcb_atom_t skipTaskbar = InternAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
  if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
    return;

  std::vector<xcb_atom_t> atoms;
  const auto cookie = xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 1024);
  if (xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr)) {
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
      const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
      const int n = xcb_get_property_value_length(reply) / 4;
      atoms.assign(data, data + n);
    }
    std::free(reply);
  }
  std::erase(atoms, skipTaskbar);
  if (skip)
    atoms.push_back(skipTaskbar);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(atoms.size()), atoms.data());

  const xcb_window_t root = RootOf(c, window);
  if (root != XCB_WINDOW_NONE) {
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = window;
    ev.type = state;
    ev.data.data32[0] = skip ? 1 : 0; // _NET_WM_STATE_ADD / _NET_WM_STATE_REMOVE
    ev.data.data32[1] = skipTaskbar;
    ev.data.data32[2] = 0;
    ev.data.data32[3] = 1; // the request comes from an application
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&ev));
  }
  xcb_flush(c);
}
#endif

} // namespace

void SetSkipTaskbar(QWidget *window, bool skip) {
#ifdef QO_HAVE_XCB
  if (!window || !window->isWindow())
    return;
  auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection())
    return;
  ApplySkipTaskbar(x11->connection(), static_cast<xcb_window_t>(window->winId()), skip);
#else
  (void)window;
  (void)skip;
#endif
}

TTaskbarHider::TTaskbarHider(QWidget *window) : QObject(window), FWindow(window) {
  window->installEventFilter(this);
  for (QObject *child : window->children())
    WatchSecondaryWindow(child);
}

bool TTaskbarHider::TrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool IsSecondaryWindow(const QObject *child) {
  if (!child->isWidgetType())
    return false;
  const auto *w = static_cast<const QWidget *>(child);
  return w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip;
}

void TTaskbarHider::WatchSecondaryWindow(QObject *child) {
  if (IsSecondaryWindow(child))
    child->installEventFilter(this);
}

void TTaskbarHider::PutAwayIntoTray() {
  const auto children = FWindow->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget *w : children)
    if (w->isWindow() && w->isVisible()) {
      FPutAway.append(w);
      w->hide();
    }
  FWindow->hide();
}

void TTaskbarHider::BringBackSecondaryWindows() {
  const auto windows = std::exchange(FPutAway, {});
  for (const QPointer<QWidget> &w : windows)
    if (w)
      w->showNormal();
}

bool TTaskbarHider::eventFilter(QObject *watched, QEvent *event) {
  if (watched != FWindow) {
    // A secondary window about to be mapped: the window manager reads its wishes now.
    if (event->type() == QEvent::Show)
      SetSkipTaskbar(static_cast<QWidget *>(watched), true);
    return false;
  }
  switch (event->type()) {
  case QEvent::ChildAdded:
    WatchSecondaryWindow(static_cast<QChildEvent *>(event)->child());
    break;
  case QEvent::Show:
    // Shown by the program, not by the window manager's word about a window it still holds
    // (xfwm4 tells a withdrawn window it is no longer iconified).
    if (event->spontaneous())
      break;
    FHiddenInTray = false;
    // After the window itself is back, so that they come up above it.
    if (!FPutAway.isEmpty())
      QTimer::singleShot(0, this, &TTaskbarHider::BringBackSecondaryWindows);
    break;
  case QEvent::WindowStateChange:
    // A modal window blocks the tray icon's activation and would end if hidden, so while one
    // is open (the session's results, the record book...) the window minimises to its taskbar
    // entry instead, to be restored from there.
    if (FWindow->isMinimized() && TrayAvailable() && !QApplication::activeModalWidget()) {
      FHiddenInTray = true;
      // Hiding inside the state change would confuse the window manager's iconify.
      QTimer::singleShot(0, FWindow, [this] {
        if (FHiddenInTray && FWindow->isMinimized())
          PutAwayIntoTray();
      });
    }
    break;
  default:
    break;
  }
  return false;
}

void TTrayReturn::Hidden(const QWidget &window, const QHideEvent &event) {
  if (!event.spontaneous())
    FPutAway = window.parentWidget() && window.parentWidget()->window()->isMinimized();
}

bool TTrayReturn::Opening(const QShowEvent &event) {
  return !event.spontaneous() && !std::exchange(FPutAway, false);
}
