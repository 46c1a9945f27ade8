// SPDX-License-Identifier: GPL-3.0-or-later
// Captions in the operator's colours stay readable: every label's text
// reaches 4.5:1 against what it stands on, whatever the trace colours.
#include <gtest/gtest.h>

#include <QImage>
#include <map>

#include "app/form_load.h"
#include "fakes.h"
#include "qt/caption_label.h"
#include "qt/form_view.h"
#include "qt_app.h"

namespace kx {
namespace {

QColor Rgb(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, c >> 16); }

TEST(CaptionContrast, RatioIsTheRelativeLuminanceOne) {
  const QColor grey(0xEF, 0xEF, 0xEF);  // the window's grey
  struct Case {
    QColor a, b;
    double ratio;
  } cases[] = {
      {Qt::black, Qt::white, 21.0}, {Qt::white, Qt::white, 1.0},
      {Rgb(65535), grey, 1.07},     // the sample file's yellow phase
      {Rgb(16776960), grey, 1.09},  // cyan Rs
      {Rgb(65280), grey, 1.19},     // green level
      {Rgb(255), Qt::black, 5.25},  // the red marker on the chart
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01)
        << c.a.name().toStdString() << " on " << c.b.name().toStdString();
}

TEST(CaptionContrast, BackingOnlyWhereNeededAndAlwaysEnough) {
  const QColor backdrops[] = {QColor(0xEF, 0xEF, 0xEF), Qt::black, Qt::white,
                              QColor(0x76, 0x76, 0x76)};
  // The sample file's trace colours, the markers', and the hardest cases:
  // mid greys whose luminance sits where black and white contrast least.
  const int32_t texts[] = {65535,    65280,    16711935, 16776960, 33023,
                           255,      16711680, 0xC000,   0,        16777215,
                           0x767676, 0x777777, 0x808080, 0xC0C0C0, 0x3F3F3F};
  for (const QColor& back : backdrops) {
    for (int32_t t : texts) {
      const QColor text = Rgb(t);
      SCOPED_TRACE(text.name().toStdString() + " on " +
                   back.name().toStdString());
      const QColor backing = CaptionBacking(text, back);
      const double plain = ContrastRatio(text, back);
      EXPECT_EQ(backing.isValid(), plain < kMinCaptionContrast);
      const QColor under = backing.isValid() ? backing : back;
      EXPECT_GE(ContrastRatio(text, under), kMinCaptionContrast);
    }
  }
}

// The most common colour of an image.
QColor Dominant(const QImage& img) {
  std::map<QRgb, int> count;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ++count[img.pixel(x, y)];
  QRgb best = 0;
  int most = -1;
  for (auto [rgb, n] : count)
    if (n > most) best = rgb, most = n;
  return QColor(best);
}

// In the real window: what lies under each label is read from the painted
// window with the label hidden, so the check knows neither the labels nor
// how the view picks their backgrounds.
TEST(CaptionContrast, EveryLabelInTheWindowReadsWell) {
  struct Colours {
    const char* what;
    float s1, s2, s3, s4, s5, s6;
    float chart;
  } sets[] = {
      {"sample file", 65535, 65280, 16711935, 16776960, 33023, 255, 0},
      {"greys, white chart", 0x777777, 0xEFEFEF, 0x767676, 0xFFFFFF, 0x808080,
       0x000000, 0xFFFFFF},
  };
  for (const Colours& c : sets) {
    SCOPED_TRACE(c.what);
    test::EnsureQtApp();
    Settings s = test::WorkingSettings();
    s.colorS1 = c.s1, s.colorS2 = c.s2, s.colorS3 = c.s3;
    s.colorS4 = c.s4, s.colorS5 = c.s5, s.colorS6 = c.s6;
    s.BackGround = c.chart;
    test::Rig rig(s);
    FormLoad(*rig);
    FormView view(*rig);
    view.RunTick();
    view.show();
    int checked = 0;
    for (CaptionLabel* label : view.findChildren<CaptionLabel*>()) {
      if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
      const QRect where(label->mapTo(&view, QPoint(0, 0)), label->size());
      label->hide();
      const QColor under = Dominant(view.grab(where).toImage());
      label->show();
      const QColor text = label->palette().color(QPalette::WindowText);
      const QColor behind =
          label->Backing().isValid() ? label->Backing() : under;
      EXPECT_GE(ContrastRatio(text, behind), kMinCaptionContrast)
          << label->objectName().toStdString() << " "
          << text.name().toStdString() << " on " << behind.name().toStdString();
      ++checked;
    }
    EXPECT_GT(checked, 30);
  }
}

}  // namespace
}  // namespace kx
