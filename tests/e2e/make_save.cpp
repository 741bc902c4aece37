// Writes a save of a hungry student for the end-to-end tests: fullness 31 at 5:00, one second
// a game hour and the sound on, so that the alarm and the 7:00 wake-up come within seconds.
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
  s.Food = 31;
  s.Hour = 5;
  s.HourSeconds = 1;
  s.Sound = 1;
  s.AutoSave = 1;
  try {
    s.SaveToFile(argv[1]);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
