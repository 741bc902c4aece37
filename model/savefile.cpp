// The save file: one 3040-byte record, little-endian, written and read byte by byte so that the
// layout never depends on how the compiler lays out a struct.
#include <cstdint>
#include <string>
#include <string_view>

#include "atomic_file.h"
#include "numerals.h"
#include "student.h"

namespace {

constexpr std::size_t kRecordSize = 3040;

constexpr std::size_t kName = 64;
constexpr std::size_t kUniver = 85;
constexpr std::size_t kPlan = 92;
constexpr std::size_t kMarks = 428;
constexpr std::size_t kHourSeconds = 3032;
constexpr std::size_t kSound = 3036;
constexpr std::size_t kAutoSave = 3037;
constexpr std::size_t kNoTip = 3038;

constexpr std::size_t kMarkRowSize = 52;

// The sixteen numbers at the head of the record, four bytes each, in file order, with the setter
// a load gives each back through. The hour's seconds have no setter; the day has one but is
// applied last (see LoadFromFile).
struct THeadField {
  std::int32_t TStudent::*Field;
  void (TStudent::*Set)(std::int32_t);
};
constexpr THeadField kHead[] = {
    {&TStudent::Happy, &TStudent::SetHappy},
    {&TStudent::Food, &TStudent::SetFood},
    {&TStudent::Health, &TStudent::SetHealth},
    {&TStudent::Beer, &TStudent::SetBeer},
    {&TStudent::Hmm, &TStudent::SetHmm},
    {&TStudent::Knowledge, &TStudent::SetKnowledge},
    {&TStudent::Hour, &TStudent::SetHour},
    {&TStudent::Day, &TStudent::SetDay},
    {&TStudent::HourSeconds, nullptr},
    {&TStudent::Course, &TStudent::SetCourse},
    {&TStudent::Semester, &TStudent::SetSemester},
    {&TStudent::Money, &TStudent::SetMoney},
    {&TStudent::Dolg, &TStudent::SetDolg},
    {&TStudent::Lections, &TStudent::SetLections},
    {&TStudent::Was, &TStudent::SetWas},
    {&TStudent::LectSleep, &TStudent::SetLectSleep},
};
constexpr std::size_t kHeadSize = 4 * std::size(kHead);
static_assert(kHeadSize == kName);
constexpr std::size_t HeadAt(std::int32_t TStudent::*field) {
  for (std::size_t i = 0; i < std::size(kHead); ++i)
    if (kHead[i].Field == field)
      return 4 * i;
  return kRecordSize;
}
constexpr std::size_t kDay = HeadAt(&TStudent::Day);
static_assert(kDay == 28);

void Put32(std::string &rec, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (std::size_t i = 0; i < 4; ++i)
    rec[at + i] = static_cast<char>((u >> (8 * i)) & 0xFFu);
}

std::int32_t Get32(std::string_view rec, std::size_t at) {
  std::uint32_t u = 0;
  for (std::size_t i = 0; i < 4; ++i)
    u |= std::uint32_t{static_cast<std::uint8_t>(rec[at + i])} << (8 * i);
  return static_cast<std::int32_t>(u);
}

std::uint8_t Get8(std::string_view rec, std::size_t at) {
  return static_cast<std::uint8_t>(rec[at]);
}

// Characters beyond the length are written as 0.
template <std::size_t N>
void PutString(std::string &rec, std::size_t at, const TShortString<N> &s) {
  const std::string_view b = s.Bytes();
  rec[at] = static_cast<char>(b.size());
  rec.replace(at + 1, b.size(), b);
}

// A length byte above N (a damaged file) reads as N, never past the string's own bytes.
template <std::size_t N> TShortString<N> GetString(std::string_view rec, std::size_t at) {
  return TShortString<N>::FromBytes(rec.substr(at + 1, std::min<std::size_t>(Get8(rec, at), N)));
}

std::size_t PlanAt(std::size_t day, std::size_t hour) { return kPlan + 48 * day + 2 * hour; }
std::size_t MarkAt(std::size_t sem, std::size_t row) {
  return kMarks + 260 * (sem - 1) + kMarkRowSize * (row - 1);
}

[[noreturn]] void Damaged(const std::string &fileName, const std::string &why) {
  throw TFileError("Файл «" + fileName + "» повреждён или не является сохранением Квилло: " + why);
}

} // namespace

