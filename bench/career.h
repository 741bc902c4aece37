// One whole career without a window: ten semesters of 120 days on the default plan, with a
// player who steps in from the action panel whenever the student idles, for whatever level is
// lowest. Shared by the benchmark and the instruction-count probe.
#pragma once

#include <cstdint>
#include <string>

#include "QoClasses.h"

struct TCareer {
  TStudent S;
  TDayChange DayChange;
  int Stamp = 0;
  int Deaths = 0;

  explicit TCareer(const std::string &folder) {
    S.CreateActions();
    S.HourSeconds = 3;
    S.AutoSave = 0; // a file a day measures the disk, not the game
    S.Sound = 1;
    S.Hooks.WallStamp = [this] { return Stamp; };
    DayChange.AutoSaveName = folder + "/autosave.qo";
    DayChange.RatingName = folder + "/records.sdt";
    S.OnChangeDay = [this](TStudent &s) { DayChange.ChangeDay(s); };
    S.NewGame();
    S.Name = TShortString<20>::FromUtf8("Бублик");
    S.Univer = TShortString<6>::FromUtf8("КИТЕП");
    DayChange.ChangeDay(S);
  }

  // One game hour, as the one-second timer would pass it.
  void Hour() {
    Stamp += 3;
    if (Stamp >= 3600)
      Stamp -= 3600;
    S.HourTick();
    if (S.Happy == 0 || S.Food == 0 || S.Beer == 0 || S.Hmm == 0 || S.Health == 0)
      Revive();
    if (S.CurrentEffect == &TStudent::DoIdle)
      S.StartAction(Need());
  }

  // After a death the player would load his last save; here the levels simply come back, so
  // that the career goes on through all ten sessions.
  void Revive() {
    ++Deaths;
    S.SetHappy(60);
    S.SetFood(60);
    S.SetBeer(60);
    S.SetHmm(60);
    S.SetHealth(60);
    S.SetMoney(Sat32(std::int64_t{S.Money} + 30));
  }

  // The action a careful player picks for the lowest level.
  int Need() const {
    struct {
      std::int32_t Level;
      int Action;
    } const needs[] = {{S.Food, 17}, {S.Beer, 13}, {S.Hmm, 6}, {S.Happy, 7}, {S.Health, 10}};
    int best = 0;
    for (int i = 1; i < 5; ++i)
      if (needs[i].Level < needs[best].Level)
        best = i;
    if (S.Money < 20)
      return needs[best].Level < 30 ? 21 : 20;
    if (S.Knowledge < 120 && needs[best].Level > 60)
      return 12;
    return needs[best].Action;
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
