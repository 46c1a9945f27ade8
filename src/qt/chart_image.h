// SPDX-License-Identifier: GPL-3.0-or-later
// The chart as a picture to share: the chart with its scales, frequency
// axis and legend, the marker readouts as a table and a caption line, drawn
// the same way into a PNG, an SVG or the clipboard.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <string>

class QPainter;

namespace kx {

struct App;
class FormView;
class UserState;

// The picture's size in its own pixels (a PNG has more of its own).
QSize ChartPictureSize(const App& app);
// Paints the picture at `dpr` device pixels per picture pixel; `paths`
// draws the traces as painter paths (for the SVG).
void PaintChartPicture(QPainter& p, const App& app, qreal dpr, bool paths);

// The caption line: program and version, date, mode, limits, point count.
std::string ChartCaption(const App& app);

// At least 1200 pixels wide, whatever the window's size.
QImage ChartPng(const App& app);
QByteArray ChartSvg(const App& app);

// File › Save Chart Image…: PNG or SVG by the name's extension (the
// filter's when it has none), written whole or not at all; a Warning when
// it cannot be.
void OnSaveImage(App& app);
// Edit › Copy Chart: the PNG's picture on the clipboard.
void OnCopyChart(const App& app);

// Wires the two commands, and keeps the View menu's choices in `state`
// (when given) as soon as they change.
void AttachChartCommands(App& app, UserState* state);
// The View menu's choices as `state` remembers them; before the Load event.
void RestoreChartChoices(App& app, const UserState& state);

}  // namespace kx
