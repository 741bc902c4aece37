// The rating table: the default entries, the 240-byte file and entering a student.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string kAbiturient = "\xC0\xE1\xE8\xF2\xF3\xF0\xE8\xE5\xED\xF2"; // in Windows-1251
// In falling order, as the table is kept; Enter's expected rows below are worked out from these.
constexpr std::uint16_t kDefaultPoints[10] = {1500, 1400, 1200, 1000, 900, 800, 700, 600, 500, 250};

// The file laid out by hand: entry k (1..10) at 24 * (k - 1).
struct TRatingFile {
  std::string B = std::string(240, '\0');
  // Writes one 24-byte entry: the length, 20 bytes of name, a reserved byte and the points, low
  // byte first, so 1500 is stored as DC 05. A length of -1 means the name's own; another value
  // lets a test store a length that does not fit the name.
  TRatingFile &Entry(std::size_t k, std::string_view name, std::uint16_t points, int length = -1) {
    const std::size_t at = 24 * (k - 1);
    B[at] = static_cast<char>(length < 0 ? static_cast<int>(name.size()) : length);
    // Clears the whole name field first, so a short name written over a longer one leaves no tail
    // behind.
    B.replace(at + 1, 20, std::string(20, '\0'));
    B.replace(at + 1, name.size(), name);
    B[at + 22] = static_cast<char>(points & 0xFF);
    B[at + 23] = static_cast<char>(points >> 8);
    return *this;
  }
  static TRatingFile Default() {
    TRatingFile f;
    for (std::size_t k = 1; k <= 10; ++k)
      f.Entry(k, kAbiturient, kDefaultPoints[k - 1]);
    return f;
  }
};

void ExpectDefault(const TRating &r) {
  for (std::size_t k = 0; k < 10; ++k) {
    EXPECT_EQ(r.Entries[k].Name.Utf8(), "Абитуриент") << k + 1;
    EXPECT_EQ(r.Entries[k].Points, kDefaultPoints[k]) << k + 1;
  }
}

TEST(Rating, DefaultTable) {
  const TRating r;
  ExpectDefault(r);
  EXPECT_EQ(r.SelectRow, 1);
  // Built independently of Serialize, so a mistake in the layout cannot cancel itself out between
  // writing and reading.
  EXPECT_EQ(TRating::Serialize(r), TRatingFile::Default().B);
}

// Entries 4 to 9 stay all zero and must read as empty names with 0 points, not as defaults.
TEST(Rating, ParsesAHandBuiltFile) {
  TRatingFile f;
  f.Entry(1, "\xCA\xEE\xEB\xFF", 65535) // "Коля"
      .Entry(2, std::string(20, 'N'), 4000)
      .Entry(3, "", 3000)
      .Entry(10, "z", 0);
  // Offset 5 is the first byte behind a four-letter name. The stored length ends the name before
  // it.
  f.B[24 * 0 + 1 + 4] = 'J'; // junk after a name
  f.B[24 * 2 + 21] = '\x55'; // the reserved byte
  const TRating r = TRating::Parse(f.B);
  EXPECT_EQ(r.Entries[0].Name.Utf8(), "Коля");
  EXPECT_EQ(r.Entries[0].Points, 65535);
  EXPECT_EQ(r.Entries[1].Name.Bytes(), std::string(20, 'N'));
  EXPECT_EQ(r.Entries[1].Points, 4000);
  EXPECT_TRUE(r.Entries[2].Name.Empty());
  EXPECT_EQ(r.Entries[2].Points, 3000);
  EXPECT_TRUE(r.Entries[4].Name.Empty());
  EXPECT_EQ(r.Entries[4].Points, 0);
  EXPECT_EQ(r.Entries[9].Name.Bytes(), "z");

  // Written back clean: nothing after a name, reserved bytes 0.
  TRatingFile clean;
  clean.Entry(1, "\xCA\xEE\xEB\xFF", 65535)
      .Entry(2, std::string(20, 'N'), 4000)
      .Entry(3, "", 3000)
      .Entry(10, "z", 0);
  EXPECT_EQ(TRating::Serialize(r), clean.B);
}

TEST(Rating, OverlongNameLengthIsCutTo20) {
  TRatingFile f = TRatingFile::Default();
  f.Entry(4, std::string(20, 'A'), 1000, 30);
  // Thirty bytes of name would run over this reserved byte, the points and into the next entry, so
  // entry 5 is checked as well.
  f.B[24 * 3 + 21] = 'X'; // what a length of 30 would run into
  const TRating r = TRating::Parse(f.B);
  EXPECT_EQ(r.Entries[3].Name.Bytes(), std::string(20, 'A'));
  EXPECT_EQ(r.Entries[3].Name.Length, 20);
  EXPECT_EQ(r.Entries[4].Name.Utf8(), "Абитуриент");
}

