// Whole-file writes through a sibling and a rename, and bounded reads.
#include "files/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace kx {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) { return std::generic_category().message(err); }

// Creates a file of our own beside `target` that nobody else uses.
FILE* CreateSibling(const fs::path& target, fs::path& made,
                    std::string& reason) {
  static std::mt19937 rng{std::random_device{}()};
  const fs::path dir =
      target.has_parent_path() ? target.parent_path() : fs::path(".");
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 32; ++attempt) {
    std::string suffix;
    for (int k = 0; k < 8; ++k) suffix += kChars[rng() % (sizeof kChars - 1)];
    made = dir / ("." + target.filename().string() + "." + suffix + ".tmp");
    errno = 0;
    // "x": fail rather than reuse a file that happens to exist.
    if (FILE* f = std::fopen(made.c_str(), "wbx")) return f;
    if (errno != EEXIST) break;
  }
  reason = ErrnoText(errno ? errno : EEXIST);
  return nullptr;
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view bytes,
                 std::string& reason) {
  if (path.empty()) {
    reason = "No file name was given";
    return false;
  }
  std::error_code ec;
  fs::path target(path);
  // Write through a link to the file it names, as writing in place would.
  if (fs::is_symlink(target, ec)) {
    fs::path real = fs::canonical(target, ec);
    if (!ec) target = real;
  }

  // A file the user may not write is refused, as opening it in place
  // would be; the folder allowing a rename over it does not make it ours.
  if (fs::exists(target, ec) && !fs::is_directory(target, ec) &&
      faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    reason = ErrnoText(errno);
    return false;
  }

  fs::path temp;
  FILE* f = CreateSibling(target, temp, reason);
  if (!f) return false;

  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  int err = ok ? 0 : errno;
  if (ok && std::fflush(f) != 0) {
    ok = false;
    err = errno;
  }
  if (ok && fsync(fileno(f)) != 0) {
    ok = false;
    err = errno;
  }
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok) {
    // A file saved over keeps who may read it.
    const fs::file_status old = fs::status(target, ec);
    if (!ec && fs::is_regular_file(old))
      fs::permissions(temp, old.permissions(), ec);
    fs::rename(temp, target, ec);
    if (ec) {
      ok = false;
      reason = ec.message();
    }
  } else {
    reason = ErrnoText(err ? err : EIO);
  }
  if (!ok) fs::remove(temp, ec);
  return ok;
}

bool ReadFileStart(const std::string& path, size_t size, std::string& bytes,
                   std::string& reason) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    reason = ErrnoText(errno);
    return false;
  }
  bytes.assign(size, '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const size_t k =
        std::fread(bytes.data() + got, 1, bytes.size() - got, file);
    if (k == 0) break;
    got += k;
  }
  const bool failed = std::ferror(file) != 0;
  const int err = errno;
  std::fclose(file);
  if (failed) {
    reason = ErrnoText(err ? err : EIO);
    return false;
  }
  bytes.resize(got);
  return true;
}

}  // namespace kx
