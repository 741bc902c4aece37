// The hourly effect of every action and of idling: what one hour of each activity costs and
// gives. Draws are made in the order the steps are written, because that order is part of the
// game: the same seed must replay the same student.
#include <cmath>

#include "student.h"

namespace {

// Sums are formed in 64 bits so that a crafted save with a level or money at the edge of the
// 32-bit range saturates instead of wrapping.
constexpr std::int64_t Wide(std::int32_t v) { return v; }

std::int64_t RoundHalfEven(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

bool LastHour(std::uint8_t left) { return left == 0; }
bool Even(std::uint8_t left) { return left % 2 == 0; }
bool EveryFourth(std::uint8_t left) { return left % 4 == 0; }

// Price of one hour online; weekends are cheaper, nights on weekdays dearest.
int InternetPrice(std::uint8_t weekDay, std::int32_t hour) {
  const bool workDay = weekDay >= 1 && weekDay <= 5;
  if (hour <= 1)
    return workDay ? 4 : 2;
  if (hour <= 7)
    return workDay ? 2 : 1;
  if (hour == 8)
    return workDay ? 3 : 1;
  if (hour <= 19)
    return workDay ? 3 : 2;
  return workDay ? 4 : 2;
}

} // namespace

void TStudent::DoParty() {
  TAction &party = *Actions[Act::Party];
  const int b = party.Bonus;
  if (Money > 2) {
    SetBeer(Sat32(Wide(Beer) + 1 + R(2)));
    SetMoney(Sat32(Wide(Money) - 1));
  }
  SetHappy(Sat32(Wide(Happy) + b + R(2)));
  SetHealth(Sat32(Wide(Health) - R(2)));
  SetHmm(Sat32(Wide(Hmm) + b + R(2)));
  if (LastHour(ActionLeft))
    party.UseBonus();
}

void TStudent::DoGirls() {
  SetHmm(Sat32(Wide(Hmm) + 2 + R(2)));
  SetHappy(Sat32(Wide(Happy) + 2 + R(2)));
  if (Money != 0) {
    SetBeer(Sat32(Wide(Beer) + 2 + R(2)));
    SetMoney(Sat32(Wide(Money) - 3 - R(2)));
  }
}

void TStudent::DoDisco() {
  SetHappy(Sat32(Wide(Happy) + 2 + R(3)));
  SetHmm(Sat32(Wide(Hmm) + R(2)));
  if (R(3) == 0 && Money > 3) {
    SetBeer(Sat32(Wide(Beer) + 1 + R(2)));
    SetMoney(Sat32(Wide(Money) - 2));
  }
  if (Hmm < 60 && Money > 10 && R(2) == 0) {
    SetHappy(Sat32(Wide(Happy) + 5));
    SetHmm(Sat32(Wide(Hmm) + 20));
    SetMoney(Sat32(Wide(Money) - 10));
    SetFood(Sat32(Wide(Food) - 1));
  }
  if (Money != 0)
    SetMoney(Sat32(Wide(Money) - 1));
}

void TStudent::DoNightWalk() {
  SetHappy(Sat32(Wide(Happy) + 2 + R(5)));
  if (R(7) == 0)
    SetHealth(Sat32(Wide(Health) - R(40)));
}

void TStudent::DoCinema() {
  if (!(Money > 5))
    return;
  SetHappy(Sat32(Wide(Happy) + 3 + R(2)));
  SetFood(Sat32(Wide(Food) - 1 - R(2)));
  SetMoney(Sat32(Wide(Money) - 2 - R(2)));
  SetHmm(Sat32(Wide(Hmm) + R(3)));
}

void TStudent::DoDate() {
  SetHmm(Sat32(Wide(Hmm) + 5 + R(5)));
  SetHappy(Sat32(Wide(Happy) + 3 + R(2)));
  SetFood(Sat32(Wide(Food) - 2 - R(3)));
  SetMoney(Sat32(Wide(Money) - 1));
}

void TStudent::DoMusic() {
  TAction &music = *Actions[Act::Music];
  const int b = music.Bonus;
  SetHappy(Sat32(Wide(Happy) + b + R(2)));
  if (R(2) == 0)
    SetFood(Sat32(Wide(Food) - R(2)));
  else
    SetBeer(Sat32(Wide(Beer) - R(2)));
  if (LastHour(ActionLeft))
    music.UseBonus();
}

void TStudent::DoInternet() {
  if (!(Money > 5))
    return;
  SetMoney(Sat32(Wide(Money) - InternetPrice(WeekDay, Hour)));
  SetHappy(Sat32(Wide(Happy) + 2 + R(5)));
  if (R(10) == 0) {
    SetHappy(Sat32(Wide(Happy) - 10));
    static const auto virus = TShortString<255>::FromUtf8("Борется с вирусом");
    SetAltState(virus);
  }
  if (R(5) == 0)
    SetHmm(Sat32(Wide(Hmm) + R(5)));
}

void TStudent::DoSleep() {
  SetHealth(Sat32(Wide(Health) + R(2)));
  SetHappy(Sat32(Wide(Happy) + R(9) - 4));
  SetHmm(Sat32(Wide(Hmm) + R(3) - 1));
}

void TStudent::DoHospital() {
  // The worse the health, the more an hour of treatment gives back.
  SetHealth(Sat32(Wide(Health) + RoundHalfEven(static_cast<double>(100 - Wide(Health)) * 0.2)));
  SetFood(Sat32(Wide(Food) - R(2)));
  SetBeer(Sat32(Wide(Beer) + R(2)));
  SetHmm(Sat32(Wide(Hmm) + R(3) - 1));
}

void TStudent::DoLibrary() {
  if (Money > 2) {
    SetBeer(Sat32(Wide(Beer) + 1));
    SetMoney(Sat32(Wide(Money) - 3));
  }
  if (Even(ActionLeft))
    SetKnowledge(Sat32(Wide(Knowledge) + R(2)));
  SetHappy(Sat32(Wide(Happy) - 1 - R(2)));
  SetHmm(Sat32(Wide(Hmm) - 1 - R(2)));
}

void TStudent::DoCopyNotes() {
  if (Even(ActionLeft))
    SetKnowledge(Sat32(Wide(Knowledge) + 1));
  SetHappy(Sat32(Wide(Happy) - 2 - R(5)));
  SetHealth(Sat32(Wide(Health) - 1 - R(2)));
  SetBeer(Sat32(Wide(Beer) - R(2)));
}

void TStudent::DoBeer() {
  if (!(Money > 2))
    return;
  SetBeer(Sat32(Wide(Beer) + 4 + R(2)));
  // The last bottle brings the hangover.
  if (LastHour(ActionLeft))
    SetHappy(Sat32(Wide(Happy) - R(9)));
  else
    SetHappy(Sat32(Wide(Happy) + R(9)));
  SetHealth(Sat32(Wide(Health) - R(2)));
  SetFood(Sat32(Wide(Food) + R(2)));
  SetMoney(Sat32(Wide(Money) - 3));
}

void TStudent::DoVodka() {
  if (!(Money > 4))
    return;
  SetBeer(Sat32(Wide(Beer) + 6 + R(5)));
  // Merry at first, gloomy in the last two hours.
  SetHappy(Sat32(Wide(Happy) + Wide(R(4)) * (Wide(ActionLeft) - 2)));
  SetFood(Sat32(Wide(Food) - R(2)));
  SetHealth(Sat32(Wide(Health) - 1 - R(2)));
  SetMoney(Sat32(Wide(Money) - 5));
}

void TStudent::DoSpirit() {
  if (Money == 0)
    return;
  SetHappy(Sat32(Wide(Happy) + R(70) - 34));
  SetHealth(Sat32(Wide(Health) + R(50) - 24));
  SetKnowledge(Sat32(Wide(Knowledge) - R(2)));
  SetMoney(Sat32(Wide(Money) - 1));
}

void TStudent::DoVisitFriend() {
  TAction &friendVisit = *Actions[Act::VisitFriend];
  const int b = friendVisit.Bonus;
  SetFood(Sat32(Wide(Food) + 2 * b + R(2 * b + 1)));
  SetHealth(Sat32(Wide(Health) + R(b)));
  if (EveryFourth(ActionLeft))
    friendVisit.UseBonus();
}

void TStudent::DoEatHome() {
  if (Money == 0)
    return;
  SetFood(Sat32(Wide(Food) + 2 + R(5)));
  SetHealth(Sat32(Wide(Health) + R(2)));
  SetMoney(Sat32(Wide(Money) - 2));
}

void TStudent::DoWash() {
  SetHappy(Sat32(Wide(Happy) + R(3)));
  SetHealth(Sat32(Wide(Health) + R(2)));
  SetFood(Sat32(Wide(Food) + 2 + R(2)));
  SetBeer(Sat32(Wide(Beer) - R(2)));
}

void TStudent::DoCallParents() {
  TAction &parents = *Actions[Act::CallParents];
  const int b = parents.Bonus;
  if (Beer > 90)
    SetHappy(Sat32(Wide(Happy) + 2));
  SetMoney(Sat32(Wide(Money) + 2 * b + R(3 * b)));
  if (LastHour(ActionLeft))
    parents.UseBonus();
}

void TStudent::DoWork() {
  SetHappy(Sat32(Wide(Happy) - 2 - R(2)));
  SetHealth(Sat32(Wide(Health) - 1 - R(2)));
  // Paid at the end of the shift and every four hours before it.
  if (EveryFourth(ActionLeft))
    SetMoney(Sat32(Wide(Money) + 13 + R(2)));
}

void TStudent::DoBorrow() {
  if (R(5) == 0) {
    const int n = 10 + R(10);
    SetDolg(Sat32(Wide(Dolg) + n));
    SetMoney(Sat32(Wide(Money) + n - 5));
    SetBeer(Sat32(Wide(Beer) + 5));
    const int mood = 9 + R(5);
    SetHappy(Sat32(Wide(Happy) + RoundHalfEven(static_cast<double>(mood * Wide(Health)) / 100.0)));
    // The friends have lent: no need to go on asking.
    ActionLeft = 0;
  }
  SetHappy(Sat32(Wide(Happy) - R(2)));
  SetFood(Sat32(Wide(Food) - R(2)));
  SetHmm(Sat32(Wide(Hmm) - R(2)));
  SetBeer(Sat32(Wide(Beer) - R(2)));
}

void TStudent::DoRepay() {
  if (!(Dolg < Money))
    return;
  SetMoney(Sat32(Wide(Money) - Dolg));
  SetDolg(0);
  SetHappy(Sat32(RoundHalfEven(static_cast<double>(Happy) * 0.9)));
}

void TStudent::DoLectures() {
  if (ActionLeft == 2)
    SetKnowledge(Sat32(Wide(Knowledge) + 1));
  SetHappy(Sat32(Wide(Happy) + R(4) - 2));
  SetHmm(Sat32(Wide(Hmm) + R(3) - 1));
  SetFood(Sat32(Wide(Food) - R(2)));
  // Started at 8:00 this marks attendance at 9, 11, 13 and 14, the hours the clock counts
  // lectures held.
  if (!Even(ActionLeft))
    SetWas(Sat32(Wide(Was) + 1));
  if (LastHour(ActionLeft))
    SetWas(Sat32(Wide(Was) + 1));
}

void TStudent::DoIdle() {
  // Built once: idling is the commonest hour of the game.
  static const std::string picture = "big/raznoe.jpg";
  static const auto idle = TShortString<255>::FromUtf8("Бездельничает");
  if (Hooks.ShowPicture)
    Hooks.ShowPicture(picture);
  SetAltState(idle);
  SetHappy(Sat32(Wide(Happy) - 1 - R(2)));
  // Idling hungry costs health: 1 at fullness 30 or less.
  SetHealth(Sat32(Wide(Health) - (130 - Wide(Food)) / 100));
  const int a = R(4);
  const int b = R(2);
  SetBeer(Sat32(Wide(Beer) - 1 - Wide(a) * b));
  SetHmm(Sat32(Wide(Hmm) - 1 - R(2)));
  SetFood(Sat32(Wide(Food) - 1 - R(2)));
}
