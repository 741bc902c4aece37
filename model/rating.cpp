// The rating file: ten entries of 24 bytes (length byte, 20 name bytes, reserved byte, points
// as unsigned 16-bit little-endian), best first.
#include "rating.h"

#include "atomic_file.h"

namespace {

constexpr std::size_t kEntrySize = 24;
constexpr std::size_t kPoints = 22;

// Falls from best to last, the order Enter relies on to find a place.
constexpr std::uint16_t kDefaultPoints[10] = {1500, 1400, 1200, 1000, 900, 800, 700, 600, 500, 250};

} // namespace

void TRating::CreateRating() {
  const auto name = TShortString<20>::FromUtf8("Абитуриент");
  for (std::size_t k = 0; k < Entries.size(); ++k)
    Entries[k] = {name, kDefaultPoints[k]};
}

void TRating::LoadRating(const std::string &fileName) {
  std::string bytes;
  try {
    bytes = ReadFileStart(fileName, FileSize);
  } catch (const TFileError &) {
    CreateRating();
    return;
  }
  // Either way only Entries is replaced, so SelectRow survives a load.
  if (bytes.size() < FileSize)
    CreateRating();
  else
    Entries = Parse(bytes).Entries;
}

void TRating::SaveRating(const std::string &fileName) const {
  WriteFileAtomic(fileName, Serialize(*this));
}

int TRating::Enter(const TShortString<20> &name, std::uint16_t points) {
  std::size_t k = 0;
  // Equal points rank below the entry already there: against the default table 900 stops at k = 5
  // and takes row 6, while 250 passes all ten and gets 0.
  while (k < Entries.size() && Entries[k].Points >= points)
    ++k;
  if (k == Entries.size())
    return 0;
  // Copies from the bottom up, so no entry is overwritten before it has moved; the last one drops
  // out.
  for (std::size_t i = Entries.size() - 1; i > k; --i)
    Entries[i] = Entries[i - 1];
  Entries[k] = {TShortString<20>::FromBytes(name.Bytes()), points};
  SelectRow = static_cast<int>(k + 1);
  return SelectRow;
}

std::string TRating::Serialize(const TRating &r) {
  // The zero fill also supplies the reserved byte and the unused tail of a short name.
  std::string bytes(FileSize, '\0');
  for (std::size_t k = 0; k < r.Entries.size(); ++k) {
    const std::size_t at = kEntrySize * k;
    const std::string_view name = r.Entries[k].Name.Bytes();
    bytes[at] = static_cast<char>(name.size());
    bytes.replace(at + 1, name.size(), name);
    // Low byte first: 1500 is 0x05DC, stored as DC, then 05.
    bytes[at + kPoints] = static_cast<char>(r.Entries[k].Points & 0xFFu);
    bytes[at + kPoints + 1] = static_cast<char>(r.Entries[k].Points >> 8);
  }
  return bytes;
}

TRating TRating::Parse(const std::string &bytes) {
  TRating r;
  if (bytes.size() < FileSize)
    return r;
  const std::string_view view(bytes);
  for (std::size_t k = 0; k < r.Entries.size(); ++k) {
    const std::size_t at = kEntrySize * k;
    // A length above 20 is a damaged file: the name is cut to its own 20 bytes.
    const std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(view[at]), 20);
    r.Entries[k].Name = TShortString<20>::FromBytes(view.substr(at + 1, length));
    // Each byte is made unsigned before the two are joined: where char is signed, 0xDC would
    // otherwise widen to a negative number and spoil the high byte.
    r.Entries[k].Points =
        static_cast<std::uint16_t>(static_cast<std::uint8_t>(view[at + kPoints]) |
                                   static_cast<std::uint8_t>(view[at + kPoints + 1]) << 8);
  }
  return r;
}
