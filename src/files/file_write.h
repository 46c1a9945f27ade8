// Whole-file writes for the sweep files, and the warning shown when a file
// command fails.
#pragma once

#include <string>
#include <string_view>

namespace kx {
struct App;

// Writes `bytes` to a new file beside `path` and renames it over `path`, so
// that `path` ends up either holding exactly `bytes` or untouched. Where the
// folder takes no new file but `path` is a regular file the user may write,
// it is overwritten in place instead, without that guarantee. On failure
// returns false with the system's reason.
bool ReplaceFile(const std::string& path, std::string_view bytes,
                 std::string& reason);

// The "Warning" box for a file command that failed on the file named in
// CommonDialog1 (`what` says what could not be done with it). The name is
// then cleared, so the window does not show it over the sweep on display.
void FileWarning(App& app, const std::string& what, const std::string& reason);

// A save command: Hold on, the save dialog with `filter` and an empty name,
// then `write` on the chosen name, which gets the filter's extension when it
// was typed without one; a failure is reported with `what`. A cancelled
// dialog ends it silently.
void SaveThroughDialog(App& app, const char* filter,
                       bool (*write)(App&, std::string&),
                       const std::string& what);

}  // namespace kx
