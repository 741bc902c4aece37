// make_save KIND FILE [FIELD=VALUE ...]: writes a save through the game's own save writer, of
// student Бублик from КИТЕП.
//   plain:   a new student at midnight with an empty plan, an hour of three seconds, the sound
//            off, automatic save on and no tip at the start;
//   fed:     a new student as the game starts him, on the feeding plan of the tests;
//   hungry:  fullness 31 at 5:00, one second a game hour, automatic save on, so that the end-to-end
//            tests see the alarm and the 7:00 wake-up within seconds;
//   thirsty: beer down to 20, a game hour of a minute, automatic save off, so that the game loaded
//            with it sits in the alarm state (the tray icon blinking) for the idle probe without
//            the student dying in it;
//   dying:   beer at 0 at 5:00 in his sleep, which gives none back, one second a game hour and
//            no automatic save, so that the game ends at the first hour.
// Then each FIELD=VALUE, stored as it is: happy, food, health, beer, hmm, knowledge, hour, day,
// hour_seconds, course, semester, money, dolg, lections, was, lectsleep; name and univer.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <string>

#include "QoClasses.h"
#include "feeding_plan.h"

namespace {

bool Kind(TStudent &s, const std::string &kind) {
  if (kind == "plain") {
    for (auto &day : s.Plan)
      day.fill(TPlanCell{});
    s.HourSeconds = 3;
    s.Sound = 0;
    s.AutoSave = 1;
    s.NoTip = 1;
  } else if (kind == "fed") {
    FeedingPlan(s);
    s.HourSeconds = 3;
    s.AutoSave = 1;
  } else if (kind == "hungry") {
    s.Food = 31;
    s.Hour = 5;
    s.HourSeconds = 1;
    s.AutoSave = 1;
  } else if (kind == "dying") {
    s.Beer = 0;
    s.Hour = 5;
    s.HourSeconds = 1;
    s.AutoSave = 0;
  } else if (kind == "thirsty") {
    s.SetBeer(20);
    s.HourSeconds = 60;
    s.AutoSave = 0;
  } else {
    return false;
  }
  return true;
}

bool Field(TStudent &s, const std::string &arg) {
  const std::size_t eq = arg.find('=');
  if (eq == std::string::npos)
    return false;
  const std::string name = arg.substr(0, eq), value = arg.substr(eq + 1);
  if (name == "name") {
    s.Name = TShortString<20>::FromUtf8(value);
    return true;
  }
  if (name == "univer") {
    s.Univer = TShortString<6>::FromUtf8(value);
    return true;
  }
  const std::map<std::string, std::int32_t TStudent::*> numbers = {
      {"happy", &TStudent::Happy},
      {"food", &TStudent::Food},
      {"health", &TStudent::Health},
      {"beer", &TStudent::Beer},
      {"hmm", &TStudent::Hmm},
      {"knowledge", &TStudent::Knowledge},
      {"hour", &TStudent::Hour},
      {"day", &TStudent::Day},
      {"hour_seconds", &TStudent::HourSeconds},
      {"course", &TStudent::Course},
      {"semester", &TStudent::Semester},
      {"money", &TStudent::Money},
      {"dolg", &TStudent::Dolg},
      {"lections", &TStudent::Lections},
      {"was", &TStudent::Was},
      {"lectsleep", &TStudent::LectSleep},
  };
  const auto field = numbers.find(name);
  std::int32_t v = 0;
  const char *end = value.data() + value.size();
  if (field == numbers.end() || value.empty() || std::from_chars(value.data(), end, v).ptr != end)
    return false;
  s.*field->second = v;
  return true;
}

} // namespace

int main(int argc, char **argv) {
  TStudent s;
  s.CreateActions();
  s.NewGame();
  s.Name = TShortString<20>::FromUtf8("Бублик");
  s.Univer = TShortString<6>::FromUtf8("КИТЕП");
  s.Sound = 1;
  bool ok = argc >= 3 && Kind(s, argv[1]);
  for (int i = 3; ok && i < argc; ++i)
    if (!Field(s, argv[i])) {
      std::fprintf(stderr, "%s: unknown field or bad number: %s\n", argv[0], argv[i]);
      return 2;
    }
  if (!ok) {
    std::fprintf(stderr, "usage: %s plain|fed|hungry|thirsty|dying FILE [FIELD=VALUE ...]\n",
                 argv[0]);
    return 2;
  }
  try {
    s.SaveToFile(argv[2]);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
