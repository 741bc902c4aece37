// The game's one pseudo-random generator: PCG32 with an unbiased bounded draw. Small and fast,
// since every game hour draws a handful of numbers.
#pragma once

#include <cstdint>

class TRandom {
public:
  explicit TRandom(std::uint64_t seed) {
    Next();
    State += seed;
    Next();
  }

  std::uint32_t Next() {
    const std::uint64_t old = State;
    State = old * 6364136223846793005ULL + Increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
  }

  // Uniform 0..n-1 for n >= 1 (Lemire's multiply-and-reject).
  std::uint32_t Below(std::uint32_t n) {
    std::uint64_t m = std::uint64_t{Next()} * n;
    auto low = static_cast<std::uint32_t>(m);
    if (low < n) {
      const std::uint32_t threshold = (0u - n) % n;
      while (low < threshold) {
        m = std::uint64_t{Next()} * n;
        low = static_cast<std::uint32_t>(m);
      }
    }
    return static_cast<std::uint32_t>(m >> 32);
  }

private:
  std::uint64_t State = 0;
  static constexpr std::uint64_t Increment = 1442695040888963407ULL;
};
