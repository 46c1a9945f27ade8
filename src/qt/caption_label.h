// SPDX-License-Identifier: GPL-3.0-or-later
// Labels whose text colour is the operator's choice (trace colours on the
// grey window, marker colours on the chart) can vanish against what lies
// behind them. Such a label keeps its colour and gets a backing, black or
// white, tight around the text, so that the text stays readable.
#pragma once

#include <QColor>
#include <QLabel>

namespace kx {

// Contrast of two colours by relative luminance, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast a caption's text must reach.
inline constexpr double kMinCaptionContrast = 4.5;

// The backing a text of colour `text` needs on `backdrop`: invalid when it
// reads well as it is, else black or white, whichever contrasts more (one of
// the two always reaches 4.5:1).
QColor CaptionBacking(const QColor& text, const QColor& backdrop);

class CaptionLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  void SetBacking(const QColor& backing);
  QColor Backing() const { return backing_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QColor backing_;
};

}  // namespace kx
