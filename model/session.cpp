// Placeholder bodies.
#include "session.h"

const TSubjectGroup &SubjectGroup(int) {
  static const TSubjectGroup g{0, nullptr};
  return g;
}
int MakeMarks(TStudent &) { return 0; }
TDayLabels TDayKeeper::ChangeDay(TStudent &) { return {}; }
void TDayKeeper::HoldSession(TStudent &) {}