TEST(Rating, LoadAndSave) {
  TTempDir dir;
  TRatingFile custom = TRatingFile::Default();
  custom.Entry(1, "\xCF\xE5\xF2\xFF", 2222); // "Петя"
  const std::string custom_file = dir / "custom.sdt";
  WriteAll(custom_file, custom.B);

  struct {
    const char *What;
    std::string File;
    bool Custom;
  } cases[] = {
      {"missing", dir / "none.sdt", false}, {"one byte short", dir / "short.sdt", false},
      {"empty", dir / "empty.sdt", false},  {"a folder", dir.Path.string(), false},
      {"exact", custom_file, true},         {"longer", dir / "long.sdt", true},
  };
  // The size decides: 239 bytes are too few and give the default table, while of a longer file the
  // first 240 are used and the rest is ignored.
  WriteAll(dir / "short.sdt", custom.B.substr(0, 239));
  WriteAll(dir / "empty.sdt", "");
  WriteAll(dir / "long.sdt", custom.B + "trailing junk");
  for (const auto &c : cases) {
    TRating r;
    // Makes the table differ from both possible results, so a load that left it as it was would be
    // caught.
    r.Enter(TShortString<20>::FromUtf8("Вася"), 1450); // not what any file holds
    r.LoadRating(c.File);
    if (c.Custom) {
      EXPECT_EQ(TRating::Serialize(r), custom.B) << c.What;
    } else {
      ExpectDefault(r);
    }
  }

  TRating r;
  r.LoadRating(custom_file);
  r.Enter(TShortString<20>::FromUtf8("Вася"), 1450);
  const std::string out = dir / "records.sdt";
  r.SaveRating(out);
  // The second save must replace the file, not append to it; the size of 240 below confirms that.
  r.SaveRating(out); // over an existing file
  TRating back;
  back.LoadRating(out);
  EXPECT_EQ(TRating::Serialize(back), TRating::Serialize(r));
  EXPECT_EQ(ReadAll(out).size(), 240u);
  EXPECT_EQ(back.Entries[0].Points, 2222);
  EXPECT_EQ(back.Entries[1].Name.Utf8(), "Вася");
}

TEST(Rating, FailedSaveKeepsTheTable) {
  TTempDir dir;
  TRating r;
  r.Enter(TShortString<20>::FromUtf8("Вася"), 1450);
  const std::string before = TRating::Serialize(r);
  // The subfolder does not exist, so the file cannot be created and SaveRating has to throw,
  // naming the file in its message.
  const std::string file = dir / "no/records.sdt";
  try {
    r.SaveRating(file);
    ADD_FAILURE() << "saved";
  } catch (const TFileError &e) {
    EXPECT_NE(std::string(e.what()).find("«" + file + "»"), std::string::npos) << e.what();
  }
  EXPECT_EQ(TRating::Serialize(r), before);
  EXPECT_EQ(r.SelectRow, 2);
}

TEST(Rating, EnteringAStudent) {
  struct {
    const char *What;
    std::uint16_t Points;
    int Row; // 0: not entered
  } cases[] = {
      {"between the first two", 1450, 2},
      {"equal to the last", 250, 0},
      {"lower than all", 100, 0},
      {"zero", 0, 0},
      {"equal to the first stays below it", 1500, 2},
      {"just above the last", 251, 10},
      {"above all", 65535, 1},
  };
  for (const auto &c : cases) {
    TRating r;
    // A row that none of the cases yields, so a refused entry can be seen to leave SelectRow
    // alone.
    r.SelectRow = 7;
    const auto name = TShortString<20>::FromUtf8("Вася");
    // A new score goes below equal ones. That is why 1500 lands in row 2, 250 would fall off the
    // end and is refused with 0, and 251 just takes row 10.
    EXPECT_EQ(r.Enter(name, c.Points), c.Row) << c.What;
    EXPECT_EQ(r.SelectRow, c.Row ? c.Row : 7) << c.What;
    if (c.Row == 0) {
      EXPECT_EQ(TRating::Serialize(r), TRatingFile::Default().B) << c.What;
      continue;
    }
    // The old entries keep their order; the one of 250 points drops out.
    std::vector<std::uint16_t> want(std::begin(kDefaultPoints), std::end(kDefaultPoints) - 1);
    // The first nine defaults plus the new score make ten again. For row 10 the position is the
    // end of the list, where inserting is still valid.
    want.insert(want.begin() + (c.Row - 1), c.Points);
    for (std::size_t k = 0; k < 10; ++k) {
      const bool his = static_cast<int>(k) + 1 == c.Row;
      EXPECT_EQ(r.Entries[k].Points, want[k]) << c.What << ", entry " << k + 1;
      EXPECT_EQ(r.Entries[k].Name.Utf8(), his ? "Вася" : "Абитуриент")
          << c.What << ", entry " << k + 1;
    }
  }
}

TEST(Rating, EqualScoresKeepTheEarlierOnTop) {
  TRating r;
  r.Enter(TShortString<20>::FromUtf8("Первый"), 1000);
  r.Enter(TShortString<20>::FromUtf8("Второй"), 1000);
  // The default 1000 stands in row 4, so the two newcomers follow in rows 5 and 6 in the order
  // they came.
  EXPECT_EQ(r.Entries[3].Name.Utf8(), "Абитуриент");
  EXPECT_EQ(r.Entries[4].Name.Utf8(), "Первый");
  EXPECT_EQ(r.Entries[5].Name.Utf8(), "Второй");
  EXPECT_EQ(r.SelectRow, 6);
}

} // namespace
