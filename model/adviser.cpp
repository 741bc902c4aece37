#include "adviser.h"

#include <algorithm>
#include <barrier>
#include <bitset>
#include <chrono>
#include <cmath>

#include "alarm.h"
#include "calendar.h"
#include "forecast_text.h"
#include "parallel.h"
#include "random.h"

namespace {

using Act::Lectures;
using Act::Sleep;
constexpr int LecturesHour = TStudent::LectureHour, NightHour = TStudent::NightSleepHour;
// Runs judged at a time by one thread.
constexpr int RunsAtATime = 4;

int At(int day, int hour) { return day * 24 + hour; }

// The hours of the week an entry takes, as one bit an hour from Sunday 0:00.
using THours = std::bitset<WeekHours>;

THours HoursOf(const TPlanEntry &e) {
  THours h;
  for (int k = 0; k < e.Hours; ++k)
    h.set(static_cast<std::size_t>((At(e.Day, e.Hour) + k) % WeekHours));
  return h;
}

// What the player can place by hand: the dialog's actions in their windows and lengths, and
// the boxes' lectures and night sleep.
bool HandMade(const TPlanEntry &e, const TStudent &s) {
  if (e.Action < 1 || e.Action > Act::Count || e.Day > 6 || e.Hour > 23 || e.Hours == 0)
    return false;
  const TAction *a = s.Actions[e.Action].get();
  if (!a)
    return false;
  if (e.Action == Lectures)
    return e.Day != 0 && e.Hour == LecturesHour && e.Hours == a->DefHours;
  if (e.Action == Sleep && e.Hour == NightHour)
    return e.Hours == a->DefHours;
  return a->MayStartAt(e.Hour) && e.Hours >= a->MinHours && e.Hours <= a->MaxHours;
}

// A plan in the making: its entries and the hours they take.
struct TDraft {
  std::vector<TPlanEntry> Entries;
  THours Taken;

  bool Fits(const TPlanEntry &e, const THours &without = {}) const {
    return ((Taken & ~without) & HoursOf(e)).none();
  }
  void Add(const TPlanEntry &e) {
    Entries.push_back(e);
    Taken |= HoursOf(e);
  }
  void Remove(std::size_t i) {
    Taken &= ~HoursOf(Entries[i]);
    Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Finds the entry that starts at this hour of this day.
  std::size_t Find(int day, int hour) const {
    for (std::size_t i = 0; i < Entries.size(); ++i)
      if (Entries[i].Day == day && Entries[i].Hour == hour)
        return i;
    return Entries.size();
  }
};

// The changes the search tries, each as a player would make it in the plan window.
class TMutator {
public:
  TMutator(const TStudent &s, std::uint64_t seed) : S(s), Random(seed) {}

  void Mutate(TDraft &d) {
    const int changes = 1 + Below(3);
    for (int i = 0; i < changes; ++i)
      for (int tries = 0; tries < 20 && !Once(d); ++tries) {
      }
  }

private:
  const TStudent &S;
  TRandom Random;

  int Below(int n) { return static_cast<int>(Random.Below(static_cast<std::uint32_t>(n))); }
  const TAction &Action(int n) const { return *S.Actions[static_cast<std::size_t>(n)]; }

  // A start hour the add-entry dialog offers for action a.
  int StartHour(int a) {
    const TAction &act = Action(a);
    return act.PlanStartHour(Below(act.PlanStartCount()));
  }

  bool Once(TDraft &d) {
    switch (Below(8)) {
    case 0:
    case 1:
      return AddEntry(d, Below(2) == 0);
    case 2:
      return RemoveEntry(d, Below(2) == 0);
    case 3:
      return Resize(d);
    case 4:
      return Shift(d);
    case 5:
      return Replace(d);
    case 6:
      return ToggleBox(d, Lectures, 1 + Below(6), LecturesHour);
    default:
      return ToggleBox(d, Sleep, Below(7), NightHour);
    }
  }

  // An action of the dialog, its start hour and length, on one day or, as «На все дни
  // недели» copies it, on every day where it fits.
  bool AddEntry(TDraft &d, bool everyDay) {
    const int a = 1 + Below(Act::Chosen);
    const TAction &act = Action(a);
    const TPlanEntry e{
        static_cast<std::uint8_t>(Below(7)), static_cast<std::uint8_t>(StartHour(a)),
        static_cast<std::uint8_t>(a),
        static_cast<std::uint8_t>(act.MinHours + Below(act.MaxHours - act.MinHours + 1))};
    if (!HandMade(e, S))
      return false;
    bool placed = false;
    for (int day = 0; day < 7; ++day) {
      if (!everyDay && day != e.Day)
        continue;
      TPlanEntry on = e;
      on.Day = static_cast<std::uint8_t>(day);
      if (d.Fits(on)) {
        d.Add(on);
        placed = true;
      }
    }
    return placed;
  }

