/*
 * Turns a TForecast into Russian text: full sentences, a verdict without numbers, or an outlook
 * split into fields. Deaths are read from parallel arrays, where DeathCause[r] and DeathHour[r]
 * describe the same run, and counts of runs pass through Per100 before they are shown.
 * ForecastSentences and ForecastVerdict make the same opening checks and share wordings, so they
 * have to change together. ActionHourText reads a student instead and describes one hour of one
 * action.
 */
#include "forecast_text.h"

#include <algorithm>
#include <cmath>

#include "alarm.h"
#include "calendar.h"
#include "numerals.h"

namespace {

std::string Signed(std::int32_t v) {
  if (v > 0)
    return "+" + std::to_string(v);
  // Widened to 64 bits before the sign is flipped, as the lowest 32-bit value has no positive
  // counterpart.
  if (v < 0)
    return "\u2212" + std::to_string(-std::int64_t{v});
  return "0";
}

// The forecast runs to the session, or over a span of its own.
bool ToSession(const TForecast &f) { return f.SessionHour > 0 && f.Hours == f.SessionHour; }

// The session is tested first, so one exactly WeekHours away is told as the session, not as a
// week.
std::string Span(const TForecast &f) {
  return ToSession(f)           ? "до сессии"
         : f.Hours == WeekHours ? "всю неделю"
                                : "следующие " + DurationText(f.Hours);
}

std::string EveryRunLives(const TForecast &f) {
  return ToSession(f) ? "До сессии студент доживает во всех прогонах."
                      : "Студент живёт " + Span(f) + " во всех прогонах.";
}

const char *const DeadAtStart = "Студент умер: игра окончена.";

} // namespace

const char *DeathWords(int cause) {
  return cause >= 0 && cause < VitalCount ? Vitals[static_cast<std::size_t>(cause)].DeathWords : "";
}

int Per100(int count, int total) {
  if (total <= 0)
    return 0;
  // Multiplying by 100.0 keeps the product in floating point, out of reach of int overflow. 1 of
  // 300 rounds to 0 and is told as 1; 299 of 300 rounds to 100 and is told as 99.
  const int r = static_cast<int>(std::nearbyint(100.0 * count / total));
  // A share that is there, or one that is not whole, never reads as none or as all.
  if (count > 0 && r == 0)
    return 1;
  if (count < total && r == 100)
    return 99;
  return r;
}

std::string SeriesName(TSeries g) {
  switch (g) {
  case TSeries::Happy:
  case TSeries::Food:
  case TSeries::Beer:
  case TSeries::Hmm:
  case TSeries::Health:
    // These five enumerators double as indexes into Vitals, so their values must follow its order.
    return Vitals[static_cast<std::size_t>(g)].Name;
  case TSeries::Knowledge:
    return "Знания";
  case TSeries::Money:
    return "Деньги";
  }
  return {};
}

std::string DurationText(int hours) {
  // 53 hours split into 2 days and 5 hours; 72 leave no rest and give days alone.
  const int days = hours / 24, rest = hours % 24;
  const std::string d = CountText(days, "день", "дня", "дней");
  std::string h = CountText(rest, "час", "часа", "часов");
  if (days == 0)
    return h;
  return rest == 0 ? d : d + " " + h;
}

std::string ForecastSentences(const TForecast &f) {
  if (f.Runs <= 0)
    return {};
  std::array<int, VitalCount> byCause{};
  std::vector<int> deathHours;
  int deadAtStart = 0;
  for (std::size_t r = 0; r < f.DeathCause.size(); ++r) {
    const int c = f.DeathCause[r];
    if (c == NoDeath)
      continue;
    deathHours.push_back(f.DeathHour[r]);
    // A death at hour 0 is a run dead from the start; when every run is so, the fixed sentence
    // replaces the forecast.
    deadAtStart += f.DeathHour[r] == 0;
    ++byCause[static_cast<std::size_t>(c)];
  }
  if (deadAtStart == f.Runs)
    return DeadAtStart;
  const int dead = static_cast<int>(deathHours.size());

  const bool toSession = ToSession(f);
  const std::string span = Span(f);
  std::string text;
  if (dead == 0) {
    text = EveryRunLives(f);
  } else {
    // The typical death is the middle one of the runs that die; the earliest alone would read
    // like the day he dies.
    std::sort(deathHours.begin(), deathHours.end());
    // The lower middle when the count is even: four deaths give index 1, the second earliest, so
    // the hour told is one that a run really had.
    const int typical = deathHours[(deathHours.size() - 1) / 2];
    const int earliest = deathHours.front();
    text = typical == earliest
               ? "Студент может умереть через " + DurationText(earliest) + "."
               : "Студент может умереть: чаще всего — через " + DurationText(typical) +
                     "; самое раннее — через " + DurationText(earliest) + ".";
    // The commonest death first; ties go to the level the death check names first.
    std::array<int, VitalCount> order{};
    for (std::size_t k = 0; k < order.size(); ++k)
      order[k] = DeathOrder[k];
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return byCause[static_cast<std::size_t>(a)] > byCause[static_cast<std::size_t>(b)];
    });
    // Each run is one life he may live: the causes are shares of them, not a promise.
    std::string causes;
    for (const int cause : order) {
      const int n = byCause[static_cast<std::size_t>(cause)];
      // Counts only fall along the sorted order, so the first zero ends the list.
      if (n == 0)
        break;
      // A share of all runs, survivors included, and rounded on its own, so the shares need not
      // add up to 100. The noun stands after the first number only: 21 takes the singular form, 11
      // does not.
      const int share = Per100(n, f.Runs);
      const char *runs = share % 10 == 1 && share % 100 != 11 ? " прогоне" : " прогонах";
      causes += std::string(causes.empty() ? "" : ", ") + "в " + std::to_string(share) +
                (causes.empty() ? runs : "") + " из 100 — " + DeathWords(cause);
    }
    text += " Одна жизнь кончается по-разному: " + causes + ".";
    if (dead < f.Runs)
      text += (toSession ? " До сессии доживает " : " Живым " + span + " проходит ") +
              std::to_string(Per100(f.Runs - dead, f.Runs)) + " из 100.";
    else
      text += " Не выживает ни один прогон.";
  }

  // Added whether or not any run dies; the expulsion share is taken over all runs, not over those
  // that sat the session.
  if (const std::string marks = ExpectedMarks(f); !marks.empty())
    text += " Ожидаемые оценки на сессии: " + marks + "; отчислят с вероятностью " +
            std::to_string(Per100(f.Session.Expelled, f.Runs)) + "%.";
  return text;
}

