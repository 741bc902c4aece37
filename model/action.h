// One action of the catalogue: its texts, its duration limits, its start window and the hourly
// routine that changes the student while it runs.
#pragma once

#include <cstdint>
#include <string_view>

#include "shortstring.h"

class TStudent;

// Action numbers, as the catalogue, the plan, the panel and the save file know them.
namespace Act {
enum TNumber : int {
  Party = 1,
  Girls = 2,
  Disco = 3,
  NightWalk = 4,
  Cinema = 5,
  Date = 6,
  Music = 7,
  Internet = 8,
  Sleep = 9,
  Hospital = 10,
  Library = 11,
  CopyNotes = 12,
  Beer = 13,
  Vodka = 14,
  Spirit = 15,
  VisitFriend = 16,
  EatHome = 17,
  Wash = 18,
  CallParents = 19,
  Work = 20,
  Borrow = 21,
  Repay = 22,
  Lectures = 23,
};
constexpr int Count = 23;
// The actions a player starts or plans by choice: all but the lectures, which come by the plan.
constexpr int Chosen = Repay;
} // namespace Act

using TEffect = void (TStudent::*)();

class TAction {
public:
  std::uint8_t Bonus = 2;
  std::uint8_t MinHours = 0;
  std::uint8_t DefHours = 0;
  std::uint8_t MaxHours = 0;
  TShortString<255> Caption;
  TShortString<255> StateText;
  std::uint8_t StartFrom = 0;
  std::uint8_t StartTo = 23;
  TEffect Effect = nullptr;

  // Texts are UTF-8 here and are stored (cut to 255 characters) in Windows-1251.
  TAction(std::uint8_t minHours, std::uint8_t defHours, std::uint8_t maxHours,
          std::string_view caption, std::string_view stateText, TEffect effect, std::uint8_t bonus,
          std::uint8_t startFrom, std::uint8_t startTo);

  void AddBonus(std::uint8_t amount);
  void UseBonus();

  // Whether the action may be started from the panel at this game hour; a window with
  // StartFrom > StartTo runs past midnight, one with StartFrom == StartTo never opens.
  bool MayStartAt(int hour) const;

  // The start hours a plan entry may be given, in the order they are offered: from StartFrom on,
  // round midnight when the window runs past it, up to StartTo.
  int PlanStartCount() const;
  int PlanStartHour(int i) const { return (StartFrom + i) % 24; }
};

// The picture shown while action n (1..Act::Count) runs, relative to the program's folder.
const char *ActionPicture(int n);