void TStudent::SaveToFile(const std::string &fileName) const {
  std::string rec(kRecordSize, '\0');
  for (std::size_t i = 0; i < std::size(kHead); ++i)
    Put32(rec, 4 * i, this->*kHead[i].Field);
  PutString(rec, kName, Name);
  PutString(rec, kUniver, Univer);
  for (std::size_t d = 0; d < 7; ++d)
    for (std::size_t h = 0; h < 24; ++h) {
      rec[PlanAt(d, h)] = static_cast<char>(Plan[d][h].Action);
      rec[PlanAt(d, h) + 1] = static_cast<char>(Plan[d][h].Hours);
    }
  for (std::size_t sem = 1; sem <= 10; ++sem)
    for (std::size_t row = 1; row <= 5; ++row) {
      const TMarkRow &m = Marks[sem][row];
      PutString(rec, MarkAt(sem, row), m.Subject);
      rec[MarkAt(sem, row) + kMarkRowSize - 1] = static_cast<char>(m.Mark);
    }
  Put32(rec, kHourSeconds, HourSeconds);
  rec[kSound] = static_cast<char>(Sound);
  rec[kAutoSave] = static_cast<char>(AutoSave);
  rec[kNoTip] = static_cast<char>(NoTip);

  WriteFileAtomic(fileName, rec);
}

void TStudent::LoadFromFile(const std::string &fileName) {
  const std::string rec = ReadFileStart(fileName, kRecordSize);
  if (rec.size() < kRecordSize)
    Damaged(fileName,
            "в нём " + CountText(static_cast<std::int64_t>(rec.size()), "байт", "байта", "байт") +
                " из " + std::to_string(kRecordSize));

  // Everything is read and checked before the first setter runs, so a refused file leaves the
  // student as he was.
  TPlan plan{};
  for (std::size_t d = 0; d < 7; ++d)
    for (std::size_t h = 0; h < 24; ++h) {
      TPlanCell &c = plan[d][h];
      c.Action = Get8(rec, PlanAt(d, h));
      c.Hours = Get8(rec, PlanAt(d, h) + 1);
      if (c.Action > Act::Count)
        Damaged(fileName, "в недельном плане записано действие " + std::to_string(c.Action) +
                              ", а их всего " + std::to_string(Act::Count));
      if (c.Action != 0 && c.Hours == 0)
        Damaged(fileName, "в недельном плане записано действие " + std::to_string(c.Action) +
                              " длиной 0 часов");
    }
  TMarks marks = Marks;
  for (std::size_t sem = 1; sem <= 10; ++sem)
    for (std::size_t row = 1; row <= 5; ++row) {
      marks[sem][row].Subject = GetString<50>(rec, MarkAt(sem, row));
      marks[sem][row].Mark = Get8(rec, MarkAt(sem, row) + kMarkRowSize - 1);
    }
  const TShortString<20> name = GetString<20>(rec, kName);
  const TShortString<6> univer = GetString<6>(rec, kUniver);

  // The day change comes last, so that its handler (automatic save, exam session, calendar)
  // sees the whole loaded student rather than a mixture with the previous game.
  for (std::size_t i = 0; i < std::size(kHead); ++i) {
    const THeadField &f = kHead[i];
    if (f.Field == &TStudent::Day)
      continue;
    if (f.Set)
      (this->*f.Set)(Get32(rec, 4 * i));
    else
      this->*f.Field = Get32(rec, 4 * i);
  }
  Name = name;
  Univer = univer;
  Plan = plan;
  HourSeconds = Get32(rec, kHourSeconds);
  AutoSave = Get8(rec, kAutoSave);
  Sound = Get8(rec, kSound);
  NoTip = Get8(rec, kNoTip);
  Marks = marks;

  // The clock starts before the day is applied: a save made on day 120 holds its session inside
  // this call, and the session alone then decides whether the clock runs (an expelled student's
  // game stays over).
  Over = false;
  if (Hooks.StartClock)
    Hooks.StartClock();
  SetDay(Get32(rec, kDay));
}
