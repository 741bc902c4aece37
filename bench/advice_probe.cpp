// The adviser as a player meets it: for a new student, a student at day 60 with low levels and
// one a week before the session, the time to the proposal on one core, on four and on all, and
// how the proposal fares over 1,000 fresh runs (not the runs it was judged by) beside the plan
// of a new game and the feeding plan of the tests. Also the forecast's peak memory.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "../tests/model/feeding_plan.h"
#include "../tests/model/new_student.h"
#include "QoClasses.h"
#include "adviser.h"
#include "forecast.h"
#include "parallel.h"

namespace {

struct TWho {
  const char *Name;
  std::function<void(TStudent &)> Craft;
};

void At(TStudent &s, std::int32_t day, std::int32_t hour) {
  s.Day = day;
  s.Hour = hour;
  s.WeekDay = WeekDayFor(day, s.Semester);
}

// Sat the session and not expelled, of 1,000 fresh runs, and the expected marks.
std::string Fresh(const TStudent &s, const TPlan &plan) {
  const TForecast f = PlanForecast(s, plan, Cores(), 1000, 0xF2E5ULL);
  const TPlanOutlook o = Outlook(f);
  char line[160];
  std::snprintf(line, sizeof line, "%4d/1000, marks %s", f.Session.Sat - f.Session.Expelled,
                o.Marks.empty() ? "-" : o.Marks.c_str());
  return line;
}

double Seconds(const std::function<void()> &f) {
  const auto a = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

long PeakKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0)
      return std::stol(line.substr(6));
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  // "memory RUNS": the peak memory of one forecast to the session on every core, alone in
  // this process.
  if (argc == 3 && std::string(argv[1]) == "memory") {
    TNewStudent fresh;
    TStudent &s = fresh.S;
    FeedingPlan(s);
    const long before = PeakKiB();
    const TForecast f = PlayForecast(s, {HoursToSession(s), std::stoi(argv[2]), 1}, Cores());
    std::printf("forecast to the session, %d runs on %u threads: peak memory +%.1f MiB\n", f.Runs,
                Cores(), static_cast<double>(PeakKiB() - before) / 1024.0);
    return 0;
  }
  const TWho who[] = {
      {"new student", [](TStudent &) {}},
      {"day 60, low levels",
       [](TStudent &s) {
         At(s, 60, 8);
         s.Happy = s.Food = s.Beer = s.Hmm = s.Health = 35;
         s.Money = 5;
         s.Knowledge = 45;
       }},
      {"a week before the session",
       [](TStudent &s) {
         At(s, 113, 0);
         s.Happy = s.Food = s.Beer = s.Hmm = s.Health = 70;
         s.Knowledge = 80;
         s.Money = 30;
       }},
  };
  const unsigned all = Cores();
  for (const TWho &w : who) {
    TNewStudent fresh;
    TStudent &s = fresh.S;
    w.Craft(s);
    std::printf("== %s\n", w.Name);
    TAdvice advice;
    for (unsigned threads : {1u, 4u, all}) {
      TAdviceRequest r;
      r.Threads = threads;
      const double t = Seconds([&] { advice = TAdviser(s, r).Run(); });
      std::printf("  proposal on %2u threads: %.2f s (%d rounds)\n", threads, t, advice.Rounds);
    }
    if (!advice.Saved)
      std::printf("  %s\n", advice.Why.c_str());
    TStudent fed;
    fed.AssignGame(s);
    FeedingPlan(fed);
    std::printf("  fresh runs alive and not expelled at the session:\n");
    std::printf("    proposal:      %s\n", Fresh(s, advice.Plan).c_str());
    std::printf("    own plan:      %s\n", Fresh(s, s.Plan).c_str());
    std::printf("    feeding plan:  %s\n", Fresh(s, fed.Plan).c_str());
  }
}
