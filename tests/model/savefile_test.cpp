// The save file: the record byte for byte, the order in which a load reaches the student, and
// files that must be refused without touching him.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model_fixture.h"

namespace {

namespace fs = std::filesystem;

// The record laid out by hand from the offsets, independent of the code under test.
struct TRecord {
  // Starts as 3040 zero bytes, the full record size, so an offset that a test never sets is
  // expected to be zero in the file.
  std::string B = std::string(3040, '\0');

  // Stores the value low byte first. Going through uint32_t keeps the shifts free of sign
  // extension: -70 is 0xFFFFFFBA and lands as BA FF FF FF.
  TRecord &I32(std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    B[at] = static_cast<char>(u & 0xFF);
    B[at + 1] = static_cast<char>((u >> 8) & 0xFF);
    B[at + 2] = static_cast<char>((u >> 16) & 0xFF);
    B[at + 3] = static_cast<char>(u >> 24);
    return *this;
  }
  TRecord &Byte(std::size_t at, std::uint8_t v) {
    B[at] = static_cast<char>(v);
    return *this;
  }
  // Length byte and characters; the rest of the field is left as it is.
  TRecord &Str(std::size_t at, std::string_view cp1251, int length = -1) {
    // A negative length means the real size of the text. A test may pass a larger number to write
    // a length byte that disagrees with the characters behind it.
    B[at] = static_cast<char>(length < 0 ? static_cast<int>(cp1251.size()) : length);
    // Replaces as many bytes as it writes, so the record keeps its size and later offsets stay
    // where they are.
    B.replace(at + 1, cp1251.size(), cp1251);
    return *this;
  }
  // The plan is 7 days of 24 two-byte cells from offset 92, 336 bytes up to 427. Day and hour
  // count from 0: day 2, hour 10 is 92 + 96 + 20 = 208.
  TRecord &Cell(std::size_t day, std::size_t hour, std::uint8_t action, std::uint8_t hours) {
    return Byte(92 + 48 * day + 2 * hour, action).Byte(92 + 48 * day + 2 * hour + 1, hours);
  }
  // Semester and row count from 1. A row takes 52 bytes and a semester five rows, 260 bytes, so
  // semester 3, row 2 starts at 428 + 520 + 52 = 1000, and the tenth semester ends just before
  // offset 3028.
  static std::size_t Row(std::size_t sem, std::size_t row) {
    return 428 + 260 * (sem - 1) + 52 * (row - 1);
  }
  // The subject fills a length byte and up to 50 characters, which leaves the last byte of the
  // row, at +51, for the mark.
  TRecord &Mark(std::size_t sem, std::size_t row, std::string_view subject, std::uint8_t mark) {
    return Str(Row(sem, row), subject).Byte(Row(sem, row) + 51, mark);
  }
};

// "Вася", "БГУИР", "Физика", "Химия" in Windows-1251.
const std::string kVasya = "\xC2\xE0\xF1\xFF";
const std::string kBguir = "\xC1\xC3\xD3\xC8\xD0";
const std::string kPhysics = "\xD4\xE8\xE7\xE8\xEA\xE0";
const std::string kChemistry = "\xD5\xE8\xEC\xE8\xFF";

// The clean record of one student in the middle of his third year.
TRecord CleanFixture() {
  TRecord r;
  // Nearly all numbers differ from each other, so two fields read from swapped offsets show up in
  // the comparison.
  r.I32(0, 55).I32(4, 44).I32(8, 77).I32(12, 33).I32(16, 22).I32(20, 1234);
  // Offset 32 holds the first copy of HourSeconds and offset 3032 the second. Both are 7 here,
  // which is also what a save has to write.
  r.I32(24, 13).I32(28, 57).I32(32, 7).I32(36, 3).I32(40, 6).I32(44, 321);
  r.I32(48, -70).I32(52, 40).I32(56, 31).I32(60, 9);
  r.Str(64, kVasya).Str(85, kBguir);
  // An action of 3 hours: the start cell holds the action and its length, the cells after it hold
  // action 0 and the number of hours since the start.
  r.Cell(2, 10, 12, 3).Cell(2, 11, 0, 1).Cell(2, 12, 0, 2);
  // Eight hours from 23:00 on day 6 run past the end of the week, so the loop below puts the other
  // seven cells, numbered 1 to 7, into hours 0 to 6 of day 0.
  r.Cell(6, 23, 9, 8);
  for (std::uint8_t h = 0; h < 7; ++h)
    r.Cell(0, h, 0, static_cast<std::uint8_t>(h + 1));
  // Takes in the first and the last row of the table, which catches an index off by one, and a
  // mark with an empty subject, which must be kept all the same.
  r.Mark(3, 2, kPhysics, 4).Mark(10, 5, kChemistry, 2).Mark(1, 1, "", 5);
  r.I32(3032, 7).Byte(3036, 0).Byte(3037, 0).Byte(3038, 1);
  return r;
}

// The same student as another program might leave the file: junk in every byte the game
// ignores, and a different first HourSeconds.
TRecord DirtyFixture() {
  TRecord r = CleanFixture();
  // With 5 in the first copy of HourSeconds and 7 still in the second, a load shows which of the
  // two it believes. Offsets 3028 to 3031 and the last byte, 3039, belong to no field.
  r.I32(32, 5).I32(3028, -1).Byte(3039, 0xAB);
  // The name has 4 letters in a field of 20, so the junk starts right behind the last counted
  // character. A reader that goes by the length byte does not see it.
  r.B.replace(64 + 1 + 4, 3, "xyz");                   // after the name
  r.B.replace(85 + 1 + 5, 1, "q");                     // after the university
  r.B.replace(TRecord::Row(3, 2) + 1 + 6, 5, "junk!"); // after a subject
  return r;
}

// What a test wants to see unchanged after a refused load.
struct TSnapshot {
  std::int32_t Values[17];
  std::string Name, Univer;
  TPlan Plan;
  std::vector<std::pair<std::string, int>> Marks;
  int Options[4];
  std::uint8_t ActionLeft;

