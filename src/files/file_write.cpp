#include "files/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "files/file_names.h"
#include "model/app.h"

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

void FileWarning(App& app, const std::string& what, const std::string& reason) {
  std::string& name = app.form.CommonDialog1.FileName;
  app.io.dialogs->Message(what + "\n" + name + "\n\n" + reason, "Warning",
                          MsgIcon::Exclamation);
  name.clear();
}

void SaveThroughDialog(App& app, const char* filter,
                       bool (*write)(App&, std::string&),
                       const std::string& what) {
  MainForm& f = app.form;
  SetCheck(f.chkHold, 1);
  f.CommonDialog1.Filter = filter;
  f.CommonDialog1.FileName.clear();
  const std::optional<std::string> chosen = app.io.dialogs->SaveFile(
      f.CommonDialog1.Filter, f.CommonDialog1.FileName);
  if (!chosen || chosen->empty()) return;  // cancelled: nothing to report
  f.CommonDialog1.FileName =
      WithDefaultExtension(*chosen, FilterExtension(f.CommonDialog1.Filter));
  std::string reason;
  if (!write(app, reason)) FileWarning(app, what, reason);
}

}  // namespace kx