std::string ForecastVerdict(const TForecast &f) {
  if (f.Runs <= 0)
    return {};
  int dead = 0, deadAtStart = 0;
  for (std::size_t r = 0; r < f.DeathCause.size(); ++r)
    if (f.DeathCause[r] != NoDeath) {
      ++dead;
      deadAtStart += f.DeathHour[r] == 0;
    }
  if (deadAtStart == f.Runs)
    return DeadAtStart;
  return dead == 0 ? EveryRunLives(f) : "Студент может умереть.";
}

std::string ExpectedMarks(const TForecast &f) {
  std::string marks;
  if (f.SessionHour > 0 && f.Session.Sat > 0)
    for (int row = 1; row <= 5; ++row)
      marks += std::to_string(f.Session.MedianMark(row)) + (row < 5 ? ", " : "");
  return marks;
}

TPlanOutlook Outlook(const TForecast &f) {
  TPlanOutlook o;
  const bool session = f.SessionHour > 0;
  // With a session, a run counts when it sat the exams and was not expelled; without one, when it
  // is not dead by the last hour.
  o.AliveOf100 = session ? Per100(f.Session.Sat - f.Session.Expelled, f.Runs)
                         : Per100(f.Runs - f.DeadBy(f.Hours), f.Runs);
  o.Marks = ExpectedMarks(f);
  int first = -1, cause = NoDeath;
  for (std::size_t r = 0; r < f.DeathCause.size(); ++r)
    if (f.DeathCause[r] != NoDeath && (first < 0 || f.DeathHour[r] < first)) {
      first = f.DeathHour[r];
      cause = f.DeathCause[r];
    }
  // A death in even a single run outranks a low level. Of deaths at the same hour, the strict
  // comparison above keeps the run with the lower index.
  if (first >= 0) {
    o.FirstDanger = "через " + DurationText(first) + " " + DeathWords(cause);
    return o;
  }
  // No death: the first hour a level's lowest tenth falls to the alarm line.
  for (std::size_t h = 0; h < f.Spread.size(); ++h)
    for (std::size_t g = 0; g < VitalCount; ++g)
      if (Alarm::IsLow(f.Spread[h][g].P10)) {
        // Hours form the outer loop, so this is the earliest low hour; levels low in the same hour
        // go by series order.
        o.FirstDanger = SeriesName(static_cast<TSeries>(g)) + " до 30% через " +
                        DurationText(static_cast<int>(h));
        return o;
      }
  o.FirstDanger = "нет";
  return o;
}

// An action number out of range, or a slot with no action, gives an empty text.
std::string ActionHourText(const TStudent &s, int n) {
  if (n < 1 || n > Act::Count || !s.Actions[static_cast<std::size_t>(n)])
    return {};
  const TAction &a = *s.Actions[static_cast<std::size_t>(n)];
  const TActionHour h = ActionHour(s, n);
  std::string parts;
  for (int g = 0; g < SeriesCount; ++g) {
    const std::int32_t lo = h.Low[static_cast<std::size_t>(g)];
    const std::int32_t hi = h.High[static_cast<std::size_t>(g)];
    if (lo == 0 && hi == 0)
      continue;
    parts += (parts.empty() ? "" : ", ") + SeriesName(static_cast<TSeries>(g)) + " " + Signed(lo);
    if (hi != lo)
      parts += "\u2026" + Signed(hi);
  }
  std::string text = "За час: " + (parts.empty() ? std::string("ничего не меняется") : parts);
  if (s.Over)
    text += "\nИгра окончена: начните новую или откройте сохранённую.";
  else if (a.MayStartAt(s.Hour))
    text += "\nМожно начать сейчас.";
  else if (a.StartFrom == a.StartTo)
    text += "\nСейчас начать нельзя.";
  else
    text += "\nСейчас начать нельзя: начинают с " + std::to_string(a.StartFrom) + ":00 до " +
            std::to_string(a.StartTo) + ":00.";
  return text;
}