  // Strings are taken as the bytes their length covers, so leftovers behind the end do not count
  // as a difference. State, ActionLeft and WeekDay are copied too, although the record does not
  // hold them, because a refused load must leave them alone as well.
  explicit TSnapshot(const TStudent &s)
      : Values{s.Happy,    s.Food, s.Health,    s.Beer,     s.Hmm,        s.Knowledge,
               s.Hour,     s.Day,  s.Course,    s.Semester, s.Money,      s.Dolg,
               s.Lections, s.Was,  s.LectSleep, s.State,    s.HourSeconds},
        Name(s.Name.Bytes()), Univer(s.Univer.Bytes()),
        Plan(s.Plan), Options{s.Sound, s.AutoSave, s.NoTip, s.WeekDay}, ActionLeft(s.ActionLeft) {
    // Index 0 of both dimensions is skipped, as semesters and rows count from 1. The 50 rows go
    // into one flat list that compares in a single step.
    for (std::size_t sem = 1; sem <= 10; ++sem)
      for (std::size_t row = 1; row <= 5; ++row)
        Marks.emplace_back(s.Marks[sem][row].Subject.Bytes(), s.Marks[sem][row].Mark);
  }
  friend bool operator==(const TSnapshot &a, const TSnapshot &b) {
    return std::equal(std::begin(a.Values), std::end(a.Values), std::begin(b.Values)) &&
           a.Name == b.Name && a.Univer == b.Univer && a.Plan == b.Plan && a.Marks == b.Marks &&
           std::equal(std::begin(a.Options), std::end(a.Options), std::begin(b.Options)) &&
           a.ActionLeft == b.ActionLeft;
  }
};

// The first offset at which two records differ, for readable failures.
std::string FirstDifference(const std::string &a, const std::string &b) {
  // Unequal sizes are reported first, so the loop can index both strings by the length of one.
  if (a.size() != b.size())
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  // The second argument is the expected record: the text reads "found instead of wanted". The cast
  // to unsigned char prints bytes above 127 as 128 to 255 and not as negative numbers.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i])
      return "offset " + std::to_string(i) + ": " +
             std::to_string(static_cast<unsigned char>(a[i])) + " instead of " +
             std::to_string(static_cast<unsigned char>(b[i]));
  return "none";
}

struct SaveFileTest : StudentTest {
  TTempDir Dir;
  TEventLog Events;
  // Refers into Events, so it has to stay declared after it: members are initialised in the order
  // of their declaration.
  std::vector<std::string> &Fired = Events.Fired;

