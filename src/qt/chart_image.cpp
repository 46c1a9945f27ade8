// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/chart_image.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/chart_choices.h"
#include "core/numbers.h"
#include "core/shown_text.h"
#include "core/tr.h"
#include "core/version.h"
#include "files/file_names.h"
#include "files/file_write.h"
#include "model/app.h"
#include "platform/user_state.h"
#include "qt/caption_label.h"
#include "qt/chart_widget.h"
#include "qt/colours.h"

namespace kx {

namespace {

// Draws the chart, its scales and the marker readouts from the form's controls into one picture,
// and hands that out as PNG, SVG or clipboard image. FrameOf and TableOf measure and collect what
// the window shows; ChartPictureSize turns that into a size, and PaintChartPicture computes the
// same layout again while drawing. The form must therefore not change between sizing and painting.
// The exporters differ just in paint device, pixel ratio and how traces are drawn. The last
// functions connect the menu entries to these exporters and carry the View choices to and from the
// user's state.
constexpr double kMargin = 10;    // around everything, picture pixels
constexpr double kCaptionH = 22;  // the caption line's row
constexpr int kMinPngWidth = 1200;

// OnSaveImage gives this text both to the dialog and to FilterExtension, so the extension added to
// a bare name belongs to a filter the dialog offered.
std::string ImageFilter() {
  return Tr("Files", "PNG image") + " (*.png)|*.png|" +
         Tr("Files", "SVG image") + " (*.svg)|*.svg|";
}

double Px(double twips) { return twips / kTwipsPerPixel; }

// The part of the window the picture takes: from the left scale's labels
// to the right one's, from the top SWR label to the axis titles.
struct Frame {
  double left = 0, right = 0, top = 0, bottom = 0;  // twips
};
// Starts from the chart's own box and grows it to take in each scale control. Visibility is not
// checked, so a hidden label still keeps its room.
Frame FrameOf(const MainForm& f) {
  const Control& pic = f.picGraph1;
  Frame fr{pic.left, pic.left + pic.width, pic.top, pic.top + pic.height};
  std::vector<const Control*> items;
  for (Control* c : const_cast<MainForm&>(f).ScaleControls())
    items.push_back(c);
  for (const Control* c : items) {
    // A line is measured by its end points and widens the frame sideways only; top and bottom come
    // from the chart and the other controls.
    if (c->kind == Kind::Line) {
      fr.left = std::min({fr.left, double{c->x1}, double{c->x2}});
      fr.right = std::max({fr.right, double{c->x1}, double{c->x2}});
      continue;
    }
    fr.left = std::min(fr.left, double{c->left});
    fr.right = std::max(fr.right, double{c->left} + c->width);
    fr.top = std::min(fr.top, double{c->top});
    fr.bottom = std::max(fr.bottom, double{c->top} + c->height);
  }
  return fr;
}

// The marker readouts as the window shows them: a heading row, then a row
// per marker shown.
struct Table {
  std::vector<std::string> heads;
  struct Row {
    std::string marker;
    int32_t colour = 0;
    std::vector<std::string> cells;
  };
  std::vector<Row> rows;
};
// Empty heads mean there is no table: TableHeight then adds nothing and PaintChartPicture stops
// before drawing one.
Table TableOf(const MainForm& f) {
  Table t;
  if (!f.fraDataReadout.visible) return t;
  const Control* heads[] = {&f.lblMkrSWR, &f.lblMkrZ,  &f.lblMkrRL, &f.lblMkrPH,
                            &f.lblMKrRS,  &f.lblMkrXS, &f.lblMkrXJ};
  // One flag for each value column, in the order of heads. The cell lists passed to row must keep
  // that order, or values land under the wrong heading.
  std::vector<bool> shown;
  t.heads.push_back(f.lblMkrFreq.caption);
  for (const Control* h : heads) {
    shown.push_back(h->visible);
    if (h->visible) t.heads.push_back(h->caption);
  }
  auto row = [&](const std::string& name, const Control& freq,
                 std::vector<const Control*> cells) {
    Table::Row r{name, freq.foreColor, {freq.caption}};
    const QPalette palette = QApplication::palette();
    // The third marker passes six cells for seven columns, so its row simply ends before the last
    // one.
    for (size_t k = 0; k < cells.size() && k < shown.size(); ++k) {
      if (!shown[k]) continue;
      // A value whose trace is off stands in its box's own colour: unseen.
      const Control& c = *cells[k];
      const bool seen =
          ToQColor(c.foreColor, palette) != ToQColor(c.backColor, palette);
      // An unseen value still adds an empty cell; leaving it out would shift the later values one
      // column to the left.
      r.cells.push_back(seen ? c.caption : std::string());
    }
    t.rows.push_back(std::move(r));
  };
  if (f.chkMkr1.Checked())
    row(f.chkMkr1.caption, f.lblMkr1Freq,
        {&f.txtMkr1SWR, &f.txtMkr1Z, &f.txtMkr1RL, &f.txtMkr1PH, &f.txtMkr1RS,
         &f.txtMkr1XS, &f.txtMkr1XJ});
  if (f.chkMkr2.Checked())
    row(f.chkMkr2.caption, f.lblMkr2Freq,
        {&f.txtMkr2SWR, &f.txtMkr2Z, &f.txtMkr2RL, &f.txtMkr2PH, &f.txtMkr2RS,
         &f.txtMkr2XS, &f.txtMkr2XJ});
  if (f.fraMinSWR.visible)
    row(f.fraMinMkr.caption, f.lblMkr3Freq,
        {&f.txtMkr3SWR, &f.txtMkr3Z, &f.txtMkr3RL, &f.txtMkr3PH, &f.txtMkr3RS,
         &f.txtMkr3XS});
  if (t.rows.empty()) t.heads.clear();
  return t;
}

// Widths of the marker column, the frequency column and each value column, in picture pixels.
constexpr double kMarkerCol = 150, kFreqCol = 110, kCol = 78;

// Must match the drawing in PaintChartPicture: the same row height, one row more for the headings,
// and the 12 pixels of space above the table.
double TableHeight(const Table& t, const QFontMetricsF& fm) {
  if (t.heads.empty()) return 0;
  return (fm.height() + 6) * static_cast<double>(t.rows.size() + 1) + 12;
}

QFont PictureFont() {
  QFont font = QApplication::font();
  font.setPointSize(8);
  return font;
}

}  // namespace

std::string ChartCaption(const App& app) {
  const MainForm& f = app.form;
  std::string mode;
  // If several buttons are checked, the last one gives the mode; with none, the caption leaves the
  // mode out.
  for (const ToolButton& b : f.toolbar)
    if (b.checked) mode = b.caption;
  double start = app.limits.SweepStart, stop = app.limits.SweepStop;
  // Champ is one less than the number of points, so 100 stands for 101 points.
  long points = static_cast<long>(app.settings.Champ) + 1;
  // A sweep that exists overrides the limits and settings, which may have been changed since it
  // was set up.
  if (app.sweep) {
    start = app.sweep->start;
    stop = app.sweep->stop;
    points = static_cast<long>(app.sweep->champ) + 1;
  }
  const Locale& loc = app.io.locale;
  // This is the time the caption is made, not the time of the sweep.
  const std::string date =
      QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm").toStdString();
  std::string line =
      std::string(kAppTitle) + " " + VersionNumber() + "  |  " + date;
  if (!mode.empty()) line += "  |  " + mode;
  line += "  |  " + Fill(Tr("Chart image", "%1 - %2 MHz  |  %3 points"),
                         {FormatLocale(static_cast<float>(start / 1e6), loc),
                          FormatLocale(static_cast<float>(stop / 1e6), loc),
                          std::to_string(points)});
  return line;
}

QSize ChartPictureSize(const App& app) {
  const Frame fr = FrameOf(app.form);
  const QFont font = PictureFont();
  const QFontMetricsF fm(font);
  const double w = Px(fr.right - fr.left) + 2 * kMargin;
  const double h = kMargin + kCaptionH + Px(fr.bottom - fr.top) +
                   TableHeight(TableOf(app.form), fm) + kMargin;
  // Rounded up, so that a fraction of a pixel at the right or bottom edge is not cut off.
  return {static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
}

// Paints from back to front: paper, chart, paper around the chart, then caption, scales, labels
// and table. A later step may cover an earlier one, so the order matters.
void PaintChartPicture(QPainter& p, const App& app, qreal dpr, bool paths) {
  const MainForm& f = app.form;
  const QPalette palette = QApplication::palette();
  const QSize size = ChartPictureSize(app);
  const QColor paper(Qt::white), ink(Qt::black);
  p.fillRect(QRect(QPoint(0, 0), size), paper);
  p.setFont(PictureFont());
  const QFontMetricsF fm(p.font());

  // Window twips to picture pixels.
  const Frame fr = FrameOf(f);
  // Moves the frame's top left corner to just inside the margin and below the caption row:
  // at(fr.left, fr.top) is (10, 32).
  const double ox = kMargin - Px(fr.left),
               oy = kMargin + kCaptionH - Px(fr.top);
  auto at = [&](double x, double y) { return QPointF(ox + Px(x), oy + Px(y)); };

  const Control& pic = f.picGraph1;
  const QPointF chartAt = at(pic.left, pic.top);
  const QSize chartSize(static_cast<int>(std::lround(Px(pic.width))),
                        static_cast<int>(std::lround(Px(pic.height))));
  {
    // The shift and the clip hold for the chart alone; restore() must end them before anything
    // outside it is drawn.
    p.save();
    p.translate(chartAt);
    p.setClipRect(QRect(QPoint(0, 0), chartSize));
    TracePicture traces;
    traces.Take(pic);
    const ChartOverlay overlay = OverlayOf(app);
    PaintChart(p, traces, f, chartSize, dpr, palette, overlay, paths);
    p.restore();
  }
  // Whatever of a trace runs past the chart is covered, where a clip is
  // not kept (an SVG reader may not).
  const QRectF chart(chartAt, QSizeF(chartSize));
  // These four bands surround the chart. They must come before the caption and the scale labels,
  // which lie in the same area and would be painted over.
  p.fillRect(QRectF(0, 0, size.width(), chart.top()), paper);
  p.fillRect(QRectF(0, chart.bottom(), size.width(), size.height()), paper);
  p.fillRect(QRectF(0, chart.top(), chart.left(), chart.height()), paper);
  p.fillRect(QRectF(chart.right(), chart.top(), size.width(), chart.height()),
             paper);
  p.setPen(ink);
  p.drawText(QRectF(kMargin, kMargin, size.width() - 2 * kMargin, kCaptionH),
             Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromStdString(ChartCaption(app)));

  // The scales' ticks and labels, and the marker captions over the chart.
  PaintLines(
      p, f, nullptr, [&](float x, float y) { return at(x, y); }, palette);
  // A label in a trace's colour gets the backing the window gives it.
  auto label = [&](const Control& c, QPointF origin, const QColor& under) {
    // Lines among the scale controls are left out here because PaintLines draws them.
    if (!c.visible || c.caption.empty() || c.kind != Kind::Label) return;
    const QColor fore = ToQColor(c.foreColor, palette);
    const QRectF box(origin + QPointF(Px(c.left), Px(c.top)),
                     QSizeF(Px(c.width), Px(c.height)));
    // TextDontClip lets a text wider than its control show in full; the backing is measured with
    // the same flags and so covers it.
    const int flags = ToAlign(c.align) | Qt::TextDontClip;
    const QString text = QString::fromStdString(c.caption);
    if (const QColor backing = CaptionBacking(fore, under); backing.isValid())
      p.fillRect(p.boundingRect(box, flags, text).adjusted(-1, 0, 1, 0),
                 backing);
    p.setPen(fore);
    p.drawText(box, flags, text);
  };
  // Scale controls are placed relative to the window and stand on paper. Labels whose parent is
  // the chart are placed relative to it and stand on its back colour, so both origin and backdrop
  // differ.
  for (Control* c : const_cast<MainForm&>(f).ScaleControls())
    label(*c, QPointF(ox, oy), paper);
  for (const Control* c : f.all)
    if (c->parent == &pic && c->kind == Kind::Label)
      label(*c, chartAt, ToQColor(pic.backColor, palette));

  // The readouts.
  const Table t = TableOf(f);
  if (t.heads.empty()) return;
  const double rowH = fm.height() + 6;
  double y = oy + Px(fr.bottom) + 12;
  // The left edge of heading k, which is also the right edge of the column before it: 160 for the
  // frequency, 270 for the first value, 348 for the second.
  auto colX = [&](size_t k) {
    return kMargin + kMarkerCol + (k == 0 ? 0 : kFreqCol + kCol * (k - 1));
  };
  const double right = colX(t.heads.size());
  p.setPen(QColor(0xA0, 0xA0, 0xA0));
  // One line more than there are rows, counting the heading: two markers make three rows and four
  // lines.
  for (size_t r = 0; r <= t.rows.size() + 1; ++r)
    p.drawLine(QPointF(kMargin, y + rowH * r), QPointF(right, y + rowH * r));
  auto cell = [&](size_t col, size_t row, const std::string& text,
                  const QColor& c, Qt::Alignment a) {
    const double x0 = col == 0 ? kMargin : colX(col - 1);
    const double x1 = colX(col);
    p.setPen(c);
    p.drawText(QRectF(x0 + 4, y + rowH * row, x1 - x0 - 8, rowH),
               a | Qt::AlignVCenter, QString::fromStdString(text));
  };
  // Column 0 holds the marker names and has no heading, so headings and cells start at column 1.
  for (size_t k = 0; k < t.heads.size(); ++k)
    cell(k + 1, 0, t.heads[k], ink, Qt::AlignHCenter);
  for (size_t r = 0; r < t.rows.size(); ++r) {
    const Table::Row& row = t.rows[r];
    cell(0, r + 1, row.marker, ToQColor(row.colour, palette), Qt::AlignLeft);
    for (size_t k = 0; k < row.cells.size(); ++k)
      cell(k + 1, r + 1, row.cells[k], ink,
           k == 0 ? Qt::AlignRight : Qt::AlignHCenter);
  }
}

QImage ChartPng(const App& app) {
  const QSize size = ChartPictureSize(app);
  // A whole factor of at least 2: a picture 500 wide needs 1200 / 500 = 2.4, so 3, giving 1500
  // pixels; one 800 wide takes 2, giving 1600.
  const qreal dpr = std::max<qreal>(
      2, std::ceil(static_cast<qreal>(kMinPngWidth) / size.width()));
  // The new image's pixels are not set yet; PaintChartPicture fills the whole area with paper
  // first.
  QImage image(size * dpr, QImage::Format_RGB32);
  // Set before the painter starts, so that it draws in picture pixels and scales them up itself.
  image.setDevicePixelRatio(dpr);
  QPainter p(&image);
  PaintChartPicture(p, app, dpr, false);
  p.end();
  return image;
}

QByteArray ChartSvg(const App& app) {
  const QSize size = ChartPictureSize(app);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  // Fonts at the screen's 96 dpi, as the picture's pixels are.
  svg.setResolution(96);
  svg.setTitle(
      QString::fromStdString(Fill(Tr("Chart image", "%1 chart"), {kAppTitle})));
  svg.setDescription(QString::fromStdString(ChartCaption(app)));
  QPainter p(&svg);
  PaintChartPicture(p, app, 1, true);
  // The generator writes the document out when painting ends, so bytes is complete only after
  // this.
  p.end();
  return bytes;
}

void OnSaveImage(App& app) {
  const std::optional<std::string> chosen =
      app.io.dialogs->SaveFile(ImageFilter(), "");
  if (!chosen || chosen->empty()) return;  // cancelled: nothing to report
  const std::string name =
      WithDefaultExtension(*chosen, FilterExtension(ImageFilter()));
  const QString lower = QString::fromStdString(name).toLower();
  QByteArray bytes;
  // The test ignores case, so "Chart.SVG" is an SVG too. A name with any other extension gets PNG
  // data.
  if (lower.endsWith(".svg")) {
    bytes = ChartSvg(app);
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ChartPng(app).save(&buffer, "PNG");
  }
  std::string reason;
  // The picture is already complete in memory here, so drawing is over before the file is touched.
  if (!ReplaceFile(name,
                   std::string_view(bytes.constData(),
                                    static_cast<size_t>(bytes.size())),
                   reason))
    app.io.dialogs->Message(
        Tr("Files", "The chart image could not be saved to") + "\n" +
            ShownText(name) + "\n\n" + reason,
        Tr("Messages", "Warning"), MsgIcon::Exclamation);
}

void OnCopyChart(const App& app) {
  QApplication::clipboard()->setImage(ChartPng(app));
}

// The handlers keep references to app and state, so both must outlive the menus. Call it once: a
// second call would wrap the View handlers again.
void AttachChartCommands(App& app, UserState* state) {
  for (Menu& m : app.form.menus)
    for (MenuEntry& e : m.entries) {
      if (e.name == "mnuSaveImage") e.click = [&app] { OnSaveImage(app); };
      if (e.name == "mnuCopyChart") e.click = [&app] { OnCopyChart(app); };
      const bool view = e.name == "mnuSwr10" || e.name == "mnuSwr3" ||
                        e.name == "mnuSwr2" || e.name == "mnuLegend";
      if (view && state) {
        // The entry's own handler is copied before it is replaced and runs first, since it updates
        // the choices that SetChart then stores.
        std::function<void()> choose = e.click;
        e.click = [&app, state, choose] {
          if (choose) choose();
          state->SetChart(app.chart.choices.swrTop, app.chart.choices.legend);
        };
      }
    }
}

// Sets the choices directly rather than through the menu handlers, so restoring them writes
// nothing back to the state.
void RestoreChartChoices(App& app, const UserState& state) {
  app.chart.choices.swrTop = state.SwrTop();
  app.chart.choices.legend = state.Legend();
  ShowChartChoices(app);
}

}  // namespace kx