  bool RemoveEntry(TDraft &d, bool everyDay) {
    if (d.Entries.empty())
      return false;
    const TPlanEntry e =
        d.Entries[static_cast<std::size_t>(Below(static_cast<int>(d.Entries.size())))];
    for (std::size_t i = d.Entries.size(); i-- > 0;) {
      const TPlanEntry &o = d.Entries[i];
      if (o == e || (everyDay && o.Hour == e.Hour && o.Action == e.Action && o.Hours == e.Hours))
        d.Remove(i);
    }
    return true;
  }

  std::size_t Pick(const TDraft &d) {
    return static_cast<std::size_t>(Below(static_cast<int>(d.Entries.size())));
  }

  // The dialog's own entries only: the boxes place theirs at fixed hours and lengths.
  bool Movable(const TPlanEntry &e) const {
    return e.Action != Lectures && !(e.Action == Sleep && e.Hour == NightHour);
  }

  // One of the dialog's entries, picked at random and changed by `change`, put back where the
  // dialog allows it.
  template <class TChange> bool ChangeOne(TDraft &d, TChange change) {
    if (d.Entries.empty())
      return false;
    const std::size_t i = Pick(d);
    TPlanEntry e = d.Entries[i];
    if (!Movable(e))
      return false;
    change(e);
    return Put(d, i, e);
  }

  bool Resize(TDraft &d) {
    return ChangeOne(d, [this](TPlanEntry &e) {
      const int by = Below(2) == 0 ? -(1 + Below(3)) : 1 + Below(3);
      e.Hours = static_cast<std::uint8_t>(std::clamp(e.Hours + by, 1, 24));
    });
  }

  bool Shift(TDraft &d) {
    return ChangeOne(d, [this](TPlanEntry &e) {
      const int by = Below(2) == 0 ? -(1 + Below(2)) : 1 + Below(2);
      const int t = (At(e.Day, e.Hour) + by + WeekHours) % WeekHours;
      e.Day = static_cast<std::uint8_t>(t / 24);
      e.Hour = static_cast<std::uint8_t>(t % 24);
    });
  }

  // Another action in the same hours, where the dialog allows it.
  bool Replace(TDraft &d) {
    return ChangeOne(
        d, [this](TPlanEntry &e) { e.Action = static_cast<std::uint8_t>(1 + Below(Act::Chosen)); });
  }

  bool Put(TDraft &d, std::size_t i, const TPlanEntry &e) {
    if (e == d.Entries[i] || !HandMade(e, S) || !d.Fits(e, HoursOf(d.Entries[i])))
      return false;
    d.Remove(i);
    d.Add(e);
    return true;
  }

