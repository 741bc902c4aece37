#include "tray_alarm.h"

#include <QStringList>

#include "QoClasses.h"
#include "accessibility.h"
#include "alarm.h"
#include "desktop_notification.h"
#include "event_sound.h"
#include "program_settings.h"
#include "tray_icon.h"

namespace {

QString Student(const TStudent &s) {
  return QStringLiteral("Студент ") + QString::fromStdString(s.Name.Utf8());
}

} // namespace

TTrayAlarm::TTrayAlarm(TTrayIcon &tray, TAnnouncer &announcer, TNotifier &notifier,
                       TSoundPlayer &sounds, const TProgramSettings &settings,
                       std::function<void()> bringBack)
    : FTray(tray), FAnnouncer(announcer), FNotifier(notifier), FSounds(sounds), FSettings(settings),
      FBringBack(std::move(bringBack)) {}

void TTrayAlarm::ShowHour(const TStudent &s, const QString &stateText) {
  const std::int32_t levels[] = {s.Happy, s.Food, s.Beer, s.Hmm, s.Health};
  QStringList numbers;
  for (const std::int32_t v : levels)
    numbers << QString::number(v);
  const QString lineBreak = QStringLiteral("\n\r");
  FTray.SetHint(Student(s) + lineBreak + stateText + lineBreak + numbers.join(QLatin1Char('/')));

  const bool was = FTray.Animate();
  if (was && s.Sound != 0)
    FSounds.Play(TEventSound::Alarm);
  const bool on = Alarm::NextOn(was, levels);
  if (on != was)
    FTray.SetAnimate(on);
  if (on && !was && FBringBack)
    FBringBack();
  Announce(levels);
  ShowNotice(s, levels);
}

QString TTrayAlarm::Text(const std::int32_t (&levels)[5]) {
  QStringList low;
  for (std::size_t i = 0; i < std::size(levels); ++i)
    if (Alarm::IsLow(levels[i]))
      low << QString::fromUtf8(Vitals[i].Name) + QLatin1Char(' ') + QString::number(levels[i]) +
                 QLatin1Char('%');
  return low.isEmpty() ? QString() : QStringLiteral("Тревога: ") + low.join(QStringLiteral(", "));
}

// The alarm is spoken when it starts and whenever the set of low levels changes, or one of them
// falls to 10 or less; not at every hour it blinks on again.
void TTrayAlarm::Announce(const std::int32_t (&levels)[5]) {
  unsigned low = 0, critical = 0;
  for (std::size_t i = 0; i < std::size(levels); ++i) {
    if (Alarm::IsLow(levels[i]))
      low |= 1u << i;
    if (levels[i] <= 10)
      critical |= 1u << i;
  }
  const unsigned alarm = low | critical << 5;
  if (alarm == FSpoken || FQuiet)
    return;
  FSpoken = alarm;
  if (low != 0)
    FAnnouncer.Announce(Text(levels));
}

void TTrayAlarm::ShowNotice(const TStudent &s, const std::int32_t (&levels)[5]) {
  // The icon's blinking goes on and off by the hour; the notice stands while a level is low.
  const QString alarm = Text(levels);
  if (alarm.isEmpty() || !FSettings.TrayMessages || s.Over)
    FNotifier.Withdraw();
  else
    FNotifier.Stand(Student(s), alarm);
}
