// The main window's size, kept from one run to the next.
#pragma once

class QWidget;

namespace kx {

class UserState;

// Gives `window` the remembered size (never below its minimum) and shows it,
// maximised if it was.
void ShowRemembered(QWidget& window, const UserState& state);
// Remembers the window's normal size, and whether it is maximised.
void RememberWindow(const QWidget& window, UserState& state);

}  // namespace kx
