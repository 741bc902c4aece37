// The table of the ten best students and its 240-byte file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shortstring.h"

struct TRatingEntry {
  TShortString<20> Name;
  std::uint16_t Points = 0;
};

class TRating {
public:
  static constexpr std::size_t FileSize = 240;

  std::array<TRatingEntry, 10> Entries; // [0] is entry 1, the best
  int SelectRow = 1;                    // row the rating window selects when it opens (1..10)

  TRating() { CreateRating(); }

  void CreateRating();
  // A missing, unreadable or short file gives the default table, silently.
  void LoadRating(const std::string &fileName);
  // Throws TFileError; the table in memory is kept either way.
  void SaveRating(const std::string &fileName) const;

  // Enters a student below every entry with at least his points; returns the row (1..10) he
  // took, or 0 when he did not get in. A row taken becomes SelectRow.
  int Enter(const TShortString<20> &name, std::uint16_t points);

  static std::string Serialize(const TRating &r);
  // The first FileSize bytes; fewer give the default table.
  static TRating Parse(const std::string &bytes);
};
