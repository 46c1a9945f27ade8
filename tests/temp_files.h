// A private temporary folder for tests that need real files; removed with
// everything in it when the object goes.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kx::test {

class TempDir {
 public:
  TempDir() {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / "korvex-XXXXXX").string();
    if (char* made = mkdtemp(tmpl.data())) path_ = made;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `content` byte for byte to `name` in the folder; returns its path.
  std::string Write(const std::string& name, const std::string& content) const {
    const auto file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out << content;
    return file.string();
  }

  // The whole content of a file ("" when it cannot be read).
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  std::filesystem::path path_;
};

// Root may write anywhere: for its lifetime the test runs as an ordinary
// user (nobody), for whom a folder closed to others is closed.
struct AsUser {
  bool root = geteuid() == 0;
  AsUser() {
    if (root) {
      EXPECT_EQ(seteuid(65534), 0);
    }
  }
  ~AsUser() {
    if (root) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }
  AsUser(const AsUser&) = delete;
  AsUser& operator=(const AsUser&) = delete;
};

// A link `name` in `dir` to a device that never ends (reads as zeros): a
// zero device of the test's own where it may make one, so that a save that
// goes wrong as root harms only that; else the system's /dev/zero.
inline std::string LinkToEndlessDevice(const TempDir& dir,
                                       const std::string& name) {
  const std::filesystem::path own = dir.path() / (name + ".zero");
  const bool made = mknod(own.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
  std::filesystem::create_symlink(made ? own : "/dev/zero", dir.path() / name);
  return (dir.path() / name).string();
}

}  // namespace kx::test