  // A tick or a clear of «Сходить на пары» or «Нормально выспаться» on one day.
  bool ToggleBox(TDraft &d, int action, int day, int hour) {
    const std::size_t i = d.Find(day, hour);
    if (i < d.Entries.size()) {
      if (d.Entries[i].Action != action)
        return false;
      d.Remove(i);
      return true;
    }
    const TPlanEntry e{static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(hour),
                       static_cast<std::uint8_t>(action), Action(action).DefHours};
    if (!d.Fits(e))
      return false;
    d.Add(e);
    return true;
  }
};

int Changes(const std::vector<TPlanEntry> &from, std::vector<TPlanEntry> to) {
  std::sort(to.begin(), to.end());
  std::vector<TPlanEntry> both;
  std::set_intersection(from.begin(), from.end(), to.begin(), to.end(), std::back_inserter(both));
  return static_cast<int>(from.size() + to.size() - 2 * both.size());
}

} // namespace

std::vector<TPlanEntry> PlanEntries(const TPlan &plan) {
  std::vector<TPlanEntry> out;
  for (int d = 0; d < 7; ++d)
    for (int h = 0; h < 24; ++h) {
      const TPlanCell c = plan[static_cast<std::size_t>(d)][static_cast<std::size_t>(h)];
      if (c.Action != 0)
        out.push_back(
            {static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(h), c.Action, c.Hours});
    }
  return out;
}

TPlan PlanOf(const std::vector<TPlanEntry> &entries) {
  TStudent s;
  for (const TPlanEntry &e : entries)
    s.PlanAction(e.Day, e.Hour, e.Action, e.Hours);
  return s.Plan;
}

std::string HandMadeFault(const TPlan &plan, const TStudent &s) {
  THours covered;
  for (const TPlanEntry &e : PlanEntries(plan)) {
    const std::string where = WeekDayName(e.Day) + " " + std::to_string(e.Hour) + ":00";
    if (!HandMade(e, s))
      return where + ": такую запись вручную не сделать";
    for (int k = 0; k < e.Hours; ++k) {
      const int t = (At(e.Day, e.Hour) + k) % WeekHours;
      const TPlanCell c = plan[static_cast<std::size_t>(t / 24)][static_cast<std::size_t>(t % 24)];
      if (k > 0 && !(c.Action == 0 && c.Hours == k))
        return where + ": запись обрезана другой";
      if (covered.test(static_cast<std::size_t>(t)))
        return where + ": записи накладываются";
      covered.set(static_cast<std::size_t>(t));
    }
  }
  for (int t = 0; t < WeekHours; ++t)
    if (!covered.test(static_cast<std::size_t>(t)) &&
        plan[static_cast<std::size_t>(t / 24)][static_cast<std::size_t>(t % 24)].Hours != 0)
      return WeekDayName(t / 24) + " " + std::to_string(t % 24) + ":00: час без начала записи";
  return {};
}

bool TPlanScore::operator<(const TPlanScore &o) const {
  if (Through != o.Through)
    return Through < o.Through;
  if (Lived != o.Lived)
    return Lived < o.Lived;
  if (Marks != o.Marks)
    return Marks < o.Marks;
  if (Margin != o.Margin)
    return Margin < o.Margin;
  if (Money != o.Money)
    return Money < o.Money;
  return Changes > o.Changes;
}

TAdviser::TAdviser(const TStudent &s, TAdviceRequest request) : Request(request) {
  Request.Runs = std::max(1, Request.Runs);
  Request.Candidates = std::max(1, Request.Candidates);
  Start.AssignGame(s);
  Own = PlanEntries(s.Plan);
  const int toSession = HoursToSession(s);
  Hours = toSession > 0 ? toSession : std::max(1, Request.Hours);
}

TPlanScore TAdviser::Score(const std::vector<TRunVerdict> &runs, const TPlan &plan) const {
  TPlanScore s;
  s.Runs = static_cast<int>(runs.size());
  std::vector<int> marks;
  std::int64_t lowest = 0, money = 0;
  for (const TRunVerdict &v : runs) {
    s.Through += v.Through;
    s.Lived += v.Lived;
    if (v.Marks > 0)
      marks.push_back(v.Marks);
    lowest += v.Lowest;
    money += v.Money;
  }
  if (!marks.empty()) {
    std::nth_element(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(marks.size() / 2),
                     marks.end());
    s.Marks = marks[marks.size() / 2];
  }
  s.Margin = static_cast<int>(lowest / std::max(1, s.Runs)) - Alarm::Threshold;
  s.Money = money / std::max(1, s.Runs);
  s.Changes = Changes(Own, PlanEntries(plan));
  return s;
}

TPlanScore TAdviser::Judge(const TPlan &plan, unsigned threads,
                           const std::atomic<bool> *cancel) const {
  TStudent s;
  s.AssignGame(Start);
  s.Plan = plan;
  std::vector<TRunVerdict> runs(static_cast<std::size_t>(Request.Runs));
  std::atomic<int> next{0};
  OnThreads(std::max(1u, threads), [&](unsigned) {
    for (int first; (first = next.fetch_add(RunsAtATime)) < Request.Runs;)
      JudgeRuns(s, Hours, Request.Seed, first, std::min(Request.Runs, first + RunsAtATime),
                &runs[static_cast<std::size_t>(first)], cancel);
  });
  return Score(runs, plan);
}

TAdvice TAdviser::Run(const std::atomic<bool> *cancel,
                      const std::function<void(const TPlan &, const TPlanScore &)> &improved) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(std::max(0.0, Request.Seconds)));
  const unsigned threads = Request.Threads ? Request.Threads : Cores();
  const auto cancelled = [cancel] { return cancel && cancel->load(); };
  FProgress = 0;

  TAdvice advice;
  advice.Plan = Start.Plan;

  // The search starts from the player's plan as far as it could be made by hand.
  TDraft current;
  for (const TPlanEntry &e : Own)
    if (HandMade(e, Start) && current.Fits(e))
      current.Add(e);
  TPlanScore currentScore;
  bool judged = false;

  const int k = Request.Candidates, chunks = (Request.Runs + RunsAtATime - 1) / RunsAtATime;
  std::vector<TDraft> drafts(static_cast<std::size_t>(k));
  std::vector<std::unique_ptr<TStudent>> students;
  for (int i = 0; i < k; ++i) {
    students.push_back(std::make_unique<TStudent>());
    students.back()->AssignGame(Start);
  }
  std::vector<std::vector<TRunVerdict>> verdicts(
      static_cast<std::size_t>(k),
      std::vector<TRunVerdict>(static_cast<std::size_t>(Request.Runs)));
  std::atomic<int> next{0};
  // Runs of each candidate that did not get through so far, and how many the current plan
  // lost: a candidate that lost more can only rank below it, so its other runs are not played.
  // Which of those it plays depends on the threads' timing, but such a candidate is never
  // taken, so the plan found does not.
  std::vector<std::atomic<int>> lost(static_cast<std::size_t>(k));
  int mayLose = Request.Runs;
  bool stop = false;
  int round = 0, stall = 0;
  std::barrier sync(static_cast<std::ptrdiff_t>(threads));

  const auto prepare = [&] {
    stop = cancelled() || round >= Request.Rounds || stall >= Request.StallRounds ||
           std::chrono::steady_clock::now() >= deadline;
    if (stop)
      return;
    for (int i = 0; i < k; ++i) {
      TDraft &d = drafts[static_cast<std::size_t>(i)];
      d = current;
      // The first round judges the player's own plan beside its changes.
      if (round > 0 || i > 0)
        TMutator(Start, RunSeed(Request.Seed ^ 0x5EA4C11ULL, round * k + i)).Mutate(d);
      students[static_cast<std::size_t>(i)]->Plan = PlanOf(d.Entries);
    }
    for (std::atomic<int> &l : lost)
      l = 0;
    mayLose = judged ? Request.Runs - currentScore.Through : Request.Runs;
    next = 0;
  };
  const auto choose = [&] {
    if (cancelled())
      return;
    int best = -1;
    TPlanScore bestScore;
    for (int i = 0; i < k; ++i) {
      const TPlanScore s =
          Score(verdicts[static_cast<std::size_t>(i)], students[static_cast<std::size_t>(i)]->Plan);
      if (best < 0 || bestScore < s) {
        best = i;
        bestScore = s;
      }
    }
    ++round;
    // Equal plans are taken too, so that the search wanders over a plateau instead of
    // standing still on it.
    if (!judged || currentScore < bestScore || !(bestScore < currentScore)) {
      const bool better = !judged || currentScore < bestScore;
      current = drafts[static_cast<std::size_t>(best)];
      currentScore = bestScore;
      judged = true;
      stall = better ? 0 : stall + 1;
      if (better && improved)
        improved(PlanOf(current.Entries), currentScore);
    } else {
      ++stall;
    }
    FProgress = std::min(1.0, static_cast<double>(round) / Request.Rounds);
  };

  OnThreads(threads, [&](unsigned worker) {
    for (;;) {
      if (worker == 0)
        prepare();
      sync.arrive_and_wait();
      if (stop)
        return;
      for (int item; (item = next.fetch_add(1)) < k * chunks;) {
        const int c = item / chunks, first = item % chunks * RunsAtATime;
        const int last = std::min(Request.Runs, first + RunsAtATime);
        TRunVerdict *out = &verdicts[static_cast<std::size_t>(c)][static_cast<std::size_t>(first)];
        std::atomic<int> &lostByIt = lost[static_cast<std::size_t>(c)];
        if (lostByIt.load() > mayLose) {
          std::fill(out, out + (last - first), TRunVerdict{});
          continue;
        }
        JudgeRuns(*students[static_cast<std::size_t>(c)], Hours, Request.Seed, first, last, out,
                  cancel);
        lostByIt += static_cast<int>(std::count_if(
            out, out + (last - first), [](const TRunVerdict &v) { return !v.Through; }));
      }
      sync.arrive_and_wait();
      if (worker == 0)
        choose();
    }
  });

  advice.Rounds = round;
  advice.Cancelled = cancelled();
  FProgress = 1;
  advice.Own = Judge(Start.Plan, threads);
  if (!judged) {
    advice.Proposal = advice.Own;
    return advice;
  }
  advice.Proposal = currentScore;
  if (currentScore.Through > 0) {
    advice.Saved = true;
    advice.Plan = PlanOf(current.Entries);
    return advice;
  }
  // Nothing carries him through: say so, and why, instead of proposing a plan that pretends.
  std::string why;
  if (std::min({Start.Happy, Start.Food, Start.Beer, Start.Hmm, Start.Health}) <= 0)
    why = "он уже умер.";
  else if (currentScore.Lived < currentScore.Runs * Hours)
    why = "при любом опробованном плане он умирает в каждом прогоне, в среднем через " +
          DurationText(currentScore.Lived / currentScore.Runs) + ".";
  else
    why = "до сессии он доживает, но знаний не хватает: его отчисляют в каждом прогоне.";
  advice.Why = "Спасти студента не удаётся: " + why;
  return advice;
}
