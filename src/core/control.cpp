// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/control.h"

#include <string>
#include <utility>

namespace kx {

// Changes the plain control structs for code and user clicks, and keeps what pictures hold. Values
// are stored before a click handler runs, so the handler sees the new state. Text and spin box
// writes share one write counter, and drawing calls append to a picture until it is cleared.
void SetCheck(Control& box, int value) {
  if (box.value == value) return;
  box.value = value;
  if (box.click) box.click();
}

void UserToggle(Control& box) {
  box.value = box.value ? 0 : 1;
  if (box.click) box.click();
}

void SelectOption(const std::vector<Control*>& all, Control& option) {
  // The siblings are cleared before the chosen option's handler runs, and their own handlers are
  // not called.
  for (Control* c : all)
    if (c != &option && c->kind == Kind::Option && c->parent == option.parent)
      c->value = 0;
  if (option.value) return;
  option.value = 1;
  if (option.click) option.click();
}

void SetText(Control& box, std::string text) {
  box.caption = std::move(text);
  ++box.textWrites;
}

void SetSpin(Control& box, int value) {
  box.value = value;
  SetText(box, std::to_string(value));
}

void SetLineX(Control& line, float x) {
  line.x1 = x;
  line.x2 = x;
}

void ClearPicture(Control& picture) {
  // Size and digest must be taken before the clear below, or they would describe an empty drawing.
  picture.drawingBeforeSize = picture.drawing.size();
  picture.drawingBeforeDigest = DigestOf(picture.drawing);
  // The buffer keeps its memory for the next drawing.
  picture.drawing.clear();
  picture.texts.clear();
  ++picture.drawingGeneration;
}

void DrawSegment(Control& picture, float x1, float y1, float x2, float y2,
                 int32_t color, bool dashed, uint8_t pattern) {
  picture.drawing.push_back({x1, y1, x2, y2, color, dashed, pattern});
}

void DrawText(Control& picture, PictureText text) {
  picture.texts.push_back(std::move(text));
}

}  // namespace kx