  // Kept apart from the set-up so that a test can first bring the student into shape with setters
  // and record only the events that come later.
  void Listen() { Events.Attach(S); }
  // Returns the path, so that a call can stand directly inside LoadFromFile.
  std::string Put(const std::string &name, const std::string &bytes) {
    const std::string path = Dir / name;
    WriteAll(path, bytes);
    return path;
  }
};

TEST_F(SaveFileTest, LoadsEveryFieldFromItsOffset) {
  // The file has another name and an empty row 4/4, so these values must be gone after the load.
  // State and ActionLeft are not in the file and must survive it.
  S.Name = TShortString<20>::FromUtf8("Петя");
  S.Marks[4][4].Subject = TShortString<50>::FromUtf8("История");
  S.Marks[4][4].Mark = 3;
  S.SetState(12);
  S.ActionLeft = 2;
  // Drops what the preparation logged. The check at the end then sees the calls of the load alone.
  Rec.Log.clear();
  S.LoadFromFile(Put("a.qo", DirtyFixture().B));

  const std::int32_t want[] = {55, 44, 77, 33, 22, 1234, 13, 57, 3, 6, 321, -70, 40, 31, 9};
  const std::int32_t got[] = {S.Happy,     S.Food, S.Health,   S.Beer,   S.Hmm,
                              S.Knowledge, S.Hour, S.Day,      S.Course, S.Semester,
                              S.Money,     S.Dolg, S.Lections, S.Was,    S.LectSleep};
  for (std::size_t i = 0; i < std::size(want); ++i)
    EXPECT_EQ(got[i], want[i]) << "field " << i;
  EXPECT_EQ(S.HourSeconds, 7) << "the second copy counts";
  EXPECT_EQ(S.Name.Utf8(), "Вася");
  EXPECT_EQ(S.Univer.Utf8(), "БГУИР");
  EXPECT_EQ(S.Sound, 0);
  EXPECT_EQ(S.AutoSave, 0);
  EXPECT_EQ(S.NoTip, 1);

  for (std::size_t d = 0; d < 7; ++d)
    for (std::size_t h = 0; h < 24; ++h) {
      // Starts as {0, 0}, so cells the fixture left alone are checked for being empty too. For day
      // 2, hour 12 the sum h - 10 gives {0, 2}, the second hour after the start.
      TPlanCell want_cell{};
      if (d == 2 && h >= 10 && h <= 12)
        want_cell = h == 10 ? TPlanCell{12, 3} : TPlanCell{0, static_cast<std::uint8_t>(h - 10)};
      else if (d == 6 && h == 23)
        want_cell = {9, 8};
      else if (d == 0 && h < 7)
        want_cell = {0, static_cast<std::uint8_t>(h + 1)};
      EXPECT_EQ(S.Plan[d][h], want_cell) << "day " << d << " hour " << h;
    }

  for (std::size_t sem = 1; sem <= 10; ++sem)
    for (std::size_t row = 1; row <= 5; ++row) {
      const TMarkRow &m = S.Marks[sem][row];
      std::pair<std::string, int> want_row{"", 0};
      if (sem == 3 && row == 2)
        want_row = {kPhysics, 4};
      else if (sem == 10 && row == 5)
        want_row = {kChemistry, 2};
      else if (sem == 1 && row == 1)
        want_row = {"", 5};
      EXPECT_EQ(m.Subject.Bytes(), want_row.first) << sem << "/" << row;
      EXPECT_EQ(m.Mark, want_row.second) << sem << "/" << row;
    }

  EXPECT_EQ(S.State, 12) << "the running action goes on";
  EXPECT_EQ(S.ActionLeft, 2);
  EXPECT_EQ(Rec.Log, std::vector<std::string>{"start"}) << "the clock starts after a load";
}

// Loads the record with junk and expects the clean one back. The save must therefore write 7 to
// both copies of HourSeconds and zeros behind each string and in the unused bytes, not carry over
// what was loaded.
TEST_F(SaveFileTest, SavesEveryFieldAtItsOffset) {
  S.LoadFromFile(Put("a.qo", DirtyFixture().B));
  // Attached after the load, whose own events would otherwise fill the list.
  Listen();
  Rec.Log.clear();
  const std::string out = Dir / "b.qo";
  S.SaveToFile(out);
  const std::string want = CleanFixture().B;
  EXPECT_EQ(ReadAll(out), want) << FirstDifference(ReadAll(out), want);
  EXPECT_TRUE(Fired.empty()) << "saving fires no event";
  EXPECT_TRUE(Rec.Log.empty());
}

TEST_F(SaveFileTest, SavesNewGameWithZeroPaddingAndBothHourSeconds) {
  // Twenty Cyrillic letters are 40 bytes in UTF-8 but 20 in Windows-1251, so the name fills its
  // field to the last byte and only if the capacity is counted after the conversion.
  S.Name = TShortString<20>::FromUtf8("Абвгдежзийклмнопрсту"); // exactly 20
  S.Univer = TShortString<6>::FromUtf8("КИТЕП");
  S.Marks[2][3].Subject = TShortString<50>::FromUtf8("Химия");
  S.Marks[2][3].Mark = 5;
  S.Hour = 23;
  S.Day = 119;
  S.SetDolg(-1);
  // 70000 does not fit in 16 bits. It is 0x11170, stored as 70 11 01 00, so a save that kept only
  // two bytes would fail here.
  S.SetKnowledge(70000);
  S.NoTip = 1;
  S.SaveToFile(Dir / "n.qo");

  // Built from zeros, so it also demands zeros in the fields not named below, such as Lections,
  // Was and LectSleep.
  TRecord want;
  want.I32(0, 90).I32(4, 90).I32(8, 90).I32(12, 80).I32(16, 60).I32(20, 70000);
  want.I32(24, 23).I32(28, 119).I32(32, 3).I32(36, 1).I32(40, 1).I32(44, 50).I32(48, -1);
  want.Str(64, "\xC0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3");
  want.Str(85, "\xCA\xC8\xD2\xC5\xCF");
  // The plan of a new game: on every day but day 0 action 23 takes 7 hours from 8:00, and each
  // night action 9 takes 8 hours from 23:00. The night of day 6 goes on in day 0, hence the
  // remainder by 7.
  for (std::uint8_t d = 0; d < 7; ++d) {
    if (d != 0) {
      want.Cell(d, 8, 23, 7);
      for (std::uint8_t k = 1; k < 7; ++k)
        want.Cell(d, 8u + k, 0, k);
    }
    want.Cell(d, 23, 9, 8);
    for (std::uint8_t k = 1; k < 8; ++k)
      want.Cell((d + 1u) % 7u, k - 1u, 0, k);
  }
  want.Mark(2, 3, kChemistry, 5);
  want.I32(3032, 3).Byte(3036, 1).Byte(3037, 1).Byte(3038, 1);
  const std::string got = ReadAll(Dir / "n.qo");
  EXPECT_EQ(got, want.B) << FirstDifference(got, want.B);
}

TEST_F(SaveFileTest, RoundTripKeepsTheStudent) {
  S.Name = TShortString<20>::FromUtf8("Вася Пупкин");
  S.Univer = TShortString<6>::FromUtf8("БГУ");
  S.Marks[7][1].Subject = TShortString<50>::FromUtf8("Теория вероятностей и матстатистика");
  S.Marks[7][1].Mark = 3;
  S.PlanAction(3, 20, 13, 5);
  S.SetHappy(12);
  S.SetMoney(1000000);
  S.SetLections(25);
  S.SetWas(20);
  S.SetLectSleep(4);
  // A negative value checks that the sign survives the trip through four bytes.
  S.HourSeconds = -2;
  S.Sound = 0;
  S.Hour = 17;
  S.Day = 33;
  const std::string file = Dir / "r.qo";
  S.SaveToFile(file);
  S.SaveToFile(file); // over an existing file
  // Taken from the student after both saves. A save that altered him would pass here, but the
  // comparison below is with what he holds now.
  const TSnapshot saved(S);

  // A second student with the values of a new game, so whatever matches S in the end came out of
  // the file, apart from the three fields copied by hand.
  TStudent t;
  t.CreateActions();
  t.NewGame();
  t.LoadFromFile(file);
  t.SetState(S.State); // not stored
  t.ActionLeft = S.ActionLeft;
  t.WeekDay = S.WeekDay;
  EXPECT_TRUE(TSnapshot(t) == saved);
  EXPECT_EQ(Dir.List(), std::vector<std::string>{"r.qo"}) << "no temporary file is left";
}

TEST_F(SaveFileTest, NewFileGetsTheUsualPermissions) {
  // With this mask a plain new file, 0666, becomes 0640. A file created with tighter rights and
  // moved into place would show different bits.
  const mode_t old = umask(027);
  S.SaveToFile(Dir / "p.qo");
  // The mask belongs to the whole process, so it is put back before the ASSERT below can leave the
  // test.
  umask(old);
  struct stat st {};
  ASSERT_EQ(stat((Dir / "p.qo").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Only a file that is too short is refused for its size. Here 500 bytes follow the record and none
// of them may reach a field.
TEST_F(SaveFileTest, LongerFileLoadsFromItsFirstRecord) {
  S.LoadFromFile(Put("long.qo", CleanFixture().B + std::string(500, '\x7F')));
  EXPECT_EQ(S.Happy, 55);
  EXPECT_EQ(S.HourSeconds, 7);
  EXPECT_EQ(S.NoTip, 1);
}

TEST_F(SaveFileTest, OverlongStringsAreCut) {
  struct {
    const char *What;
    std::size_t At, Capacity;
    std::function<std::pair<int, std::string_view>(const TStudent &)> Get; // length, bytes
  } cases[] = {
      {"name", 64, 20,
       [](const TStudent &s) {
         // The unary plus promotes the length to int, so it compares and prints as a number.
         return std::pair{+s.Name.Length, s.Name.Bytes()};
       }},
      {"university", 85, 6,
       [](const TStudent &s) {
         return std::pair{+s.Univer.Length, s.Univer.Bytes()};
       }},
      {"subject", TRecord::Row(5, 5), 50,
       [](const TStudent &s) {
         const auto &subject = s.Marks[5][5].Subject;
         return std::pair{+subject.Length, subject.Bytes()};
       }},
  };
  for (const auto &c : cases) {
    TRecord r = CleanFixture();
    // The field is full and its length byte claims five more: 25 for the name, 11 for the
    // university, 55 for a subject. Taken at its word, the length would draw in the bytes of the
    // field that follows.
    const std::string chars(c.Capacity, 'Z');
    r.Str(c.At, chars, static_cast<int>(c.Capacity + 5));
    S.LoadFromFile(Put("cut.qo", r.B));
    const auto [length, bytes] = c.Get(S);
    EXPECT_EQ(bytes, chars) << c.What;
    EXPECT_EQ(length, static_cast<int>(c.Capacity)) << c.What << ": the stored length is cut too";
  }
}

TEST_F(SaveFileTest, EventsOfALoad) {
  S.SetHappy(55); // as in the file: no event
  // Equal to the file as well, yet Course is in the list below: an unchanged Happy is silent, an
  // unchanged Course is not.
  S.SetCourse(3);
  Listen();
  S.LoadFromFile(Put("e.qo", CleanFixture().B));
  // The order is part of the contract. LectSleep comes twice, just ahead of Lections and again
  // after Was. Day stands last although its offset, 28, lies before Course, because its handler
  // needs the other fields in place.
  const std::vector<std::string> want = {
      "Food",  "Health", "Beer",      "Hmm",      "Knowledge", "Hour",      "Course", "Semester",
      "Money", "Dolg",   "LectSleep", "Lections", "Was",       "LectSleep", "Day"};
  EXPECT_EQ(Fired, want);
}

TEST_F(SaveFileTest, DayChangeSeesTheWholeLoadedStudent) {
  // The checks sit inside the handler and would pass unnoticed if it were not called, so the flag
  // proves that it ran.
  bool ran = false;
  S.OnChangeDay = [&](TStudent &s) {
    ran = true;
    EXPECT_EQ(s.Day, 57);
    EXPECT_EQ(s.Semester, 6);
    EXPECT_EQ(s.Course, 3);
    EXPECT_EQ(s.Money, 321);
    EXPECT_EQ(s.LectSleep, 9);
    EXPECT_EQ(s.Name.Bytes(), kVasya);
    EXPECT_EQ(s.Univer.Bytes(), kBguir);
    EXPECT_EQ(s.Plan[6][23], (TPlanCell{9, 8}));
    EXPECT_EQ(s.Marks[10][5].Subject.Bytes(), kChemistry);
    EXPECT_EQ(s.HourSeconds, 7);
    EXPECT_EQ(s.AutoSave, 0) << "an automatic save from here would follow the loaded option";
    EXPECT_EQ(s.NoTip, 1);
    EXPECT_EQ(Rec.Count("start"), 1u) << "the clock runs before the day change, which may stop it";
  };
  S.LoadFromFile(Put("d.qo", CleanFixture().B));
  EXPECT_TRUE(ran);
  // Still one start after the handler has returned. A second one would set the clock going again
  // after a handler that stopped it.
  EXPECT_EQ(Rec.Count("start"), 1u);
}

TEST_F(SaveFileTest, OutOfRangeValuesGoThroughTheSetters) {
  TRecord r = CleanFixture();
  // Happy 250 is cut to 100, Food -9 to 0, and Hour 50 becomes 50 - 48 = 2. Course 9, Semester 0
  // and Money -1 end as 1, 1 and 50, the values of a new game.
  r.I32(0, 250).I32(4, -9).I32(24, 50).I32(28, -3).I32(36, 9).I32(40, 0).I32(44, -1);
  r.Byte(3036, 7);
  // Gives the refused day a value of its own to keep, so that a day set to 0 does not pass.
  S.SetDay(12);
  S.LoadFromFile(Put("o.qo", r.B));
  EXPECT_EQ(S.Happy, 100);
  EXPECT_EQ(S.Food, 0);
  EXPECT_EQ(S.Hour, 2);
  EXPECT_EQ(S.Day, 12) << "a negative day is refused";
  EXPECT_EQ(S.Course, 1);
  EXPECT_EQ(S.Semester, 1);
  EXPECT_EQ(S.Money, 50);
  EXPECT_EQ(S.Sound, 7) << "flags are taken as they are";
}

TEST_F(SaveFileTest, RefusedFilesChangeNothing) {
  TRecord wrongAction = CleanFixture();
  // Action 23 is in the plan of a new game, so 24 is just past a number that must load.
  wrongAction.Cell(4, 5, 24, 1);
  TRecord noHours = CleanFixture();
  // A cell with an action is a start cell and needs a length. Zero hours are fine only in a cell
  // without an action.
  noHours.Cell(6, 23, 9, 0);
  struct {
    const char *What;
    std::function<std::string(SaveFileTest &)> Make; // returns the file name to load
    const char *Reason;
  } cases[] = {
      {"one byte short",
       [](SaveFileTest &t) { return t.Put("short.qo", CleanFixture().B.substr(0, 3039)); },
       "повреждён или не является сохранением Квилло: в нём 3039 байт из 3040"},
      {"empty", [](SaveFileTest &t) { return t.Put("empty.qo", ""); }, "в нём 0 байт из 3040"},
      {"action 24 in the plan", [&](SaveFileTest &t) { return t.Put("action.qo", wrongAction.B); },
       "действие 24"},
      {"start cell of 0 hours", [&](SaveFileTest &t) { return t.Put("hours.qo", noHours.B); },
       "длиной 0 часов"},
      {"missing", [](SaveFileTest &t) { return t.Dir / "nobody.qo"; },
       "Не удалось открыть файл «%»: файл не найден"},
      {"a folder",
       [](SaveFileTest &t) {
         // Each case makes its file, or folder, only when its turn in the loop comes.
         fs::create_directory(t.Dir / "folder.qo");
         return t.Dir / "folder.qo";
       },
       "Не удалось открыть файл «%»: это папка, а не файл"},
  };
  // Values that the valid part of these files would overwrite, so a load that stores fields before
  // it has checked the whole record is noticed.
  S.Name = TShortString<20>::FromUtf8("Петя");
  S.PlanAction(1, 1, 1, 1);
  S.Marks[1][1].Mark = 5;
  Listen();
  Rec.Log.clear();
  // Taken once for all cases, so a change that slips in is reported from the case that caused it
  // onwards.
  const TSnapshot before(S);
  for (const auto &c : cases) {
    const std::string file = c.Make(*this);
    std::string want = c.Reason;
    // The percent sign in a reason stands for the path, which is known only at run time.
    if (const auto at = want.find('%'); at != std::string::npos)
      want.replace(at, 1, file);
    try {
      S.LoadFromFile(file);
      ADD_FAILURE() << c.What << ": loaded";
    } catch (const TFileError &e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find(want), std::string::npos) << c.What << ": " << msg;
      EXPECT_NE(msg.find(file), std::string::npos) << c.What << ": " << msg;
    }
    EXPECT_TRUE(TSnapshot(S) == before) << c.What;
  }
  EXPECT_TRUE(Fired.empty());
  EXPECT_TRUE(Rec.Log.empty()) << "the clock is not started";
}

// Sets a limit on the size of files this process writes for as long as it lives.
struct TFileSizeLimit {
  rlimit Old{};
  void (*OldHandler)(int) = nullptr;
  explicit TFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &Old);
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write fail with an
    // error that the save can report, so this must come before the limit is lowered.
    OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit l = Old;
    // Lowers only the soft limit. The hard one stays, and so the destructor may raise the soft
    // limit again without privileges.
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~TFileSizeLimit() {
    // The reverse order: the limit goes first, while the signal is still ignored.
    setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, OldHandler);
  }
};

TEST_F(SaveFileTest, FailedSaveKeepsTheOldFile) {
  struct {
    const char *What;
    std::string Target; // inside Dir
    std::function<void(SaveFileTest &)> Prepare;
    bool FileSizeLimit;
    const char *Reason;
  } cases[] = {
      {"file size limit reached mid-write", "big.qo", nullptr, true, "файл слишком велик"},
      {"no such folder", "none/x.qo", nullptr, false, "папка не найдена"},
      {"a folder in the way", "dir.qo",
       [](SaveFileTest &t) {
         fs::create_directory(t.Dir / "dir.qo");
         WriteAll(t.Dir / "dir.qo/inside", "keep");
       },
       false, "это папка, а не файл"},
  };
  for (const auto &c : cases) {
    const std::string file = Dir / c.Target;
    // The first case gets an old file to protect. The second has no parent folder, so nothing is
    // written for it, and the third makes a folder under the target name.
    if (c.Prepare)
      c.Prepare(*this);
    else if (fs::exists(fs::path(file).parent_path()))
      WriteAll(file, "old save");
    // Listed after the preparation, so a temporary file left behind by the failed save makes the
    // difference.
    const auto listed = Dir.List();
    try {
      if (c.FileSizeLimit) {
        // 1000 bytes are less than the 3040 of a record, so the write breaks off partway. The
        // limit is local to this block, and the exception lifts it before the handler runs.
        TFileSizeLimit limit(1000);
        S.SaveToFile(file);
      } else {
        S.SaveToFile(file);
      }
      ADD_FAILURE() << c.What << ": saved";
    } catch (const TFileError &e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find("Не удалось сохранить файл «" + file + "»: "), std::string::npos)
          << c.What << ": " << msg;
      EXPECT_NE(msg.find(c.Reason), std::string::npos) << c.What << ": " << msg;
    }
    EXPECT_EQ(Dir.List(), listed) << c.What << ": nothing added, nothing removed";
    // Holds for the first case only; in the others there is no regular file under that name.
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(ReadAll(file), "old save") << c.What;
    }
  }
  EXPECT_EQ(ReadAll(Dir / "dir.qo/inside"), "keep");
}

} // namespace
