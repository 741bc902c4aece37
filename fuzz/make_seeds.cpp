// Writes the fuzzers' seed inputs: make_seeds <save folder> <rating folder>.
#include <cstdio>
#include <string>

#include "QoClasses.h"
#include "fuzz_support.h"

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <save folder> <rating folder>\n", argv[0]);
    return 2;
  }
  const std::string saves = argv[1], ratings = argv[2];
  try {
    TStudent s;
    s.CreateActions();
    s.HourSeconds = 3;
    s.AutoSave = 1;
    s.Sound = 1;
    // Everything set after the first save is laid over this new game; fields not touched below go
    // into the second file as they are here.
    s.NewGame();
    s.SaveToFile(saves + "/newgame.qo");

    s.Name = TShortString<20>::FromUtf8("Вася Пупкин");
    s.Univer = TShortString<6>::FromUtf8("КИТЕП");
    s.Hour = 21;
    s.Day = 119;
    s.SetSemester(4);
    s.SetCourse(2);
    s.SetKnowledge(640);
    s.SetMoney(3);
    s.SetDolg(120);
    s.SetHealth(4);
    // The mark is in row 1 of semester 3, the one before the current semester 4; both belong to
    // course 2.
    s.Marks[3][1].Subject = TShortString<50>::FromUtf8("Высшая математика");
    s.Marks[3][1].Mark = 4;
    s.PlanAction(5, 18, 13, 4);
    s.PlanAction(6, 2, 20, 6);
    s.SaveToFile(saves + "/played.qo");

    TRating r;
    r.SaveRating(ratings + "/default.sdt");
    r.Enter(TShortString<20>::FromUtf8("Вася Пупкин"), 1450);
    r.Enter(TShortString<20>::FromUtf8("Абвгдежзийклмнопрсту"), 60000);
    // The rating fuzzer takes what follows the table as a student to enter: the bytes 10 and 27
    // (hex), low byte first, are 10000 points, and the other four are the name.
    WriteBytes(ratings + "/entered.sdt",
               TRating::Serialize(r) + std::string("\x10\x27\xCF\xE5\xF2\xFF"));
  } catch (const TFileError &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
