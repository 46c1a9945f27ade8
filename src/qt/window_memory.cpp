#include "qt/window_memory.h"

#include <QWidget>

#include "platform/user_state.h"

namespace kx {

void ShowRemembered(QWidget& window, const UserState& state) {
  const QSize size = state.WindowSize();
  if (size.isValid())
    window.resize(
        size.expandedTo(window.minimumSize()).boundedTo(window.maximumSize()));
  if (state.WindowMaximised())
    window.showMaximized();
  else
    window.show();
}

void RememberWindow(const QWidget& window, UserState& state) {
  const bool maximised = window.isMaximized();
  // A maximised window keeps the size it returns to.
  const QSize normal =
      maximised ? window.normalGeometry().size() : window.size();
  state.SetWindow(normal, maximised);
}

}  // namespace kx
