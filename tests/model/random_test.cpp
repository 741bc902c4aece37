// The generator behind R(n): in range and without a visible bias.
#include <gtest/gtest.h>

#include <array>

#include "random.h"

namespace {

// Draws 7000 * n values below n from a fixed seed, so each value is expected about 7000 times and
// a run is repeatable; a second test compares two seeds.
TEST(Random, BoundedDrawsAreEvenlySpread) {
  TRandom r(12345);
  for (std::uint32_t n : {2u, 3u, 5u, 10u, 70u}) {
    std::array<int, 70> counts{};
    const int draws = 7000 * static_cast<int>(n);
    for (int i = 0; i < draws; ++i) {
      const std::uint32_t v = r.Below(n);
      ASSERT_LT(v, n);
      ++counts[v];
    }
    for (std::uint32_t v = 0; v < n; ++v) {
      EXPECT_GT(counts[v], 6500) << "n " << n << " value " << v;
      EXPECT_LT(counts[v], 7500) << "n " << n << " value " << v;
    }
  }
}

// Allows up to two chance matches in 100 pairs.
TEST(Random, SeedsGiveDifferentSequences) {
  TRandom a(1), b(2);
  int same = 0;
  for (int i = 0; i < 100; ++i)
    same += a.Next() == b.Next();
  EXPECT_LT(same, 3);
}

} // namespace
