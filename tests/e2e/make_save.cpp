// make_save KIND FILE: writes a save of student Бублик from КИТЕП with the sound on.
//   hungry:  fullness 31 at 5:00, one second a game hour, automatic save on, so that the end-to-end
//            tests see the alarm and the 7:00 wake-up within seconds;
//   thirsty: beer down to 20, a game hour of a minute, automatic save off, so that the game loaded
//            with it sits in the alarm state (the tray icon blinking) for the idle probe without
//            the student dying in it;
//   dying:   beer at 0 at 5:00 in his sleep, which gives none back, one second a game hour and
//            no automatic save, so that the game ends at the first hour.
#include <cstdio>
#include <cstring>
#include <exception>

#include "QoClasses.h"

int main(int argc, char **argv) {
  const bool hungry = argc == 3 && std::strcmp(argv[1], "hungry") == 0;
  const bool thirsty = argc == 3 && std::strcmp(argv[1], "thirsty") == 0;
  const bool dying = argc == 3 && std::strcmp(argv[1], "dying") == 0;
  if (!hungry && !thirsty && !dying) {
    std::fprintf(stderr, "usage: %s hungry|thirsty|dying FILE\n", argv[0]);
    return 2;
  }
  TStudent s;
  s.CreateActions();
  s.NewGame();
  s.Name = TShortString<20>::FromUtf8("Бублик");
  s.Univer = TShortString<6>::FromUtf8("КИТЕП");
  s.Sound = 1;
  if (hungry) {
    s.Food = 31;
    s.Hour = 5;
    s.HourSeconds = 1;
    s.AutoSave = 1;
  } else if (dying) {
    s.Beer = 0;
    s.Hour = 5;
    s.HourSeconds = 1;
    s.AutoSave = 0;
  } else {
    s.SetBeer(20);
    s.HourSeconds = 60;
    s.AutoSave = 0;
  }
  try {
    s.SaveToFile(argv[2]);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
