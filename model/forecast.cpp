#include "forecast.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "calendar.h"
#include "numerals.h"
#include "session.h"

namespace {

// The student's field each series follows, in the order of TSeries.
constexpr std::int32_t TStudent::*SeriesField[SeriesCount] = {
    &TStudent::Happy,  &TStudent::Food,      &TStudent::Beer, &TStudent::Hmm,
    &TStudent::Health, &TStudent::Knowledge, &TStudent::Money};

std::int32_t Value(const TStudent &s, int series) {
  return s.*SeriesField[static_cast<std::size_t>(series)];
}

static_assert(std::size(DeathCauses) == VitalCount);

int SeriesOf(std::int32_t TStudent::*field) {
  return static_cast<int>(std::find(std::begin(SeriesField), std::end(SeriesField), field) -
                          std::begin(SeriesField));
}

// The level a death is told by: the first that the death check reports.
int CauseOfDeath(const TStudent &s) {
  for (const TDeathCause &c : DeathCauses)
    if (s.*c.Level == 0)
      return SeriesOf(c.Level);
  return NoDeath;
}

// A copy of the student with everything the world outside would see cut off: its clock is a
// flag that the death check and the session stop and start, its day change a keeper of its own
// that writes no file and opens no window.
struct TShadow {
  TStudent S;
  TDayKeeper Keeper;
  bool Running = true;
  // The first session of the run: the semester it closed, seen from inside the day change.
  bool Sat = false, Expelled = false;
  int SatSemester = 0;

  TShadow() {
    Keeper.AutoSaveName.clear();
    Keeper.RatingName.clear();
    S.Hooks.StopClock = [this] { Running = false; };
    S.Hooks.StartClock = [this] { Running = true; };
    S.Hooks.ClockRunning = [this] { return Running; };
    S.OnChangeDay = [this](TStudent &s) {
      const bool session = s.Day == SessionDay;
      const int semester = s.Semester;
      Keeper.ChangeDay(s);
      if (session && !Sat) {
        Sat = true;
        SatSemester = semester;
        Expelled = !Running;
      }
    };
  }
  TShadow(const TShadow &) = delete;
  TShadow &operator=(const TShadow &) = delete;

  void Reset(const TStudent &from, std::uint64_t seed) {
    S.AssignGame(from);
    S.Seed(seed);
    Running = true;
    Sat = Expelled = false;
  }
};

// Nearest rank: the smallest value with at least p percent of the runs at or below it.
std::size_t Rank(int p, std::size_t n) {
  const std::size_t r = (static_cast<std::size_t>(p) * n + 99) / 100;
  return r == 0 ? 0 : r - 1;
}

TSpread Spread(std::int32_t *v, std::size_t n) {
  TSpread s;
  if (n == 0)
    return s;
  const std::size_t lo = Rank(10, n), mid = Rank(50, n), hi = Rank(90, n);
  std::nth_element(v, v + mid, v + n);
  s.P50 = v[mid];
  std::nth_element(v, v + lo, v + mid);
  s.P10 = v[lo];
  std::nth_element(v + mid, v + hi, v + n);
  s.P90 = v[hi];
  return s;
}

// Levels stay within 0..100, so their spread is read off a count of each value.
TSpread LevelSpread(const std::int32_t *v, std::size_t n, std::int32_t *scratch) {
  std::array<int, 101> count{};
  for (std::size_t i = 0; i < n; ++i) {
    if (v[i] < 0 || v[i] > 100) {
      std::copy(v, v + n, scratch);
      return Spread(scratch, n);
    }
    ++count[static_cast<std::size_t>(v[i])];
  }
  TSpread s;
  const std::size_t ranks[3] = {Rank(10, n), Rank(50, n), Rank(90, n)};
  std::int32_t *out[3] = {&s.P10, &s.P50, &s.P90};
  std::size_t seen = 0;
  int k = 0;
  for (std::int32_t level = 0; level <= 100 && k < 3; ++level) {
    seen += static_cast<std::size_t>(count[static_cast<std::size_t>(level)]);
    while (k < 3 && seen > ranks[k])
      *out[k++] = level;
  }
  return s;
}

int Per100(int count, int total) {
  if (total <= 0)
    return 0;
  const int r = static_cast<int>(std::nearbyint(100.0 * count / total));
  // A share that is there, or one that is not whole, never reads as none or as all.
  if (count > 0 && r == 0)
    return 1;
  if (count < total && r == 100)
    return 99;
  return r;
}

// "от голода": the death messages' own words.
const char *DeathWords(int cause) {
  switch (static_cast<TSeries>(cause)) {
  case TSeries::Happy:
    return "от скуки";
  case TSeries::Food:
    return "от голода";
  case TSeries::Beer:
    return "от недостатка пива";
  case TSeries::Hmm:
    return "от недостатка любви";
  case TSeries::Health:
    return "от плохой жизни";
  default:
    return "";
  }
}

std::string Signed(std::int32_t v) {
  if (v > 0)
    return "+" + std::to_string(v);
  if (v < 0)
    return "\u2212" + std::to_string(-std::int64_t{v});
  return "0";
}

} // namespace

