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
