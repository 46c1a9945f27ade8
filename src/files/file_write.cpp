// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file writes through a sibling and a rename, and bounded reads.
#include "files/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/errno_text.h"

namespace kx {

namespace fs = std::filesystem;

namespace {

// Creates a file of our own beside `target` that nobody else uses. Its name
// is short and does not grow with the target's, so that a target name at
// the system's length limit still gets one.
FILE* CreateSibling(const fs::path& target, fs::path& made, int& err) {
  static std::mt19937 rng{std::random_device{}()};
  const fs::path dir =
      target.has_parent_path() ? target.parent_path() : fs::path(".");
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 32; ++attempt) {
    std::string suffix;
    for (int k = 0; k < 8; ++k) suffix += kChars[rng() % (sizeof kChars - 1)];
    made = dir / (".kx" + suffix + ".tmp");
    errno = 0;
    // "x": fail rather than reuse a file that happens to exist.
    if (FILE* f = std::fopen(made.c_str(), "wbx")) return f;
    if (errno != EEXIST) break;
  }
  err = errno ? errno : EEXIST;
  return nullptr;
}

// Writes, flushes to disk and closes `f`; false with the reason on failure.
bool WriteAndClose(FILE* f, std::string_view bytes, std::string& reason) {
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
  if (!ok) reason = ErrnoText(err ? err : EIO);
  return ok;
}

// Overwrites an existing regular file in place: for a file the user may
// write in a folder the user may not, where no file can be made beside it.
// The room for the new contents is reserved first and the old contents are
// written over, never cut away beforehand: a full disk refuses the save
// with the old file as it was. Only a failure of the device itself
// halfway through leaves a mix of both.
bool WriteInPlace(const fs::path& target, std::string_view bytes,
                  std::string& reason) {
  // Non-blocking, so that a FIFO in its place cannot hold the window.
  const int fd =
      ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    reason = ErrnoText(errno);
    return false;
  }
  auto fail = [&](int err) {
    reason = ErrnoText(err ? err : EIO);
    ::close(fd);
    return false;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reason = "It is not a regular file";
    ::close(fd);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  const off_t size = static_cast<off_t>(bytes.size());
  if (size > 0) {
    if (const int err = ::posix_fallocate(fd, 0, size); err != 0) {
      // Where the system emulates the reservation by writing zeros past
      // the end, those go again; the old bytes were not touched.
      struct stat now {};
      if (::fstat(fd, &now) == 0 && now.st_size != st.st_size)
        (void)::ftruncate(fd, st.st_size);
      return fail(err);
    }
  }
  for (off_t done = 0; done < size;) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done,
                               static_cast<size_t>(size - done), done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n < 0 ? errno : EIO);
    done += n;
  }
  // A longer old file loses its tail only once the new bytes are in.
  if (::ftruncate(fd, size) != 0) return fail(errno);
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    reason = ErrnoText(errno);
    return false;
  }
  return true;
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
  int err = 0;
  FILE* f = CreateSibling(target, temp, err);
  if (!f) {
    // The folder is closed to us but the file is not: write it in place.
    if ((err == EACCES || err == EPERM) && fs::is_regular_file(target, ec))
      return WriteInPlace(target, bytes, reason);
    reason = ErrnoText(err);
    return false;
  }

  bool ok = WriteAndClose(f, bytes, reason);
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
  }
  if (!ok) fs::remove(temp, ec);
  return ok;
}

}  // namespace kx
