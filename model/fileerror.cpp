// Placeholder bodies.
#include "fileerror.h"

TFileError FileError(const std::string &what, const std::string &fileName, int) {
  return TFileError(what + " " + fileName);
}
TFileError FileError(const std::string &what, const std::string &fileName, const std::string &) {
  return TFileError(what + " " + fileName);
}
std::string ReadFileStart(const std::string &, std::size_t) { return {}; }
void WriteFileAtomic(const std::string &, const std::string &) {}
