#include <gtest/gtest.h>

#include "model/app.h"

TEST(Smoke, FormHasControls) {
  kx::App app(kx::Ports{});
  EXPECT_NE(app.form.Find("chkHold"), nullptr);
}
