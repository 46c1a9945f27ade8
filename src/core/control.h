// SPDX-License-Identifier: GPL-3.0-or-later
// Plain-data model of the window controls. The Qt layer mirrors these
// structs onto widgets; every handler works on the structs only, so the whole
// program can be driven and checked without a display.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/drawing.h"

namespace kx {

// Positions and sizes are in twips: 15 to the pixel at 96 dpi.
constexpr float kTwipsPerPixel = 15;

// Colours are whole numbers red + 256 * green + 65536 * blue.
constexpr int32_t kBlack = 0;
constexpr int32_t kRed = 255;
constexpr int32_t kGreen = 0xC000;       // RGB 0, 192, 0
constexpr int32_t kBrightGreen = 65280;  // RGB 0, 255, 0
constexpr int32_t kBlue = 16711680;
constexpr int32_t kWhite = 16777215;
// The system's button-face colour: a marker value the view maps to its
// palette, so the model can tell "system colour" from any RGB value.
constexpr int32_t kButtonFace = INT32_MIN + 15;
// The system's window-background colour (text boxes).
constexpr int32_t kWindowBack = INT32_MIN + 5;
constexpr int32_t kWindowText = INT32_MIN + 8;

enum class Kind {
  Label,
  TextBox,
  CheckBox,
  Option,
  Button,
  Frame,
  Line,
  Slider,
  ProgressBar,
  Picture,
  Image,
  Table,     // rows of text under column headings
  ComboBox,  // one of `items`, its index in `value`
  SpinBox,   // a whole number in minimum..maximum, put in use on Enter
};

// The dash of a dashed line: the grid's, or one no grid line uses, for the
// kept sweep and the reference traces.
enum DashPattern : uint8_t {
  kDashGrid = 0,
  kDashMemory = 1,
  kDashReference = 2,  // the first of kMaxReferences
};
inline constexpr int kMaxReferences = 4;

// The side of its point a text on a picture lies on, or centred on it.
enum class TextSide : uint8_t {
  Centre,
  Right,
  AboveRight,
  Above,
  AboveLeft,
  Left,
  BelowLeft,
  Below,
  BelowRight,
};

// A text written on a picture box at a point of its twips. The view sets it
// on its side of the point, `clearance` twips off; one that may move tries
// the other sides where it would cover another text or cross the picture's
// edge. Movable texts take their room first, in their order, then the
// fixed ones in theirs; a text that finds no room is left out.
struct PictureText {
  float x = 0, y = 0;
  std::string text;
  int32_t color = 0;
  TextSide side = TextSide::Centre;
  float clearance = 0;
  bool movable = false;
  bool operator==(const PictureText&) const = default;
};

struct Control {
  std::string name;
  Kind kind = Kind::Label;
  Control* parent = nullptr;  // frame or picture the control sits in

  std::string caption;  // caption of labels, buttons, frames; text of boxes
  std::string tooltip;
  std::string accessibleName;  // for controls that show no caption

  bool visible = true;
  bool enabled = true;

  // Position relative to the parent (or the window's client area), twips.
  float left = 0, top = 0, width = 0, height = 0;

  int32_t foreColor = kWindowText;
  int32_t backColor = kButtonFace;
  bool graphical = false;    // button that shows its back colour
  bool transparent = false;  // label without a background
  bool bold = false;
  int fontPoints = 0;  // 0: the window's default size
  enum class Align { Left, Center, Right } align = Align::Left;
  bool readOnly = false;
  int maxLength = 0;    // 0: unlimited
  bool border = false;  // labels drawn with a sunken border
  // A label that shows a value: like a box, the view never cuts its text
  // off but sets it smaller where it would not fit.
  bool showsValue = false;

  // Counts SetText's writes, so that the view tells a write from code, even
  // of the text the box already holds, from what the user is typing.
  uint32_t textWrites = 0;

  // Check box 0/1, option 0/1, slider position, progress-bar value, the
  // index of a combo box's choice, the number a spin box holds in use.
  int value = 0;
  std::vector<std::string> items;  // a combo box's choices
  int minimum = 0, maximum = 0;

  // Tables: the column headings and the rows of texts under them, with a
  // tooltip per row (empty for none).
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> rowTips;

  // Lines: end points relative to the parent, colour and style.
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t borderColor = kBlack;
  bool dashed = false;

  // Picture boxes keep what was drawn and written until cleared.
  Drawing drawing;
  std::vector<PictureText> texts;
  uint64_t drawingGeneration = 0;  // bumped on every clear
  // What the last clear removed, its size and digest, so that a viewer can
  // tell a sweep drawn again unchanged without a copy of it.
  size_t drawingBeforeSize = 0;
  DrawingDigest drawingBeforeDigest;

  // Click handler: buttons, check boxes (when the value changes), options.
  std::function<void()> click;

  bool Checked() const { return value != 0; }
};

// Sets a check box from code. Its Click handler runs only when the value
// really changes, as the toolkit the program was designed for does; the
// program relies on that for Hold, the calibration box and Bands.
void SetCheck(Control& box, int value);

// What a user click does to a check box: toggle and run the handler.
void UserToggle(Control& box);

// Selects an option among `all`: the other options of its parent are
// cleared and its Click handler runs if it was not selected already.
void SelectOption(const std::vector<Control*>& all, Control& option);

// Writes a text box from code. The write wins over text the user has typed
// into the box and not yet applied: that text is dropped.
void SetText(Control& box, std::string text);

// Writes a spin box's number from code; like SetText, the write wins over a
// number typed and not yet applied.
void SetSpin(Control& box, int value);

void SetLineX(Control& line, float x);

void ClearPicture(Control& picture);
void DrawSegment(Control& picture, float x1, float y1, float x2, float y2,
                 int32_t color, bool dashed = false,
                 uint8_t pattern = kDashGrid);
void DrawText(Control& picture, PictureText text);

}  // namespace kx
