/*
 * Wires an App without ports and checks that chkHold exists.
 */
#include <gtest/gtest.h>

#include "model/app.h"
#include "app/handlers.h"

TEST(Smoke, FormHasControls) {
  kx::App app(kx::Ports{});
  kx::WireHandlers(app);
  EXPECT_NE(app.form.Find("chkHold"), nullptr);
}
