// The notification-area icon: a hint, a context menu, a double-click signal and an alarm
// animation that cycles the frames ":/tray/alarm1.png", ":/tray/alarm2.png", ... every 100 ms.
// The frame timer runs only while the icon animates. Without the pictures it draws its own.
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

  QString Hint() const { return FHint; }
  void SetHint(const QString &hint);
  void SetPopupMenu(QMenu *menu);

  bool Animate() const { return FAnimate; }
  void SetAnimate(bool on);
  bool FrameTimerActive() const;

  void Show();
  void Hide();

signals:
  void DoubleClick();

private:
  void NextFrame();

  QSystemTrayIcon *FIcon;
  QTimer *FTimer;
  QIcon FNormal;
  QList<QIcon> FFrames;
  qsizetype FFrame = 0;
  QString FHint;
  bool FAnimate = false;
};
