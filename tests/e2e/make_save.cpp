// make_save KIND FILE: writes a save of student Бублик from КИТЕП with the sound on.
//   hungry:  fullness 31 at 5:00, one second a game hour, automatic save on, so that the end-to-end
//            tests see the alarm and the 7:00 wake-up within seconds;
//   thirsty: beer down to 20, a game hour of a minute, automatic save off, so that the game loaded
//            with it sits in the alarm state (the tray icon blinking) for the idle probe without
//            the student dying in it.
#include <cstdio>
#include <cstring>
#include <exception>

#include "QoClasses.h"

int main(int argc, char **argv) {
  const bool hungry = argc == 3 && std::strcmp(argv[1], "hungry") == 0;
  const bool thirsty = argc == 3 && std::strcmp(argv[1], "thirsty") == 0;
  if (!hungry && !thirsty) {
    std::fprintf(stderr, "usage: %s hungry|thirsty FILE\n", argv[0]);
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
