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
  int passed = 0;
  for (int sem = 1; sem <= 10; ++sem)
    passed += c.S.Marks[static_cast<std::size_t>(sem)][1].Mark != 0;
  std::printf("%lld hours, %d sessions held, %d deaths\n", hours, passed, c.Deaths);
  return 0;
}
