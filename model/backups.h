// Copies of the automatic save kept before a new start, a new game or an open replaces it:
// a folder "backups" beside the file, copies named by the time they were made.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

// Copies the file into "backups" beside it as NAME-NNNNNN-YYYYMMDD-HHMMSSZ.EXT: a sequence
// number that orders the copies as they were made, then the time now in UTC. Copies named by
// older versions of the game (NAME-YYYYMMDD-HHMMSS.EXT, local time) count as older than any
// numbered one. Before the copy takes its name, all but the newest keep - 1 copies of that file
// are removed, so there are never more than keep; nothing else there is touched. Returns the
// copy's name, or "" when there was no file to keep. Throws TFileError.
std::string KeepBackup(const std::string &fileName, std::time_t now, std::size_t keep = 10);
