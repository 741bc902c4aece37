/*
 * Reads the start of a file, writes it into a neighbouring folder through the atomic writer, then
 * prunes older copies of the same file. Stamps run from year to second in fixed-width digits, so
 * the text order of names is their time order, which the pruning relies on. Writing comes before
 * removing: a failed write throws and costs no copy already kept.
 */
#include "backups.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "fileerror.h"

namespace fs = std::filesystem;

namespace {

std::string Stamp(std::time_t t) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// NAME-YYYYMMDD-HHMMSS.EXT exactly: the copies this game made of that file.
bool IsCopyOf(const std::string &entry, const std::string &stem, const std::string &ext) {
  constexpr std::size_t kStamp = 15;
  // The length test keeps the substr below in range and rejects the copies of "auto-old" when the
  // stem is "auto".
  if (entry.size() != stem.size() + 1 + kStamp + ext.size() || !entry.starts_with(stem + "-") ||
      !entry.ends_with(ext))
    return false;
  const std::string stamp = entry.substr(stem.size() + 1, kStamp);
  for (std::size_t i = 0; i < kStamp; ++i)
    if (i == 8 ? stamp[i] != '-' : !std::isdigit(static_cast<unsigned char>(stamp[i])))
      return false;
  return true;
}

} // namespace

std::string KeepBackup(const std::string &fileName, std::time_t now, std::size_t keep) {
  const fs::path file(fileName);
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status))
    return "";
  const auto size = fs::file_size(file, ec);
  if (ec)
    throw FileError("открыть", fileName, ec.default_error_condition().value());
  // A save is a few kilobytes; whatever a file holds beyond a megabyte is no game's.
  const std::string bytes = ReadFileStart(fileName, std::min<std::uintmax_t>(size, 1u << 20));

  const fs::path folder = file.parent_path() / "backups";
  // An existing folder gives false with no error, so only false together with an error is a
  // failure.
  if (!fs::create_directory(folder, ec) && ec)
    throw FolderError("создать", folder.string(), ec.default_error_condition().value());
  const std::string stem = file.stem().string(), ext = file.extension().string();
  std::string copy;
  for (int tries = 0; tries < 60; ++tries, ++now) {
    copy = (folder / (stem + "-" + Stamp(now) + ext)).string();
    if (!fs::exists(fs::symlink_status(copy, ec)))
      break;
  }
  // The copy is as private as its original.
  WriteFileAtomic(copy, bytes, static_cast<unsigned>(status.permissions()) & 0777u);

  std::vector<fs::path> copies;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (IsCopyOf(it->path().filename().string(), stem, ext) &&
        it->symlink_status(kind).type() == fs::file_type::regular)
      copies.push_back(it->path());
  }
  std::sort(copies.begin(), copies.end());
  // Adding keep on the left avoids an unsigned subtraction below zero: 12 copies with keep 10 lose
  // indexes 0 and 1, 3 copies lose none. A failed removal is ignored.
  for (std::size_t i = 0; i + keep < copies.size(); ++i)
    fs::remove(copies[i], ec);
  return copy;
}
