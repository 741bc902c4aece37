#include "backups.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <tuple>
#include <vector>

#include "atomic_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSequenceDigits = 6;

std::string UtcStamp(std::time_t t) {
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &t);
#else
  gmtime_r(&t, &utc);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%SZ", &utc);
  return text;
}

bool Digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

// A copy's place in the order it was made: its sequence number, and its name among copies of
// the same number. The copies of older versions of the game, NAME-YYYYMMDD-HHMMSS.EXT by local
// time, count as number 0, older than every numbered one.
struct TCopy {
  std::uint64_t Sequence = 0;
  fs::path Path;
  bool operator<(const TCopy &o) const {
    return std::tie(Sequence, Path) < std::tie(o.Sequence, o.Path);
  }
};

// NAME-NNNNNN-YYYYMMDD-HHMMSSZ.EXT (six digits or more) or the older NAME-YYYYMMDD-HHMMSS.EXT.
std::optional<std::uint64_t> SequenceOf(std::string_view entry, const std::string &stem,
                                        const std::string &ext) {
  if (entry.size() <= stem.size() + 1 + ext.size() || !entry.starts_with(stem + "-") ||
      !entry.ends_with(ext))
    return std::nullopt;
  std::string_view rest =
      entry.substr(stem.size() + 1, entry.size() - stem.size() - 1 - ext.size());
  const auto stamp = [](std::string_view s, bool utc) {
    return s.size() == 15u + utc && Digits(s.substr(0, 8)) && s[8] == '-' &&
           Digits(s.substr(9, 6)) && (!utc || s[15] == 'Z');
  };
  if (stamp(rest, false))
    return 0;
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash < kSequenceDigits || dash > 18 ||
      !Digits(rest.substr(0, dash)) || !stamp(rest.substr(dash + 1), true))
    return std::nullopt;
  return std::stoull(std::string(rest.substr(0, dash)));
}

std::string Numbered(std::uint64_t sequence) {
  std::string text = std::to_string(sequence);
  if (text.size() < kSequenceDigits)
    text.insert(0, kSequenceDigits - text.size(), '0');
  return text;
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
  if (!fs::create_directory(folder, ec) && ec)
    throw FolderError("создать", folder.string(), ec.default_error_condition().value());
  const std::string stem = file.stem().string(), ext = file.extension().string();
  std::vector<TCopy> copies;
  std::uint64_t next = 1;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto sequence = SequenceOf(it->path().filename().string(), stem, ext);
    if (!sequence)
      continue;
    next = std::max(next, *sequence + 1);
    std::error_code kind;
    if (it->symlink_status(kind).type() == fs::file_type::regular)
      copies.push_back({*sequence, it->path()});
  }
  // Only this game writes in backups/, and each copy has a name of its own: a kill during one
  // leaves a temporary that no later copy would clear by its name.
  RemoveGameTemporaries(folder.string());
  std::sort(copies.begin(), copies.end());

  // Numbered in the order made, stamped in UTC: no clock put back and no time zone changes it.
  std::string copy;
  for (int tries = 0; tries < 100; ++tries, ++next) {
    copy = (folder / (stem + "-" + Numbered(next) + "-" + UtcStamp(now) + ext)).string();
    if (!fs::exists(fs::symlink_status(copy, ec)))
      break;
  }
  // The oldest go just before the new copy takes its name, once it is whole on disk: a kill at
  // any moment leaves at most keep copies, and a copy that fails to be made takes none with it.
  const std::function<void()> prune = [&] {
    const std::size_t room = keep > 0 ? keep - 1 : 0;
    for (std::size_t i = 0; i + room < copies.size(); ++i) {
      std::error_code removed;
      fs::remove(copies[i].Path, removed);
    }
  };
  // The copy is as private as its original.
  WriteFileAtomic(copy, bytes, static_cast<unsigned>(status.permissions()) & 0777u, prune);
  return copy;
}
