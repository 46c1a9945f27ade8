// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into each program of the sanitizer and fuzz builds. The
// sanitizers read their options, ASAN_OPTIONS among them, from /proc, and
// leak checking needs it too: where there is none (a chroot without it)
// every program would end in a fatal error at exit. There they run without
// leak checking; elsewhere this sets nothing.
#include <unistd.h>

extern "C" const char* __asan_default_options() {
  return access("/proc/self/maps", R_OK) == 0 ? "" : "detect_leaks=0";
}