int TSessionOutlook::MedianMark(int row) const {
  if (row < 1 || row > 5 || Sat == 0)
    return 0;
  const auto &m = Marks[static_cast<std::size_t>(row)];
  const auto rank = static_cast<int>(Rank(50, static_cast<std::size_t>(Sat)));
  int seen = 0;
  for (int mark = 2; mark <= 5; ++mark) {
    seen += m[static_cast<std::size_t>(mark)];
    if (seen > rank)
      return mark;
  }
  return 5;
}

int TForecast::DeadBy(int h) const {
  if (h < 0 || h >= static_cast<int>(Dead.size()))
    return 0;
  int n = 0;
  for (int c : Dead[static_cast<std::size_t>(h)])
    n += c;
  return n;
}

std::uint64_t RunSeed(std::uint64_t seed, int run) {
  // SplitMix64 over the pair: neighbouring runs get unrelated generators.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * (static_cast<std::uint64_t>(run) + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int HoursToSession(const TStudent &s) {
  if (s.Day >= SessionDay || s.Day < 0)
    return 0;
  return (SessionDay - s.Day) * 24 - s.Hour;
}

TForecaster::TForecaster(const TStudent &from, TForecastRequest request) : Request(request) {
  Request.Hours = std::max(0, Request.Hours);
  Request.Runs = std::max(0, Request.Runs);
  Start.AssignGame(from);
  const auto runs = static_cast<std::size_t>(Request.Runs);
  Values.resize(static_cast<std::size_t>(Request.Hours + 1) * SeriesCount * runs);
  DeathHour.assign(runs, NoDeath);
  DeathCause.assign(runs, NoDeath);
  SessionMarks.assign(runs, {});
}

bool TForecaster::Play(int first, int last, const std::atomic<bool> *cancel) {
  first = std::max(first, 0);
  last = std::min(last, Request.Runs);
  const auto runs = static_cast<std::size_t>(Request.Runs);
  TShadow shadow;
  TStudent &s = shadow.S;
  for (int run = first; run < last; ++run) {
    if (cancel && cancel->load(std::memory_order_relaxed))
      return false;
    shadow.Reset(Start, RunSeed(Request.Seed, run));
    const auto r = static_cast<std::size_t>(run);
    auto record = [&](int h) {
      std::int32_t *at = &Values[static_cast<std::size_t>(h) * SeriesCount * runs + r];
      for (int g = 0; g < SeriesCount; ++g)
        at[static_cast<std::size_t>(g) * runs] = Value(s, g);
    };
    record(0);
    int h = 0;
    int cause = CauseOfDeath(s);
    bool over = cause != NoDeath;
    while (!over && h < Request.Hours) {
      ++h;
      s.PlayHour();
      record(h);
      if (!shadow.Running) {
        over = true;
        cause = CauseOfDeath(s);
      }
      if (h % 24 == 0 && cancel && cancel->load(std::memory_order_relaxed))
        return false;
    }
    if (cause != NoDeath) {
      DeathHour[r] = h;
      DeathCause[r] = cause;
    }
    // The end stays as it was for the hours a finished run does not live.
    for (int k = h + 1; k <= Request.Hours; ++k)
      record(k);
    std::array<int, 6> &marks = SessionMarks[r];
    marks = {};
    if (shadow.Sat) {
      marks[0] = shadow.Expelled ? 2 : 1;
      const auto &rows = s.Marks[static_cast<std::size_t>(shadow.SatSemester)];
      for (std::size_t row = 1; row <= 5; ++row)
        marks[row] = rows[row].Mark;
    }
  }
  return true;
}

