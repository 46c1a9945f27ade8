// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's size, kept from one run to the next, and its place on
// the screen.
#pragma once

#include <QRect>

class QWidget;

namespace kx {

class UserState;

// Where the window itself (its frame excluded) may lie: the available area
// of its screen less the frame, the real one once the window system has
// framed the window, else room for a title bar.
QRect WindowRoom(const QWidget& window);
// Brings a normal window inside its room: no larger, and not off the screen.
void KeepOnScreen(QWidget& window);

// Gives `window` the remembered size (never below its minimum, never beyond
// the screen) and shows it, maximised if it was.
void ShowRemembered(QWidget& window, const UserState& state);
// Remembers the window's normal size, and whether it is maximised.
void RememberWindow(const QWidget& window, UserState& state);

}  // namespace kx
