// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/handlers.h"
#include "model/app.h"

// Wiring the handlers onto an App built from empty Ports leaves chkHold findable.
TEST(Smoke, FormHasControls) {
  kx::App app(kx::Ports{});
  kx::WireHandlers(app);
  EXPECT_NE(app.form.Find("chkHold"), nullptr);
}
