// alarm_save FILE: writes a student whose beer is down to 20, with a game hour of a minute, so
// that the game loaded with it sits in the alarm state (the tray icon blinking) for the idle
// probe without the student dying in it.
#include <cstdio>
#include <exception>

#include "QoClasses.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  TStudent s;
  s.CreateActions();
  s.NewGame();
  s.Name = TShortString<20>::FromUtf8("Бублик");
  s.Univer = TShortString<6>::FromUtf8("КИТЕП");
  s.HourSeconds = 60;
  s.AutoSave = 0;
  s.Sound = 1;
  s.SetBeer(20);
  try {
    s.SaveToFile(argv[1]);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
