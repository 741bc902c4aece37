// The notification-area icon: a hint, a context menu, an activation signal and an alarm
// animation that cycles the frames ":/tray/alarm1.png", ":/tray/alarm2.png", ... every 100 ms.
// The frame timer runs only while the icon animates. Without the pictures it draws its own.
// While the game is paused the icon is shown in grey and the hint's first line says so.
#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

class QMenu;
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
  // The hint as the tray's tooltip carries it: plain text for a StatusNotifierItem host, markup
  // that shows the hint's text as it is for an XEmbed tray.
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

  // Whether an activation Qt reports is the icon's primary one, that brings the game back: a
  // double click on an XEmbed tray, where Qt draws the icon itself and reports every single
  // click as a Trigger too; on a StatusNotifierItem host the host's own activation (its click),
  // which Qt reports as a Trigger and never as a double click.
  static bool IsPrimaryActivation(QSystemTrayIcon::ActivationReason reason, bool xembed);
  // Whether Qt shows the icon in an XEmbed tray, as a window of its own.
  static bool InXEmbedTray();
  // Whether Qt sends the icon to a StatusNotifierItem host.
  static bool OnStatusNotifierHost();
  // The tooltip as the tray gets it: the hint's lines end in a line feed alone, since a
  // StatusNotifierItem host takes the carriage return after it for a second line break.
  static QString ToolTipText(const QString &hint);

signals:
  // The primary activation: the player asks for the game's window.
  void Activated();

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
