// Cable loss at the markers, cable length from the marker span, and the
// marker rule of the two cable modes.
#include "measure/cable.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/app.h"
#include "fakes.h"

namespace kx {
namespace {

using test::Rig;

const Locale kDot{'.', ','};
const Locale kComma{',', '.'};

// Level 0 dB at a reading of 512 with 60/1024 dB per count and no offsets.
void LevelFixture(App& app) {
  app.MagSign = 1;
  app.MagOffset = 0;
  app.settings.Champ = 10;
  app.Adc_mag.assign(11, 512.0f);
  app.Adc_ph.assign(11, 0.0f);
  app.LoopCal.assign(11, 0.0f);
  app.form.txtRLoffset.caption = "0";
}

TEST(CableLoss, HalfTheCalibratedLevelAtEachMarker) {
  struct Case {
    Locale loc;
    const char *min, *max, *avg;
  };
  for (const Case& c :
       {Case{kDot, "-3.2", "-1", "-2.1"}, Case{kComma, "-3,2", "-1", "-2,1"}}) {
    Rig rig(test::WorkingSettings(), c.loc);
    App& app = *rig;
    LevelFixture(app);
    app.Mkr1Point = 3;
    app.Mkr2Point = 7;
    // The held calibration counts: both markers read 0 dB raw.
    app.LoopCal[3] = 6.4f;
    app.LoopCal[7] = 2.0f;
    CableLossReadouts(app);
    EXPECT_EQ(app.form.txtMinCL.caption, c.min);
    EXPECT_EQ(app.form.txtMaxCL.caption, c.max);
    EXPECT_EQ(app.form.txtAvgCL.caption, c.avg);
    EXPECT_FLOAT_EQ(app.CableLossM1, -3.2f);
    EXPECT_FLOAT_EQ(app.CableLossM2, -1.0f);
  }
}

TEST(CableLoss, FollowsTheReadingAndTheOperatorOffset) {
  Rig rig;
  App& app = *rig;
  LevelFixture(app);
  app.Mkr1Point = 0;
  app.Mkr2Point = 10;
  app.Adc_mag[0] = 512 - 1024.0f / 60 * 8;  // -8 dB
  app.form.txtRLoffset.caption = "-2";      // level rises by 2 dB
  CableLossReadouts(app);
  EXPECT_EQ(app.form.txtMinCL.caption, "-3");
  EXPECT_EQ(app.form.txtMaxCL.caption, "1");
  EXPECT_EQ(app.form.txtAvgCL.caption, "-1");
}

TEST(CableLength, SpanVelocityFactorAndMultiplier) {
  struct Case {
    const char* vf;
    Locale loc;
    int16_t pll;
    double span;
    const char* metres;
    float factor;
  };
  const std::vector<Case> cases = {
      {"0.66", kDot, 1, 10e6, "9.90", 0.66f},
      {"0.66", kDot, 2, 10e6, "19.80", 0.66f},
      {"0.66", kComma, 1, 10e6, "9,90", 0.66f},
      // A comma is a decimal point only where the locale says so.
      {"0,66", kDot, 1, 10e6, "0.00", 0.0f},
      {"0,66", kComma, 1, 10e6, "9,90", 0.66f},
      // A zero span stays finite: 1.5e12 m times the factor.
      {"1", kDot, 1, 0, "1500000000000.00", 1.0f},
      {"1", kDot, 1, 1e6, "150.00", 1.0f},
  };
  for (const Case& c : cases) {
    Settings s = test::WorkingSettings();
    s.DDS_PLL = c.pll;
    s.InputVelFactor = 0.5f;
    Rig rig(s, c.loc);
    App& app = *rig;
    app.form.txt_VF.caption = c.vf;
    app.MkrBandwidth = c.span;
    CableLengthReadout(app);
    SCOPED_TRACE(std::string(c.vf) + " " + c.loc.decimal);
    EXPECT_EQ(app.form.txtMeters.caption, c.metres);
    EXPECT_FLOAT_EQ(app.settings.InputVelFactor, c.factor);
  }
}

TEST(CableMarkerRule, ByTheVisibleCableFrame) {
  struct Case {
    bool lossFrame, lengthFrame;
    int mkr1Before, mkr2Before;
    int mkr1, mkr2;
  };
  const std::vector<Case> cases = {
      {true, false, 0, 1, 1, 0},   // Cable Loss: marker 1 alone
      {false, true, 0, 0, 1, 1},   // Cable Length: both
      {false, false, 1, 1, 1, 1},  // other modes: untouched
      {false, false, 1, 0, 1, 0}, {false, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Rig rig;
    MainForm& f = rig->form;
    f.fraCableLoss.visible = c.lossFrame;
    f.fraCableLength.visible = c.lengthFrame;
    f.chkMkr1.value = c.mkr1Before;
    f.chkMkr2.value = c.mkr2Before;
    f.lblMinCL.caption = "x";
    CableMarkerRule(*rig);
    const bool both = c.mkr1 && c.mkr2;
    SCOPED_TRACE(testing::Message() << c.lossFrame << c.lengthFrame
                                    << c.mkr1Before << c.mkr2Before);
    EXPECT_EQ(f.chkMkr1.value, c.mkr1);
    EXPECT_EQ(f.chkMkr2.value, c.mkr2);
    EXPECT_EQ(f.lblMinCL.caption, both ? "Min." : "");
    for (Control* ctl : {&f.lblAvgCL, &f.lblMaxCL, &f.txtAvgCL, &f.txtMaxCL})
      EXPECT_EQ(ctl->visible, both) << ctl->name;
    EXPECT_TRUE(f.txtMinCL.visible);
  }
}

}  // namespace
}  // namespace kx
