// Saves a student and the rating table over and over, each round with the next value, until it
// is killed: what the kill test kills. It carries on from the value its last run left.
//
//   save_loop FOLDER [named] [once] [backups]
//
// "named" takes the named temporary file instead of the unnamed one; "once" saves one round and
// exits; "backups" keeps a backup of the save after each round, as a new start does before the
// automatic save replaces it. A byte on standard output tells that the saving starts.
#include <cstdint>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>

#include <unistd.h>

#include "QoClasses.h"

int main(int argc, char **argv) {
  if (argc < 2) {
    std::cerr << "usage: save_loop FOLDER [named] [once] [backups]\n";
    return 2;
  }
  const std::string folder = argv[1];
  bool once = false, backups = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "named") == 0)
      SetUnnamedTemporaries(false);
    else if (std::strcmp(argv[i], "once") == 0)
      once = true;
    else if (std::strcmp(argv[i], "backups") == 0)
      backups = true;
  }
  const std::string slot = folder + "/slot.qo";
  const std::string records = folder + "/records.sdt";

  TStudent s;
  s.CreateActions();
  s.NewGame();
  try {
    s.LoadFromFile(slot);
  } catch (const TFileError &) {
    s.SetMoney(0); // the first run
  }
  TRating rating;
  rating.LoadRating(records);

  if (write(STDOUT_FILENO, "s", 1) != 1)
    return 1;
  try {
    do {
      s.SetMoney(s.Money + 1);
      s.SaveToFile(slot);
      if (backups)
        KeepBackup(slot, std::time(nullptr));
      else {
        rating.Entries[0].Points = static_cast<std::uint16_t>(s.Money);
        rating.SaveRating(records);
      }
    } while (!once);
  } catch (const TFileError &e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
