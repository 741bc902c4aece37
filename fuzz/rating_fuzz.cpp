// Any 240 bytes may lie in records.sdt: the table read from them is written back in a form that
// reads the same, and entering a student keeps the order of what was there.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rating.h"

namespace {

// Aborting makes the fuzzer count a broken rule as a crash and keep the input.
[[noreturn]] void Fail(const char *what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

bool SameEntry(const TRatingEntry &a, const TRatingEntry &b) {
  return a.Name == b.Name && a.Points == b.Points;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  const TRating parsed = TRating::Parse(bytes);
  const std::string written = TRating::Serialize(parsed);
  if (written.size() != TRating::FileSize)
    Fail("the table is not 240 bytes");
  if (size < TRating::FileSize && written != TRating::Serialize(TRating()))
    Fail("a short file did not give the default table");
  // The comparison is with the written form, not the input, since parsing may replace what it was
  // given, as it does with a short file.
  if (TRating::Serialize(TRating::Parse(written)) != written)
    Fail("a written table does not read back the same");
  for (const auto &e : parsed.Entries)
    if (e.Name.Length > 20)
      Fail("a name longer than 20 characters");

  // Whatever follows the table: the points (2 bytes) and the name of a student to enter.
  const std::string rest = size > TRating::FileSize ? bytes.substr(TRating::FileSize) : "";
  // The low byte comes first: 0x10, 0x27 give 0x2710, or 10000. Each char is made unsigned before
  // widening, or a byte from 0x80 up could spread its sign over the high bits. Fewer than two
  // bytes give 0 points.
  const auto points =
      static_cast<std::uint16_t>(rest.size() >= 2 ? static_cast<std::uint8_t>(rest[0]) |
                                                        static_cast<std::uint8_t>(rest[1]) << 8
                                                  : 0);
  const auto name = TShortString<20>::FromBytes(rest.size() > 2 ? rest.substr(2) : "");

  TRating r = parsed;
  // A known value, so that a refused student can be seen to have left SelectRow alone.
  r.SelectRow = 1;
  const int row = r.Enter(name, points);
  if (row < 0 || row > 10)
    Fail("a row outside the table");
  // Row 0 means the student did not get in. That is right only if no entry has fewer points; a tie
  // with the last one keeps him out.
  if (row == 0) {
    if (r.SelectRow != 1 || TRating::Serialize(r) != written)
      Fail("a student who did not get in changed the table");
    for (const auto &e : parsed.Entries)
      if (e.Points < points)
        Fail("a student was kept out above a lower entry");
    return 0;
  }
  const auto k = static_cast<std::size_t>(row - 1);
  if (r.SelectRow != row || !(r.Entries[k].Name == name) || r.Entries[k].Points != points)
    Fail("the entered student is not where Enter said");
  // For row 3, k is 2: entries 0 and 1 stay, the old 2 to 8 must now be at 3 to 9, and the old 9
  // has dropped out.
  for (std::size_t i = 0; i < 10; ++i) {
    if (i < k && (parsed.Entries[i].Points < points || !SameEntry(r.Entries[i], parsed.Entries[i])))
      Fail("an entry above the new one moved or was passed over");
    if (i > k && !SameEntry(r.Entries[i], parsed.Entries[i - 1]))
      Fail("the entries below did not move down by one");
  }
  // With equal points the earlier entry stays above, so the one displaced must have strictly
  // fewer.
  if (parsed.Entries[k].Points >= points)
    Fail("the student pushed down an entry with at least his points");
  return 0;
}
