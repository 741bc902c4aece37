// The game's window goes into the system tray when it is minimised, while a tray can bring it
// back; hidden there it is withdrawn, so no taskbar lists it. Shown, it keeps its taskbar entry:
// a window that skips the taskbar loses its minimise on xfwm4 (no button, the menu item greyed,
// Alt+F9 dead), and a listed one is reached with Alt+Tab. Where no system tray exists the
// window minimises normally to its taskbar entry, so it can never be lost. Its secondary
// windows never have taskbar entries of their own: on X11 they carry the EWMH state
// _NET_WM_STATE_SKIP_TASKBAR.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QHideEvent;
class QShowEvent;

class TTaskbarHider : public QObject {
  Q_OBJECT

public:
  // Watches the window's show and minimise events; the window must outlive the hider. Its
  // secondary windows (top-level children, made before or after the hider) go into the tray
  // with it and come back with it.
  explicit TTaskbarHider(QWidget *window);

  // Whether minimising puts the window into the tray (a system tray is there to restore it).
  static bool TrayAvailable();
  // Whether the window was put away into the tray by minimising it.
  bool HiddenInTray() const { return FHiddenInTray; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void PutAwayIntoTray();
  void BringBackSecondaryWindows();
  void WatchSecondaryWindow(QObject *child);
  void WithdrawStragglers();

  QWidget *FWindow;
  bool FHiddenInTray = false;
  QList<QPointer<QWidget>> FPutAway;
};

// Tells a secondary window's openings from its coming back out of the tray with the main
// window, which is no new opening: the window keeps its place and what it shows. Call Hidden
// from the window's hideEvent and Opening from its showEvent.
class TTrayReturn {
public:
  void Hidden(const QWidget &window, const QHideEvent &event);
  // Whether this showing opens the window, rather than bringing it back or the desktop's own.
  bool Opening(const QShowEvent &event);

private:
  bool FPutAway = false; // hidden into the tray with the main window, to come back as it was
};

// Whether a child of a window is one of its secondary windows: a window of its own, but not a
// menu or a tool tip.
bool IsSecondaryWindow(const QObject *child);
// Sets or clears _NET_WM_STATE_SKIP_TASKBAR on a top-level window; does nothing off X11.
void SetSkipTaskbar(QWidget *window, bool skip);
