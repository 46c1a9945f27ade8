// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/caption_label.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace kx {

namespace {
// Judges whether a text colour stands out from what lies behind it, picks a black or white backing
// when it does not, and paints that backing under a label's text.
double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92
                            : std::pow((channel + 0.055) / 1.055, 2.4);
}
double Luminance(const QColor& c) {
  return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) +
         0.0722 * Linear(c.blueF());
}
}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The 0.05 keeps the ratio finite for black: white on black gives 1.05 / 0.05 = 21, equal
  // colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor CaptionBacking(const QColor& text, const QColor& backdrop) {
  if (ContrastRatio(text, backdrop) >= kMinCaptionContrast) return {};
  const QColor black(Qt::black), white(Qt::white);
  return ContrastRatio(text, black) >= ContrastRatio(text, white) ? black
                                                                  : white;
}

void CaptionLabel::SetBacking(const QColor& backing) {
  if (backing == backing_) return;
  backing_ = backing;
  update();
}

void CaptionLabel::paintEvent(QPaintEvent* e) {
  if (backing_.isValid() && !text().isEmpty()) {
    QPainter p(this);
    // Asks the style where the text will lie, so the backing follows alignment and layout
    // direction.
    QRect r = style()->itemTextRect(
        fontMetrics(), contentsRect(),
        QStyle::visualAlignment(layoutDirection(), alignment()), isEnabled(),
        text());
    r.adjust(-2, 0, 2, 0);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(backing_);
    p.drawRoundedRect(r.intersected(rect()), 2, 2);
  }
  // The label paints last, or the backing would cover its text.
  QLabel::paintEvent(e);
}

}  // namespace kx