TForecast TForecaster::Result() const {
  TForecast f;
  f.Runs = Request.Runs;
  f.Hours = Request.Hours;
  f.Hour = Start.Hour;
  f.Day = Start.Day;
  f.Semester = Start.Semester;
  const int toSession = HoursToSession(Start);
  f.SessionHour = toSession <= Request.Hours ? toSession : 0;

  const auto runs = static_cast<std::size_t>(Request.Runs);
  const auto points = static_cast<std::size_t>(Request.Hours + 1);
  f.Spread.resize(points);
  std::vector<std::int32_t> scratch(runs);
  for (std::size_t h = 0; h < points; ++h) {
    for (int g = 0; g < SeriesCount; ++g) {
      const std::int32_t *v = &Values[(h * SeriesCount + static_cast<std::size_t>(g)) * runs];
      TSpread &out = f.Spread[h][static_cast<std::size_t>(g)];
      if (g < VitalCount) {
        out = LevelSpread(v, runs, scratch.data());
      } else {
        std::copy(v, v + runs, scratch.begin());
        out = Spread(scratch.data(), runs);
      }
    }
  }

  f.Dead.assign(points, {});
  f.DeathHour = DeathHour;
  f.DeathCause = DeathCause;
  for (std::size_t r = 0; r < runs; ++r)
    if (DeathCause[r] != NoDeath)
      ++f.Dead[static_cast<std::size_t>(DeathHour[r])][static_cast<std::size_t>(DeathCause[r])];
  for (std::size_t h = 1; h < points; ++h)
    for (std::size_t c = 0; c < VitalCount; ++c)
      f.Dead[h][c] += f.Dead[h - 1][c];

  for (const auto &m : SessionMarks) {
    if (m[0] == 0)
      continue;
    ++f.Session.Sat;
    f.Session.Expelled += m[0] == 2;
    for (std::size_t row = 1; row <= 5; ++row)
      if (m[row] >= 2 && m[row] <= 5)
        ++f.Session.Marks[row][static_cast<std::size_t>(m[row])];
  }
  return f;
}

TForecast Forecast(const TStudent &from, TForecastRequest request) {
  TForecaster f(from, request);
  f.Play(0, f.Runs());
  return f.Result();
}

TActionHour ActionHour(const TStudent &from, int n, int runs, std::uint64_t seed) {
  TActionHour out;
  if (n < 1 || n > 23 || !from.Actions[static_cast<std::size_t>(n)] || runs <= 0)
    return out;
  const TAction &a = *from.Actions[static_cast<std::size_t>(n)];
  const auto count = static_cast<std::size_t>(runs);
  std::vector<double> change(count * SeriesCount);
  TShadow shadow;
  TStudent &s = shadow.S;
  for (std::size_t r = 0; r < count; ++r) {
    shadow.Reset(from, RunSeed(seed, static_cast<int>(r)));
    // Started as the panel starts it, with no plan entry to take over: its default length,
    // or less when it ends early (the friends have lent) or the game does.
    s.Plan = {};
    s.CurrentEffect = a.Effect;
    s.ActionLeft = a.DefHours;
    s.State = n;
    std::array<std::int32_t, SeriesCount> before{};
    for (int g = 0; g < SeriesCount; ++g)
      before[static_cast<std::size_t>(g)] = Value(s, g);
    int hours = 0;
    do {
      s.PlayHour();
      ++hours;
    } while (hours < a.DefHours && s.ActionLeft > 0 && shadow.Running);
    for (int g = 0; g < SeriesCount; ++g)
      change[static_cast<std::size_t>(g) * count + r] =
          static_cast<double>(std::int64_t{Value(s, g)} - before[static_cast<std::size_t>(g)]) /
          hours;
  }
  const std::size_t lo = Rank(10, count), hi = Rank(90, count);
  for (int g = 0; g < SeriesCount; ++g) {
    double *v = &change[static_cast<std::size_t>(g) * count];
    std::nth_element(v, v + lo, v + count);
    out.Low[static_cast<std::size_t>(g)] = static_cast<std::int32_t>(std::nearbyint(v[lo]));
    std::nth_element(v, v + hi, v + count);
    out.High[static_cast<std::size_t>(g)] = static_cast<std::int32_t>(std::nearbyint(v[hi]));
  }
  return out;
}

