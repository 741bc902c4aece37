// The notification-area icon: a hint, a context menu, a double-click signal and an alarm
// animation that cycles the frames ":/tray/alarm1.png", ":/tray/alarm2.png", ... every 100 ms.
// The frame timer runs only while the icon animates. Without the pictures it draws its own.
// While the game is paused the icon is shown in grey and the hint's first line says so.
#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

class QMenu;
class QSystemTrayIcon;
class QTimer;

class TTrayIcon : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool Animate READ Animate WRITE SetAnimate)
  Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

public:
  static constexpr int FrameInterval = 100; // ms

  explicit TTrayIcon(QObject *parent = nullptr);
  ~TTrayIcon() override;

  // The hint as shown, with the pause mark when paused.
  QString Hint() const;
  // The hint as the tray's tooltip carries it: markup that shows the hint's text as it is.
  QString ToolTip() const;
  void SetHint(const QString &hint);
  void SetPopupMenu(QMenu *menu);

  bool Animate() const { return FAnimate; }
  void SetAnimate(bool on);
  bool FrameTimerActive() const;

  bool Paused() const { return FPaused; }
  void SetPaused(bool on);
  // The picture the tray shows now.
  QIcon ShownIcon() const;

  void Show();
  void Hide();

signals:
  void DoubleClick();

private:
  void NextFrame();
  void ShowIcon(const QIcon &icon);

  QSystemTrayIcon *FIcon;
  QTimer *FTimer;
  QIcon FNormal;
  QList<QIcon> FFrames;
  qsizetype FFrame = 0;
  QString FHint;
  bool FAnimate = false;
  bool FPaused = false;
  QIcon FShown; // the icon in colour; the tray shows it greyed while paused
};
