// Reading a file's start and replacing a file so that a kill at any moment leaves the old
// content or the new, never a mixture or nothing; with the platform layer beneath. Failures are
// thrown as TFileError (file_error.h).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "file_error.h"

// Reads up to size bytes of the file's start; throws when it cannot be opened or read.
std::string ReadFileStart(const std::string &fileName, std::size_t size);

// Replaces the file atomically: a temporary file in the target's folder (unnamed where the
// system allows), flushed, then put in the target's place. The game's stale temporaries of the
// same target go first, on its first save in a run and on the save after a failed one (a save
// that goes through leaves none). A symbolic link is followed and the file behind it replaced,
// unless another user may have planted it (see below); the new file keeps the old one's
// permission bits, owner and group. A file with several hard links, or in a folder where no new
// file may be created, is rewritten in place instead, through a journal that a kill at any moment
// leaves whole or torn: ReadFileStart and the next write finish a whole one, drop a torn one.
// A link is followed only where it is the user's (or root's) or nobody else may write its folder;
// any other is refused, its target untouched.
// A file not there yet is created with newFileMode, less the umask (and as a default ACL says).
// beforeReplace, when given, runs once the new content is on disk, just before it takes the
// file's place.
void WriteFileAtomic(const std::string &fileName, const std::string &bytes,
                     unsigned newFileMode = 0666,
                     const std::function<void()> &beforeReplace = nullptr);

// The game's own folder for what is neither a save nor a setting (journals of rewrites in place,
// the socket of a running game where the system gives no runtime folder):
// $XDG_STATE_HOME/quillo, else ~/.local/state/quillo. Created with mode 700 when asked and
// missing; "" when there is none that is the user's own real folder (not a link).
std::string GameStateFolder(bool create);

// Removes the temporaries that killed saves of any file left in the folder: for a folder where
// only the game writes, and each file once (the backups).
void RemoveGameTemporaries(const std::string &folder);

// Whether WriteFileAtomic may create its temporary unnamed (Linux's O_TMPFILE); on by default.
// Off, it takes the named temporary that other systems use, as a test may want to see.
void SetUnnamedTemporaries(bool allowed);