std::string SeriesName(TSeries g) {
  switch (g) {
  case TSeries::Happy:
    return "Настрой";
  case TSeries::Food:
    return "Жрачка";
  case TSeries::Beer:
    return "Пиво";
  case TSeries::Hmm:
    return "Хм...";
  case TSeries::Health:
    return "Здоровье";
  case TSeries::Knowledge:
    return "Знания";
  case TSeries::Money:
    return "Деньги";
  }
  return {};
}

std::string DurationText(int hours) {
  const int days = hours / 24, rest = hours % 24;
  const std::string d = CountText(days, "день", "дня", "дней");
  const std::string h = CountText(rest, "час", "часа", "часов");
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
    deadAtStart += f.DeathHour[r] == 0;
    ++byCause[static_cast<std::size_t>(c)];
  }
  if (deadAtStart == f.Runs)
    return "Студент умер: игра окончена.";
  const int dead = static_cast<int>(deathHours.size());

  const bool toSession = f.SessionHour > 0 && f.Hours == f.SessionHour;
  const std::string span = toSession              ? "до сессии"
                           : f.Hours == WeekHours ? "всю неделю"
                                                  : "следующие " + DurationText(f.Hours);
  std::string text;
  if (dead == 0) {
    text = toSession ? "До сессии студент доживает во всех прогонах."
                     : "Студент живёт " + span + " во всех прогонах.";
  } else {
    // The typical death is the middle one of the runs that die; the earliest alone would read
    // like the day he dies.
    std::sort(deathHours.begin(), deathHours.end());
    const int typical = deathHours[(deathHours.size() - 1) / 2];
    const int earliest = deathHours.front();
    text = typical == earliest
               ? "Студент может умереть через " + DurationText(earliest) + "."
               : "Студент может умереть: чаще всего — через " + DurationText(typical) +
                     "; самое раннее — через " + DurationText(earliest) + ".";
    // The commonest death first; ties go to the level the death check names first.
    std::array<int, VitalCount> order{};
    for (std::size_t k = 0; k < order.size(); ++k)
      order[k] = SeriesOf(DeathCauses[k].Level);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return byCause[static_cast<std::size_t>(a)] > byCause[static_cast<std::size_t>(b)];
    });
    // Each run is one life he may live: the causes are shares of them, not a promise.
    std::string causes;
    for (const int cause : order) {
      const int n = byCause[static_cast<std::size_t>(cause)];
      if (n == 0)
        break;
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

  if (f.SessionHour > 0 && f.Session.Sat > 0) {
    text += " Ожидаемые оценки на сессии: ";
    for (int row = 1; row <= 5; ++row)
      text += std::to_string(f.Session.MedianMark(row)) + (row < 5 ? ", " : "");
    text +=
        "; отчислят с вероятностью " + std::to_string(Per100(f.Session.Expelled, f.Runs)) + "%.";
  }
  return text;
}

std::string ActionHourText(const TStudent &s, int n) {
  if (n < 1 || n > 23 || !s.Actions[static_cast<std::size_t>(n)])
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
