// Copies of the automatic save kept before a new start, a new game or an open replaces it:
// a folder "backups" beside the file, copies named by the time they were made.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

// Copies the file into "backups" beside it as NAME-YYYYMMDD-HHMMSS.EXT by the local time now
// (a name already taken moves on by a second, so the newest copy always sorts last) and removes
// all but the newest keep copies of that file; nothing else there is touched. Returns the copy's
// name, or "" when there was no file to keep. Throws TFileError.
std::string KeepBackup(const std::string &fileName, std::time_t now, std::size_t keep = 10);
