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

// Reads up to size bytes of the file's start; throws when it cannot be opened or read.
std::string ReadFileStart(const std::string &fileName, std::size_t size);
// Replaces the file atomically: a temporary file in the same folder, flushed, then renamed.
void WriteFileAtomic(const std::string &fileName, const std::string &bytes);
