// SPDX-License-Identifier: GPL-3.0-or-later
// A private temporary folder for tests that need real files; removed with
// everything in it when the object goes.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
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

// Nodes that are no regular file, for saves that must never replace them.
enum class Node { Fifo, Socket, Device };

inline const char* NodeName(Node kind) {
  return kind == Node::Fifo     ? "FIFO"
         : kind == Node::Socket ? "socket"
                                : "device";
}

// Makes one at `path`: the device is a character device like the system's
// zero device, which only root may make; false where the system refuses.
inline bool MakeNode(Node kind, const std::string& path) {
  switch (kind) {
    case Node::Fifo:
      return mkfifo(path.c_str(), 0600) == 0;
    case Node::Device:
      return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    case Node::Socket: {
      sockaddr_un at{};
      at.sun_family = AF_UNIX;
      if (path.size() >= sizeof at.sun_path) return false;
      std::memcpy(at.sun_path, path.c_str(), path.size() + 1);
      const int s = socket(AF_UNIX, SOCK_STREAM, 0);
      if (s < 0) return false;
      const bool bound =
          bind(s, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
      close(s);  // the node stays
      return bound;
    }
  }
  return false;
}

// A link `name` in `dir` to a device that never ends (reads as zeros): a
// zero device of the test's own where it may make one, so that a save that
// goes wrong as root harms only that; else the system's /dev/zero.
inline std::string LinkToEndlessDevice(const TempDir& dir,
                                       const std::string& name) {
  const std::filesystem::path own = dir.path() / (name + ".zero");
  const bool made = MakeNode(Node::Device, own.string());
  std::filesystem::create_symlink(made ? own : "/dev/zero", dir.path() / name);
  return (dir.path() / name).string();
}

// The kind of what is at `path`, not following a link there.
inline mode_t NodeType(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

}  // namespace kx::test
