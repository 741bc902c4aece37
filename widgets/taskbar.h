// Keeps the game's window out of the taskbar while a system tray can bring it back: on X11 the
// window carries the EWMH state _NET_WM_STATE_SKIP_TASKBAR, and minimising it hides it in the
// tray. Where no system tray exists the window keeps its taskbar entry and minimises normally,
// so it can never be lost.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class TTaskbarHider : public QObject {
  Q_OBJECT

public:
  // Watches the window's show and minimise events; the window must outlive the hider. Its
  // secondary windows (top-level children) go into the tray with it and come back with it.
  explicit TTaskbarHider(QWidget *window);

  // Whether the window can be hidden from the taskbar (a system tray is there to restore it).
  static bool TrayAvailable();
  // Applies the skip-taskbar state as TrayAvailable() decides; called on every show.
  void HideTaskbarEntry();
  // Whether the window was put away into the tray by minimising it.
  bool HiddenInTray() const { return FHiddenInTray; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void PutAwayIntoTray();
  void BringBackSecondaryWindows();

  QWidget *FWindow;
  bool FHiddenInTray = false;
  QList<QPointer<QWidget>> FPutAway;
};

// Sets or clears _NET_WM_STATE_SKIP_TASKBAR on a top-level window; does nothing off X11.
void SetSkipTaskbar(QWidget *window, bool skip);
