// How a game ends: death when a vital level reaches 0, the game-over sequence shared with the
// expulsion after a session, and the score the rating table ranks students by.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "student.h"

namespace {

void Say(const TStudentHooks &hooks, const std::string &text) {
  if (hooks.Message)
    hooks.Message(text);
}

// Out of line, so that the hour's test of the five levels costs no more than the test.
[[gnu::noinline]] void ReportDeaths(TStudent &s) {
  // Every cause is reported, so two levels at 0 in one hour give two game-over messages.
  for (const int i : DeathOrder) {
    const TVital &v = Vitals[static_cast<std::size_t>(i)];
    if (s.*v.Level == 0) {
      if (s.Hooks.Died)
        s.Hooks.Died(v.DeathText);
      s.GameOver();
      Say(s.Hooks, v.DeathText);
    }
  }
}

} // namespace

void TStudent::CheckDeath() {
  if (Health == 0 || Beer == 0 || Food == 0 || Hmm == 0 || Happy == 0)
    ReportDeaths(*this);
}

bool TStudent::Expelled() const {
  return Over && std::all_of(std::begin(Vitals), std::end(Vitals),
                             [this](const TVital &v) { return this->*v.Level > 0; });
}

void TStudent::GameOver() {
  Over = true;
  if (Hooks.ShowPicture)
    Hooks.ShowPicture("big/kapec.jpg");
  if (Hooks.StopClock)
    Hooks.StopClock();
  Say(Hooks, "Игра окончена!");
  Played = 0;
}

std::uint16_t TStudent::Score() const {
  // Extended precision throughout, so that the rating table ranks as it always has; the
  // knowledge product is taken in 64 bits, where a crafted save cannot overflow it.
  long double a = static_cast<long double>(Semester) * 0.1L + 1;
  a = a + static_cast<long double>(Course) * 0.05L;
  const long double p = a * static_cast<long double>(std::int64_t{Knowledge} * 10) *
                        (static_cast<long double>(Health) / 100.0L);
  const long double s = p + static_cast<long double>(Hmm) + static_cast<long double>(Beer) +
                        static_cast<long double>(Happy) + static_cast<long double>(Food) -
                        static_cast<long double>(LectSleep);
  const long double r = std::nearbyint(s);
  if (!(r > 0))
    return 0;
  if (r > 65535)
    return 65535;
  return static_cast<std::uint16_t>(r);
}
