// Plays one career and prints the hours played; run under callgrind to count instructions per
// game hour (the set-up is counted too and is small beside 28,800 hours).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "career.h"

int main() {
  char tmpl[] = "/tmp/qo-probe-XXXXXX";
  const char *dir = mkdtemp(tmpl);
  TCareer c(dir ? dir : "/tmp");
  const long long hours = c.Run();
  std::printf("%lld hours, semester %d, knowledge %d\n", hours, c.S.Semester, c.S.Knowledge);
  return 0;
}
