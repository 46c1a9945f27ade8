// SPDX-License-Identifier: GPL-3.0-or-later
// frmAbout: modeless, so the sweeps of the main window go on.
#pragma once

#include <QDialog>

#include "model/app.h"

namespace kx {
class AboutBox : public QDialog {
 public:
  explicit AboutBox(App& app, QWidget* parent = nullptr);

 private:
  App& app_;
};
}  // namespace kx
