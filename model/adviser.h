// The adviser: a weekly plan that carries the student through the session, found by trying
// plans the player could have made by hand and judging each by the game's own forecast, every
// plan on the same runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "forecast.h"
#include "student.h"

// One entry of a weekly plan: action Action for Hours hours from Hour of plan day Day
// (0 = Sunday).
struct TPlanEntry {
  std::uint8_t Day = 0, Hour = 0, Action = 0, Hours = 0;
  friend auto operator<=>(const TPlanEntry &, const TPlanEntry &) = default;
};

// The entries of a plan by their start cells, in the order of the week from Sunday 0:00.
std::vector<TPlanEntry> PlanEntries(const TPlan &plan);
// The plan of these entries, placed one after another as the plan window places them.
TPlan PlanOf(const std::vector<TPlanEntry> &entries);
// Whether the player could have made this plan by hand: every entry an action of the add-entry
// dialog in its start window and lengths, or lectures at 8:00 (Monday to Saturday) and sleep
// at 23:00 as the plan window's boxes place them; no entry cut off by another. Empty when he
// could, else what is wrong with it, in Russian.
std::string HandMadeFault(const TPlan &plan, const TStudent &s);

// How a plan fares, in the order plans are ranked by.
struct TPlanScore {
  int Through = 0;        // runs that sat the session and were not expelled (or lived on)
  int Lived = 0;          // hours lived, summed over the runs: the longer life of equal shares
  int Marks = 0;          // the sum of the five expected marks (the runs' middle marks)
  int Margin = 0;         // the runs' lowest level above the alarm line of 30, on average
  std::int64_t Money = 0; // money less debt at the end, on average
  int Changes = 0;        // entries added to or taken from the player's own plan
  int Runs = 0;
  bool operator<(const TPlanScore &o) const; // worse than o
};

struct TAdviceRequest {
  std::uint64_t Seed = 1;
  int Runs = 96;             // the runs every plan is judged by
  int Rounds = 200;          // rounds of candidates at the most
  int Candidates = 16;       // tried every round
  int StallRounds = 100;     // rounds without a better plan after which the search ends
  double Seconds = 30;       // and a limit in time (the same seed may then end elsewhere)
  unsigned Threads = 0;      // 0: every core
  int Hours = 4 * WeekHours; // the horizon when no session lies ahead
};

struct TAdvice {
  bool Saved = false; // the proposal carries him through in some runs
  bool Cancelled = false;
  std::string Why; // "Спасти студента не удаётся: …" when he cannot be saved
  TPlan Plan{};    // the proposal (his own plan when he cannot be saved)
  TPlanScore Own, Proposal;
  int Rounds = 0; // played
};

class TAdviser {
public:
  // The start is a copy taken here; the real student may go on living meanwhile.
  TAdviser(const TStudent &s, TAdviceRequest request = {});

  // Searches on the calling thread and the request's others; returns the best plan found.
  // `improved` is called on the search's thread whenever a better plan turns up.
  TAdvice Run(const std::atomic<bool> *cancel = nullptr,
              const std::function<void(const TPlan &, const TPlanScore &)> &improved = {});

  // 0..1, safe to read from any thread while Run goes on.
  double Progress() const { return FProgress.load(std::memory_order_relaxed); }

  // The score of a plan for this student, judged as the search judges.
  TPlanScore Judge(const TPlan &plan, unsigned threads = 1,
                   const std::atomic<bool> *cancel = nullptr) const;

private:
  TAdviceRequest Request;
  TStudent Start;
  std::vector<TPlanEntry> Own;
  int Hours = 0;
  std::atomic<double> FProgress{0};

  TPlanScore Score(const std::vector<TRunVerdict> &runs, const TPlan &plan) const;
};
