// One whole career without a window: ten semesters of 120 days, the default plan, and an action
// from the panel every evening. Shared by the benchmark and the instruction-count probe.
#pragma once

#include <cstdint>
#include <string>

#include "QoClasses.h"

struct TCareer {
  TStudent S;
  TDayKeeper Keeper;
  int Stamp = 0;

  explicit TCareer(const std::string &folder) {
    S.CreateActions();
    S.HourSeconds = 3;
    S.AutoSave = 0; // a file a day measures the disk, not the game
    S.Sound = 1;
    S.Hooks.WallStamp = [this] { return Stamp; };
    Keeper.AutoSaveName = folder + "/autosave.qo";
    Keeper.RatingName = folder + "/records.sdt";
    S.OnChangeDay = [this](TStudent &s) { Keeper.ChangeDay(s); };
    S.NewGame();
    S.Name = TShortString<20>::FromUtf8("Бублик");
    S.Univer = TShortString<6>::FromUtf8("КИТЕП");
    Keeper.ChangeDay(S);
  }

  // One game hour, as the one-second timer would pass it.
  void Hour() {
    Stamp = (Stamp + 3) % 3600;
    S.HourTick();
    if (S.Hour == 18)
      S.StartAction(1 + (S.Day * 7 + S.Semester) % 22);
  }

  // Returns the hours played: ten sessions' worth (an expelled student is simply played on).
  std::int64_t Run() {
    std::int64_t hours = 0;
    for (int sem = 0; sem < 10; ++sem)
      for (int h = 0; h < SessionDay * 24; ++h, ++hours)
        Hour();
    return hours;
  }
};
