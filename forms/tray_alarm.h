// The student in the tray: the icon's hint and the alarm. While a level is low the icon blinks
// and rings every other hour, a screen reader is told which levels are low, and one desktop
// notification stands for the alarm.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class TAnnouncer;
class TNotifier;
class TStudent;
class TTrayIcon;
struct TProgramSettings;
struct TSoundPlayer;

class TTrayAlarm {
public:
  // BringBack is called when the alarm comes on: the main window comes back from the tray.
  TTrayAlarm(TTrayIcon &tray, TAnnouncer &announcer, TNotifier &notifier, TSoundPlayer &sounds,
             const TProgramSettings &settings, std::function<void()> bringBack);

  // At every hour shown: the hint, the blinking with its sound, the announcement, the notice.
  void ShowHour(const TStudent &s, const QString &stateText);

  // "Тревога: Пиво 30%, Здоровье 12%"; empty when no level is at 30 or under.
  static QString Text(const std::int32_t (&levels)[5]);

  // While a new game is set up, nothing of its levels is announced.
  void SetQuiet(bool on) { FQuiet = on; }
  // The low levels last announced, and those at 10 or less; forgotten (0) for a new or loaded
  // student, whose alarm is then told afresh.
  unsigned Spoken() const { return FSpoken; }
  void SetSpoken(unsigned spoken) { FSpoken = spoken; }

private:
  void Announce(const std::int32_t (&levels)[5]);
  void ShowNotice(const TStudent &s, const std::int32_t (&levels)[5]);

  TTrayIcon &FTray;
  TAnnouncer &FAnnouncer;
  TNotifier &FNotifier;
  TSoundPlayer &FSounds;
  const TProgramSettings &FSettings;
  std::function<void()> FBringBack;
  unsigned FSpoken = 0;
  bool FQuiet = false;
};
