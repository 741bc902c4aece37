// The one exception type of the model's file operations: a Russian message naming the file
// and the system's reason, shown by the windows in the error box.
#pragma once

#include <stdexcept>
#include <string>

class TFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// "Не удалось <what> файл «name»: <reason>" with the reason for errno err in Russian.
TFileError FileError(const std::string &what, const std::string &fileName, int err);
TFileError FileError(const std::string &what, const std::string &fileName,
                     const std::string &reason);
// "Не удалось <what> папку «name»: <reason>".
TFileError FolderError(const std::string &what, const std::string &folderName, int err);

// Reads up to size bytes of the file's start; throws when it cannot be opened or read.
std::string ReadFileStart(const std::string &fileName, std::size_t size);

// Replaces the file atomically: a temporary file in the target's folder (unnamed where the
// system allows), flushed, then put in the target's place. The game's stale temporaries of the
// same target go first, on its first save in a run and on the save after a failed one (a save
// that goes through leaves none). A symbolic link is followed and the file behind it replaced; the
// new file keeps the old one's permission bits, owner and group. A file with several hard links, or
// in a folder where no new file may be created, is rewritten in place and flushed instead.
// A file not there yet is created with newFileMode, less the umask (and as a default ACL says).
void WriteFileAtomic(const std::string &fileName, const std::string &bytes,
                     unsigned newFileMode = 0666);

// Whether WriteFileAtomic may create its temporary unnamed (Linux's O_TMPFILE); on by default.
// Off, it takes the named temporary that other systems use, as a test may want to see.
void SetUnnamedTemporaries(bool allowed);
