// What the fuzzers share: a private folder for the files they write, and whole-file helpers.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct TFuzzFolder {
  std::filesystem::path Path;
  // In memory where the system offers it (every save syncs to disk, thousands a second here),
  // else in the temporary folder: /dev/shm may be there and still not writable.
  TFuzzFolder() {
    std::string t = "/dev/shm/quillo-fuzz-XXXXXX";
    if (!mkdtemp(t.data())) {
      t = (std::filesystem::temp_directory_path() / "quillo-fuzz-XXXXXX").string();
      if (!mkdtemp(t.data()))
        std::abort();
    }
    Path = t;
  }
  ~TFuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  std::string operator/(const char *name) const { return (Path / name).string(); }
};

inline void WriteBytes(const std::string &name, const std::string &bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    std::abort();
}

inline std::string ReadBytes(const std::string &name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
