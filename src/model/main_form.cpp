// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/main_form.h"

#include "core/tr.h"
#include "core/version.h"

namespace kx {

namespace {
// Builds the main window as plain data: the constructor fills the title, menus and toolbar, then
// Layout places each control through Add or AddLine. Both append to the list all, which Find
// searches by name and Select hands on, so a control that is not added there cannot be found.
// Parents are added before their children, and a control added later lies above an earlier one in
// the same place. Many frames share one spot; Layout's visible flags give the opening state, which
// suits Reflection mode, the button the constructor checks. StatusLine later arbitrates between
// three status labels that overlap in the same way.
constexpr int32_t kGrid = 0x505050;       // grid lines on the black chart
constexpr int32_t kLightCyan = 0xFFFFC0;  // RGB 192, 255, 255
constexpr float kRow = 255;               // check box / option height
constexpr float kLabelH = 195;
constexpr float kBoxH = 285;
}  // namespace

// Fills in a member that already exists in the form and registers its address, so nothing is
// allocated and the pointers in all stay good only as long as this form stays where it is. Left
// and top count from the parent, or from the window when parent is null. Colours, alignment and
// visibility are changed by the caller after this returns, since the defaults set here would
// overwrite earlier values.
Control& MainForm::Add(Control& c, const char* name, Kind kind, Control* parent,
                       const std::string& caption, float left, float top,
                       float width, float height) {
  c.name = name;
  c.kind = kind;
  c.parent = parent;
  c.caption = caption;
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  switch (kind) {
    // Boxes for typing get the window colours. Labels let what is behind them show through, so a
    // label that wants its own background must switch transparent off again, as lblPoints and
    // lblvol do.
    case Kind::TextBox:
    case Kind::SpinBox:
      c.backColor = kWindowBack;
      c.foreColor = kWindowText;
      break;
    case Kind::Label:
      c.transparent = true;
      c.foreColor = kBlack;
      break;
    default:
      break;
  }
  // The order of these calls is the order of the list: parents first, and among controls in one
  // place the later one on top. Adding a control twice would list it twice.
  all.push_back(&c);
  return c;
}

// A line is described by its two end points, so the rectangle passed to Add is all zeros. The
// points count from the parent: a grid line in picGraph1 starts at 0, while an axis tick beside
// the chart has to include the chart's own left and top.
Control& MainForm::AddLine(Control& c, const char* name, Control* parent,
                           float x1, float y1, float x2, float y2,
                           int32_t color) {
  Add(c, name, Kind::Line, parent, "", 0, 0, 0, 0);
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.borderColor = color;
  return c;
}

// Returns the entry in menus itself and not a copy, so a change made through the pointer changes
// the form. An unknown name gives null.
Menu* MainForm::FindMenu(const std::string& name) {
  for (Menu& m : menus)
    if (m.name == name) return &m;
  return nullptr;
}

// A linear search by exact, case-sensitive name: "Opt10Hz" is found, "opt10Hz" is not. The first
// match wins, so names have to stay unique; an unknown name gives null.
Control* MainForm::Find(const std::string& name) {
  for (Control* c : all)
    if (c->name == name) return c;
  return nullptr;
}

// Searches the entries of every menu in turn, so an entry's name must be unique over all menus and
// not just within its own. The constructor uses the result without a null check; renaming an entry
// there means renaming it in both places.
MenuEntry* MainForm::FindMenuEntry(const std::string& name) {
  for (Menu& m : menus)
    for (MenuEntry& e : m.entries)
      if (e.name == name) return &e;
  return nullptr;
}

// Passes the whole list along with the chosen option, because the options are plain members with
// no group object of their own; a parent frame is what they have in common.
void MainForm::Select(Control& option) { SelectOption(all, option); }

// Sets or, with an empty text, clears the message about the sweep. Clearing drops the tooltip too,
// so that an old explanation cannot stay on a label without text, and StatusLine then brings back
// whatever the message had covered.
void MainForm::SweepStatus(const std::string& text,
                           const std::string& tooltip) {
  lblSweepStatus.caption = text;
  lblSweepStatus.tooltip = text.empty() ? "" : tooltip;
  StatusLine();
}

// Shows exactly one of three labels that lie on the same spot of the status bar: the sweep message
// first, then the simulator's file, else the port. With both captions set the sweep message shows;
// once it is emptied the file name returns. Code that changes lblSimFile's caption directly must
// call this afterwards, or the old choice stays on show.
void MainForm::StatusLine() {
  const bool sweep = !lblSweepStatus.caption.empty();
  const bool file = !sweep && !lblSimFile.caption.empty();
  lblSweepStatus.visible = sweep;
  lblSimFile.visible = file;
  lblPortStatus.visible = !sweep && !file;
}

// Handles a user's click on an option, including one that is already selected. In that case the
// option's own handler is run from here, so clicking the current band again acts again; for an
// option that was not selected, nothing beyond Select is called.
void MainForm::UserSelect(Control& option) {
  // Read before Select, which can change the value; read afterwards, a first click could not be
  // told from a repeated one.
  bool was = option.value != 0;
  Select(option);
  if (was && option.click) option.click();
}

// Derives the title on each call from the first checked toolbar button, giving the base caption, "
// - " and the button's translated caption. The member caption itself stays without the mode, so
// modes never pile up in it. With no button checked the base caption is returned alone.
std::string MainForm::Title() const {
  for (const ToolButton& b : toolbar)
    if (b.checked) return caption + " - " + b.caption;
  return caption;
}

// Collects the labels, axis lines and ticks around the chart, so that they can be treated as one
// group. They have no common parent to act on, unlike the grid lines, which are children of
// picGraph1 and are left out here. The list is kept by hand: a new scale control placed in Layout
// must be entered here as well.
std::vector<Control*> MainForm::ScaleControls() {
  std::vector<Control*> out = {
      &lbl0dB,     &Line4,      &lblSWRy,   &lblswr10,  &lblswr75,  &lblswr50,
      &lblswr30,   &lblswr15,   &lblswr1,   &lblRL_SWR, &lbl3db,    &lbl10dB,
      &lbl20dB,    &lbl30dB,    &LineRL1,   &LineRL2,   &LineRL3,   &LineRL4,
      &y1,         &y2,         &lblPHlab,  &lbl0ohm,   &lbl50ohm,  &lbl75ohm,
      &lbl150ohm,  &lbl225ohm,  &lbl300ohm, &LinePH1,   &LinePH2,   &LinePH3,
      &LinePH4,    &LinePH5,    &lblPH_XRZ, &lbl0ohm2,  &lbl75ohm2, &lbl150ohm2,
      &lbl225ohm2, &lbl300ohm2, &Line50ohm};
  // Taken by reference, because the list must point at the form's own labels; a loop over copies
  // would leave dangling pointers.
  for (Control& c : lblFreq) out.push_back(&c);
  return out;
}

// The order matters at two points: the menus must exist before their entries are checked by name,
// and the toolbar must be filled before its first button is. Texts are translated while this runs
// and stored as plain strings, so the language has to be chosen before the form is built.
MainForm::MainForm() {
  // The version goes in through the %1 placeholder instead of being joined on, so a translation
  // may put it at another place in the sentence.
  caption = Fill(
      Tr("Window", "Korvex %1 - vector network analyser - by the Korvex team"),
      {VersionNumber()});
  // Handlers and lookups go by the names, never by the captions, which change with the language.
  // An ampersand in a caption marks the letter after it as the keyboard mnemonic, so it has to be
  // unique within its menu to be of use.
  menus = {
      {"mnuFile",
       Tr("Menu", "&File"),
       {Keyed({"mnuOpen", Tr("Menu", "&Open...")}, "Ctrl+O"),
        Keyed({"mnuSaveVec", Tr("Menu", "&Save As (.vec)"), true}, "Ctrl+S"),
        Keyed({"mnuSaveCsv", Tr("Menu", "S&ave As (.csv) for Z-plot")},
              "Ctrl+E"),
        {"mnuSaveCsvFull",
         Tr("Menu", "Export CSV with all &columns\u2026"),
         false,
         {}},
        {"mnuSaveS1p", Tr("Menu", "Save As &Touchstone (.s1p)"), false, {}},
        {"mnuOpenRef", Tr("Menu", "Open &Reference\u2026"), true, {}},
        {"mnuClearRefs", Tr("Menu", "C&lear References"), false, {}},
        {"mnuSaveImage", Tr("Menu", "Save Chart &Image\u2026"), true, {}},
        Keyed({"mnuExit", Tr("Menu", "E&xit"), true}, "Ctrl+Q")}},
      {"mnuEdit",
       Tr("Menu", "&Edit"),
       {Keyed({"mnuCopyChart", Tr("Menu", "&Copy Chart"), false, {}},
              "Ctrl+C")}},
      {"mnuView",
       Tr("Menu", "&View"),
       {SubChoice(Tr("Menu", "SWR &Scale"), "mnuSwr10", Tr("Menu", "1 to 10")),
        SubChoice(Tr("Menu", "SWR &Scale"), "mnuSwr3", Tr("Menu", "1 to 3")),
        SubChoice(Tr("Menu", "SWR &Scale"), "mnuSwr2", Tr("Menu", "1 to 2")),
        ChoiceEntry("mnuLegend", Tr("Menu", "&Legend")),
        [] {
          // A small function called on the spot: the entry is made by ChoiceEntry, gets its
          // separator flag, and is returned as one element of the braced list, where a separate
          // statement could not stand.
          MenuEntry e = ChoiceEntry(
              "mnuMkrKeepFreq", Tr("Menu", "Markers keep their &frequency"));
          e.separatorBefore = true;
          return e;
        }(),
        ChoiceEntry("mnuMarkerTable", Tr("Menu", "Marker &table")),
        [] {
          MenuEntry e{"mnuSmith", Tr("Menu", "Smith Chart"), false, {}};
          e.separatorBefore = true;
          return e;
        }(),
        {"mnuTdr", Tr("Menu", "Time domain\u2026"), false, {}},
        {"mnuXtalList", Tr("Menu", "Crystal List"), false, {}},
        {"mnuCalibrate", Tr("Menu", "Calibration\u2026"), false, {}}}},
      // Shown only while the virtual analyser is the port in use; the
      // loads' and throughs' entries are named for the [SIMULATOR] keys'
      // values (mnuSimLoadOpen for "open").
      {"mnuSimulator",
       Tr("Menu", "Virtual analyser"),
       {ChoiceEntry("mnuSimLoadAntenna", Tr("Menu", "antenna"),
                    Tr("Menu", "Reflection load")),
        ChoiceEntry("mnuSimLoad50ohm", Tr("Menu", "50 \u03a9")),
        ChoiceEntry("mnuSimLoadOpen", Tr("Menu", "open")),
        ChoiceEntry("mnuSimLoadShort", Tr("Menu", "short")),
        ChoiceEntry("mnuSimLoadCable", Tr("Menu", "cable")),
        ChoiceEntry("mnuSimLoadFile", Tr("Menu", "Load from file\u2026")),
        ChoiceEntry("mnuSimThroughCable", Tr("Menu", "cable"),
                    Tr("Menu", "Through")),
        ChoiceEntry("mnuSimThroughCrystal", Tr("Menu", "crystal")),
        ChoiceEntry("mnuSimThroughFile", Tr("Menu", "Through from file\u2026")),
        ChoiceEntry("mnuSimBridgeFile", Tr("Menu", "Bridge from file\u2026"),
                    Tr("Menu", "Bridge")),
        [] {
          MenuEntry e =
              ChoiceEntry("mnuSimSeriesC", Tr("Menu", "Series capacitor"));
          e.separatorBefore = true;
          return e;
        }()},
       false},
      // Sweeps in the running mean; one at a time.
      {"mnuAverage",
       Tr("Menu", "Average"),
       {ChoiceEntry("mnuAvg1", "1"), ChoiceEntry("mnuAvg2", "2"),
        ChoiceEntry("mnuAvg4", "4"), ChoiceEntry("mnuAvg8", "8"),
        ChoiceEntry("mnuAvg16", "16")}},
      // The manual, the keys and the About box; the window shows them.
      {"mnuHelp",
       Tr("Menu", "&Help"),
       {Keyed({"mnuHelpManual", Tr("Menu", "&Manual")}, "F1"),
        {"mnuHelpShortcuts", Tr("Menu", "&Keyboard shortcuts"), false, {}},
        {"mnuAbout", Tr("Menu", "&About"), true, {}}}},
  };
  // The opening choices. Of the three SWR scales and of the five averaging depths one each is
  // checked, in keeping with their being alternatives; checking a second one here would leave the
  // menu contradicting itself.
  FindMenuEntry("mnuSwr10")->checked = true;
  FindMenuEntry("mnuLegend")->checked = true;
  FindMenuEntry("mnuMkrKeepFreq")->checked = true;
  FindMenuEntry("mnuClearRefs")->enabled = false;  // none held yet
  FindMenuEntry("mnuAvg1")->checked = true;
  // Each button keeps its untranslated key beside the translated caption, so code can recognise a
  // mode in any language. The order of this list is the order of the buttons, and Reflection must
  // stay first because the next statement checks the front one.
  for (const char* key :
       {KX_TR_NOOP("Toolbar", "Reflection"),
        KX_TR_NOOP("Toolbar", "Cable Loss"),
        KX_TR_NOOP("Toolbar", "Cable Length"), KX_TR_NOOP("Toolbar", "Xtal"),
        KX_TR_NOOP("Toolbar", "Transmission"),
        KX_TR_NOOP("Toolbar", "Generator")})
    toolbar.push_back({key, Tr("Toolbar", key), {}});
  toolbar.front().checked = true;  // the window opens in Reflection mode
  // Run once for each form: every Add appends to all, so a second call would list each control
  // twice.
  Layout();
}

// Sets the opening geometry, texts and visibility of all controls. T, H, W and L are the chart's
// top, height, width and left edge; the scales, ticks and frequency labels are worked out from
// them, while the frames further down use fixed positions. Moving the chart therefore moves its
// scales with it but not the rows below.
void MainForm::Layout() {
  const float T = 480, H = 3795, W = 8835, L = 1470;

  // Chart and what lies over it.
  Add(picGraph1, "picGraph1", Kind::Picture, nullptr, "", L, T, W, H);
  picGraph1.backColor = kBlack;
  picGraph1.accessibleName = Tr("Window", "Sweep chart");
  Control* p = &picGraph1;
  // The level grid divides the height into thirds for 30 dB from top to bottom: -10 dB lies at
  // 3795 / 3 = 1265 and -20 dB at 2530 from the chart's top.
  AddLine(lin10dB, "lin10dB", p, 0, H / 3, W, H / 3, kGrid);
  AddLine(lin20dB, "lin20dB", p, 0, 2 * H / 3, W, 2 * H / 3, kGrid);
  AddLine(linRL3db, "linRL3db", p, 0, 390, W, 390, kGrid);
  // The two SWR lines sit at 1 - SWR / 10 of the height: 1 - 1.5 / 10 = 0.85 and 1 - 3.0 / 10 =
  // 0.7. A higher SWR lies higher on the chart.
  AddLine(linSWR15, "linSWR15", p, 0, H * 0.85f, W, H * 0.85f, kGrid);
  AddLine(linSWR30, "linSWR30", p, 0, H * 0.7f, W, H * 0.7f, kGrid);
  // The impedance grid runs from 0 ohms at the top to 300 at the bottom, so a line lies at ohms /
  // 300 of the height: 50 gives 1/6, 75 gives 1/4 and 225 gives 3/4. The 50 ohm line is red to
  // stand out as the reference and starts hidden.
  AddLine(lin50ohm, "lin50ohm", p, 0, H / 6, W, H / 6, kRed);
  lin50ohm.visible = false;
  AddLine(lin75ohm, "lin75ohm", p, 0, H / 4, W, H / 4, kGrid);
  AddLine(lin150ohm, "lin150ohm", p, 0, H / 2, W, H / 2, kGrid);
  AddLine(lin225ohm, "lin225ohm", p, 0, 3 * H / 4, W, 3 * H / 4, kGrid);
  for (Control* g : {&lin10dB, &lin20dB, &linRL3db, &linSWR15, &linSWR30,
                     &lin50ohm, &lin75ohm, &lin150ohm, &lin225ohm})
    g->dashed = true;
  // Draws the inner divisions; 0 and kFreqDivisions are skipped as they fall on the chart's edges.
  // Division k is stored at index k - 1, so linFreq1 is linFreq[0]. W is a float, so the position
  // is not cut to a whole number.
  for (int k = 1; k < kFreqDivisions; ++k) {
    const float x = W * k / kFreqDivisions;
    Control& g = linFreq[k - 1];
    AddLine(g, "", p, x, 0, x, H, kGrid);
    // The numbered name is built as a string and set after Add, which is given an empty one. Until
    // this line runs, Find cannot reach the control.
    g.name = "linFreq" + std::to_string(k);
    g.dashed = true;
  }
  // Marker 1 starts a little left of a quarter of the width and marker 2 a little left of three
  // quarters. These lines move within the chart, so their x values count from its left edge and
  // not from the window's.
  AddLine(linM1, "linM1", p, 2160, 0, 2160, H, kRed);
  AddLine(linM2, "linM2", p, 6480, 0, 6480, H, kBlue);
  AddLine(linM3, "linM3", p, 0, 0, 0, H, kGreen);
  for (Control* m : {&linM1, &linM2, &linM3}) m->dashed = true;
  // M1 stands to the right of its line and M2 ends at its line from the left, so both labels lie
  // between the two markers at the start: M1 from 2200 to 2455, M2 from 6225 to 6480. Their bottom
  // edge, at H - 55, stays inside the chart.
  Add(lblM1, "lblM1", Kind::Label, p, "M1", 2160 + 40, H - 250, 255, kLabelH);
  lblM1.foreColor = kRed;
  Add(lblM2, "lblM2", Kind::Label, p, "M2", 6480 - 255, H - 250, 255, kLabelH);
  lblM2.foreColor = kBlue;

  // Left scale: SWR labels outside, level labels next to the chart.
  const float lvlX = 690, lvlW = 600, swrX = 30, swrW = 660;
  // Two columns meet without overlap: the SWR labels fill 30 to 690, the levels 690 to 1290, and
  // the ticks begin at 1350. A label belonging to a line starts 100 above it, about half its
  // height of 195, which centres the text on the line.
  Add(lbl0dB, "lbl0dB", Kind::Label, nullptr, "0 dB", lvlX, T - 100, lvlW,
      kLabelH);
  Add(lbl3db, "lbl3db", Kind::Label, nullptr, "-3 dB", lvlX, 0, lvlW, kLabelH);
  Add(lbl10dB, "lbl10dB", Kind::Label, nullptr, "-10 dB", lvlX, 0, lvlW,
      kLabelH);
  Add(lbl20dB, "lbl20dB", Kind::Label, nullptr, "-20 dB", lvlX, 0, lvlW,
      kLabelH);
  Add(lbl30dB, "lbl30dB", Kind::Label, nullptr, "-30 dB", lvlX, 0, lvlW,
      kLabelH);
  for (Control* c : {&lbl0dB, &lbl3db, &lbl10dB, &lbl20dB, &lbl30dB}) {
    c->align = Control::Align::Right;
    c->foreColor = 0xFFFF00;  // cyan-ish at design; recoloured by the user
  }
  Add(lblswr10, "lblswr10", Kind::Label, nullptr, "10.0", swrX, 0, swrW,
      kLabelH);
  Add(lblswr75, "lblswr75", Kind::Label, nullptr, "--- 7.5", swrX, 0, swrW,
      kLabelH);
  Add(lblswr50, "lblswr50", Kind::Label, nullptr, "--- 5.0", swrX, 0, swrW,
      kLabelH);
  Add(lblswr30, "lblswr30", Kind::Label, nullptr, "--- 3.0", swrX, 0, swrW,
      kLabelH);
  // Placed in window coordinates to match linSWR15, which counts from the chart's top: 480 + 0.85
  // * 3795 - 100 = 3605.75, with the line itself at 3705.75.
  Add(lblswr15, "lblswr15", Kind::Label, nullptr, "--- 1.5", swrX,
      T + H * 0.85f - 100, swrW, kLabelH);
  Add(lblswr1, "lblswr1", Kind::Label, nullptr, "1.0", swrX, 0, swrW, kLabelH);
  // The axis titles sit below the bottom scale captions, which are centred
  // on the chart's bottom edge.
  const float titleY = T + H + 105;
  // titleY is 4380. A scale caption centred on the chart's bottom edge at 4275 reaches down to
  // about 4373, so the titles just clear it, and they end at 4575, above the frames that start at
  // 4665.
  Add(lblRL_SWR, "lblRL_SWR", Kind::Label, nullptr, Tr("Window", "R.L."), lvlX,
      titleY, lvlW, kLabelH);
  lblRL_SWR.align = Control::Align::Right;
  Add(lblSWRy, "lblSWRy", Kind::Label, nullptr, "SWR", swrX, titleY, swrW,
      kLabelH);
  // The left axis stands 30 beside the chart and its ticks reach 90 further out. The ticks at a
  // third and two thirds of the height continue lin10dB and lin20dB, so each pair has to change
  // together.
  AddLine(y1, "y1", nullptr, L - 30, T, L - 30, T + H, kBlack);
  AddLine(Line4, "Line4", nullptr, L - 120, T, L - 30, T, kBlack);
  AddLine(LineRL1, "LineRL1", nullptr, L - 120, 900, L - 30, 900, kBlack);
  AddLine(LineRL2, "LineRL2", nullptr, L - 120, T + H / 3, L - 30, T + H / 3,
          kBlack);
  AddLine(LineRL3, "LineRL3", nullptr, L - 120, T + 2 * H / 3, L - 30,
          T + 2 * H / 3, kBlack);
  AddLine(LineRL4, "LineRL4", nullptr, L - 120, T + H, L - 30, T + H, kBlack);

  // Right scale: phase labels next to the chart, impedance labels outside.
  const float R = L + W, phX = R + 165, phW = 540, zX = R + 720, zW = 760;
  Add(lblPHlab, "lblPHlab", Kind::Label, nullptr, Tr("Window", "PHASE"),
      phX - 60, titleY, phW + 60, kLabelH);
  Add(lblPH_XRZ, "lblPH_XRZ", Kind::Label, nullptr, "X-R-Z", zX, titleY, zW,
      kLabelH);
  // The names mislead here: lbl0ohm, lbl75ohm, lbl150ohm, lbl225ohm and lbl300ohm show degrees.
  // The ohm captions are in the controls ending in ohm2 and in lbl50ohm, which belongs to the
  // outer column. Both scales share their heights at 300 ohms to 180 degrees, so 75 ohms stands
  // level with 45 degrees.
  Add(lbl0ohm, "lbl0ohm", Kind::Label, nullptr, "0 \u00b0", phX, 0, phW,
      kLabelH);
  Add(lbl75ohm, "lbl75ohm", Kind::Label, nullptr, "45\u00b0", phX, 0, phW,
      kLabelH);
  Add(lbl150ohm, "lbl150ohm", Kind::Label, nullptr, "90\u00b0", phX, 0, phW,
      kLabelH);
  Add(lbl225ohm, "lbl225ohm", Kind::Label, nullptr, "135\u00b0", phX, 0, phW,
      kLabelH);
  Add(lbl300ohm, "lbl300ohm", Kind::Label, nullptr, "180\u00b0", phX, 0, phW,
      kLabelH);
  Add(lbl0ohm2, "lbl0ohm2", Kind::Label, nullptr, "0 \u03a9", zX, 0, zW,
      kLabelH);
  Add(lbl50ohm, "lbl50ohm", Kind::Label, nullptr, "50 \u03a9", zX, 0, zW,
      kLabelH);
  Add(lbl75ohm2, "lbl75ohm2", Kind::Label, nullptr, "75 \u03a9", zX, 0, zW,
      kLabelH);
  Add(lbl150ohm2, "lbl150ohm2", Kind::Label, nullptr, "150 \u03a9", zX, 0, zW,
      kLabelH);
  Add(lbl225ohm2, "lbl225ohm2", Kind::Label, nullptr, "225 \u03a9", zX, 0, zW,
      kLabelH);
  Add(lbl300ohm2, "lbl300ohm2", Kind::Label, nullptr, "300 \u03a9", zX, 0, zW,
      kLabelH);
  AddLine(y2, "y2", nullptr, R + 30, T, R + 30, T + H, kBlack);
  // Five ticks at quarters of the height, each serving a phase and an impedance label. For k = 1
  // the position is 480 + 3795 / 4 = 1428.75, the height of 45 degrees and 75 ohms. The same
  // quarters are used by lin75ohm, lin150ohm and lin225ohm inside the chart.
  for (int k = 0; k < 5; ++k) {
    Control* tick[] = {&LinePH1, &LinePH2, &LinePH3, &LinePH4, &LinePH5};
    static const char* names[] = {"LinePH1", "LinePH2", "LinePH3", "LinePH4",
                                  "LinePH5"};
    float y = T + H * k / 4;
    AddLine(*tick[k], names[k], nullptr, R + 30, y, R + 120, y, kBlack);
  }
  // A gap of a few pixels keeps the tick off its caption "50 \u03a9".
  AddLine(Line50ohm, "Line50ohm", nullptr, zX - 100, T + H / 6, zX - 45,
          T + H / 6, kBlack);

  // Frequency labels in the row under the chart: start and stop flush with
  // the chart's edges, the divisions centred on their grid lines. Each is one
  // division wide, so neighbours' texts stay apart.
  const float div = W / kFreqDivisions;
  // There is one label more than there are divisions, because both edges are labelled, so lblFreq
  // needs kFreqDivisions + 1 elements. The end labels are pushed inwards and overlap the
  // neighbouring box by half a division; their outward alignment is what keeps the texts apart.
  for (int k = 0; k <= kFreqDivisions; ++k) {
    Control& c = lblFreq[k];
    float left = L + div * k - div / 2;
    Control::Align align = Control::Align::Center;
    if (k == 0) {
      left = L;
      align = Control::Align::Left;
    } else if (k == kFreqDivisions) {
      left = R - div;
      align = Control::Align::Right;
    }
    Add(c, "", Kind::Label, nullptr, "", left, T + H + 15, div, kLabelH);
    c.name = "lblFreq" + std::to_string(k);
    c.align = align;
    // Marks the text as a value that must be readable in full, so that a long one is narrowed
    // rather than cut off.
    c.showsValue = true;
  }
  lblFreq[0].accessibleName = Tr("Window", "Start frequency of the chart");
  lblFreq[kFreqDivisions].accessibleName =
      Tr("Window", "Stop frequency of the chart");

  // Row below the chart.
  // Low enough for the axis titles between the chart and the frames.
  const float A = 4665;
  // The two marker frames stack with gaps of 60: this one spans 4665 to 5715, fraMinMkr 5775 to
  // 6435, and the bottom row starts at 6495. Making one taller means moving what lies below it.
  Add(fraMarkers, "fraMarkers", Kind::Frame, nullptr, Tr("Window", "MARKERS"),
      60, A, 2010, 1050);
  Add(chkMkr1, "chkMkr1", Kind::CheckBox, &fraMarkers, Tr("Window", "Marker 1"),
      90, 260, 1080, kRow);
  // Marker 1 is on when the window opens, while marker 2 and the minimum marker are left as they
  // are; code that draws markers goes by these boxes, not by the lines' positions.
  chkMkr1.value = 1;
  chkMkr1.tooltip =
      Tr("Window",
         "Click on the chart with the left mouse button to place marker 1");
  Add(cmdMkr1Colour, "cmdMkr1Colour", Kind::Button, &fraMarkers, "", 1190, 270,
      210, 225);
  Add(cmdMrk1Down, "cmdMrk1Down", Kind::Button, &fraMarkers, "<", 1440, 240,
      255, 285);
  Add(cmdMrk1Up, "cmdMrk1Up", Kind::Button, &fraMarkers, ">", 1710, 240, 255,
      285);
  Add(chkMkr2, "chkMkr2", Kind::CheckBox, &fraMarkers, Tr("Window", "Marker 2"),
      90, 640, 1080, kRow);
  chkMkr2.tooltip =
      Tr("Window",
         "Click on the chart with the right mouse button to place marker 2");
  Add(cmdMkr2Colour, "cmdMkr2Colour", Kind::Button, &fraMarkers, "", 1190, 650,
      210, 225);
  Add(cmdMrk2Down, "cmdMrk2Down", Kind::Button, &fraMarkers, "<", 1440, 620,
      255, 285);
  Add(cmdMrk2Up, "cmdMrk2Up", Kind::Button, &fraMarkers, ">", 1710, 620, 255,
      285);
  for (Control* c : {&cmdMrk1Down, &cmdMrk1Up})
    c->tooltip = Tr("Window", "MARKER 1");
  for (Control* c : {&cmdMrk2Down, &cmdMrk2Up})
    c->tooltip = Tr("Window", "MARKER 2");
  cmdMkr1Colour.accessibleName = Tr("Window", "Marker 1 colour");
  cmdMkr2Colour.accessibleName = Tr("Window", "Marker 2 colour");

  Add(fraMinMkr, "fraMinMkr", Kind::Frame, nullptr,
      Tr("Window", "Min SWR / Max RL"), 60, A + 1110, 2010, 660);
  Add(chkMinSWR, "chkMinSWR", Kind::CheckBox, &fraMinMkr,
      Tr("Window", "Minimum"), 90, 290, 1080, kRow);
  chkMinSWR.tooltip = Tr(
      "Window",
      "Marker 3 finds the lowest SWR (the highest return loss) on every sweep");
  Add(cmdMkr3Colour, "cmdMkr3Colour", Kind::Button, &fraMinMkr, "", 1190, 300,
      210, 225);
  cmdMkr3Colour.accessibleName = Tr("Window", "Marker 3 colour");
  for (Control* c : {&cmdMkr1Colour, &cmdMkr2Colour, &cmdMkr3Colour})
    c->graphical = true;
  // The swatches start in the colours already given to the marker lines, and the readout
  // frequencies below use the same three. A changed start colour has to be changed at all of these
  // places, as nothing here derives one from another.
  cmdMkr1Colour.backColor = kRed;
  cmdMkr2Colour.backColor = kBlue;
  cmdMkr3Colour.backColor = kGreen;

  // Readouts: a frequency column and seven value columns, each as wide as
  // its share of the frame gives: the widest values (SWR 13172.46, |Z| and
  // |Xs| 859436.72 with the sign check's " ?", a float capacitance
  // 1.592357E+08) need more than the frame holds, so the wide ones get the
  // room the level and phase (-199.99) do not need, and what is wider still
  // is shown whole in a smaller font.
  const float fX = 90, fW = 1020, gapX = 15;
  const float colW[7] = {700, 780, 720, 720, 780, 935, 975};
  float colX[7];
  colX[0] = fX + fW + gapX;
  // Each column starts 15 after the one before ends, so the starts are 1125, 1840, 2635, 3370,
  // 4105, 4900 and 5850. The last column ends at 6825 in a frame 6900 wide, so a wider column has
  // to take its room from another.
  for (int k = 1; k < 7; ++k) colX[k] = colX[k - 1] + colW[k - 1] + gapX;
  Add(fraDataReadout, "fraDataReadout", Kind::Frame, nullptr,
      Tr("Window", "VALUES"), 2130, A, 6900, 1080);
  fraDataReadout.visible = false;
  Control* d = &fraDataReadout;
  Add(lblMkrFreq, "lblMkrFreq", Kind::Label, d, Tr("Window", "FREQUENCY"), fX,
      220, fW, kLabelH);
  Control* heads[] = {&lblMkrSWR, &lblMkrZ,  &lblMkrRL, &lblMkrPH,
                      &lblMKrRS,  &lblMkrXS, &lblMkrXJ};
  const char* headNames[] = {"lblMkrSWR", "lblMkrZ",  "lblMkrRL", "lblMkrPH",
                             "lblMKrRS",  "lblMkrXS", "lblMkrXJ"};
  const std::string headCaps[] = {
      "SWR",     "| Z |", Tr("Window", "R.L."), Tr("Window", "PHASE"), "Rs",
      "| X s |", "Xj"};
  // The headings, their names and their captions are parallel arrays in the order of colW.
  // Inserting a column means changing each of them, the row arrays and the suffixes at the same
  // index.
  for (int k = 0; k < 7; ++k) {
    Add(*heads[k], headNames[k], Kind::Label, d, headCaps[k], colX[k], 220,
        colW[k], kLabelH);
    heads[k]->align = Control::Align::Center;
  }
  // The seventh column starts hidden as a whole: its heading here, its two boxes once the rows are
  // laid out. Marker 3 has no box in it.
  lblMkrXJ.visible = false;
  Control* row1[] = {&lblMkr1Freq, &txtMkr1SWR, &txtMkr1Z,  &txtMkr1RL,
                     &txtMkr1PH,   &txtMkr1RS,  &txtMkr1XS, &txtMkr1XJ};
  Control* row2[] = {&lblMkr2Freq, &txtMkr2SWR, &txtMkr2Z,  &txtMkr2RL,
                     &txtMkr2PH,   &txtMkr2RS,  &txtMkr2XS, &txtMkr2XJ};
  Control* row3[] = {&lblMkr3Freq, &txtMkr3SWR, &txtMkr3Z, &txtMkr3RL,
                     &txtMkr3PH,   &txtMkr3RS,  &txtMkr3XS};
  const char* suffix[] = {"Freq", "SWR", "Z", "RL", "PH", "RS", "XS", "XJ"};
  // Lays out one marker's row: element 0 is the frequency label and the others are value boxes.
  // The count includes that label, so 8 means seven values and 7 leaves out Xj. The parent is
  // passed in because marker 3 lives in a frame of its own.
  auto addRow = [&](Control** row, int count, int marker, Control* parent,
                    float y) {
    for (int k = 0; k < count; ++k) {
      // Builds the name that Find later needs: for marker 2 and k = 3 it is "txtMkr2RL", in column
      // colX[2] under the heading headCaps[2]. The suffixes count the frequency, while the columns
      // do not, hence the k - 1 below.
      std::string n =
          (k == 0 ? "lblMkr" : "txtMkr") + std::to_string(marker) + suffix[k];
      Control& c = *row[k];
      if (k == 0) {
        Add(c, "", Kind::Label, parent, "", fX, y + 30, fW, kLabelH);
        c.align = Control::Align::Right;
        c.showsValue = true;
        c.accessibleName =
            Fill(Tr("Window", "Marker %1 frequency"), {std::to_string(marker)});
      } else {
        Add(c, "", Kind::TextBox, parent, "", colX[k - 1], y, colW[k - 1],
            kBoxH);
        c.align = Control::Align::Center;
        c.accessibleName = Fill(Tr("Window", "Marker %1 %2"),
                                {std::to_string(marker), headCaps[k - 1]});
      }
      c.name = n;
    }
  };
  addRow(row1, 8, 1, d, 440);
  addRow(row2, 8, 2, d, 760);
  txtMkr1XJ.visible = false;
  txtMkr2XJ.visible = false;
  lblMkr1Freq.foreColor = kRed;
  lblMkr2Freq.foreColor = kBlue;

  Add(fraMinSWR, "fraMinSWR", Kind::Frame, nullptr, "", 2130, A + 1110, 6900,
      540);
  fraMinSWR.visible = false;
  // Uses the same columns as the upper rows. They line up on the screen because both frames start
  // at the same left edge, 2130.
  addRow(row3, 7, 3, &fraMinSWR, 160);
  lblMkr3Freq.foreColor = kGreen;

  // The display and delay frames occupy exactly the same place, and the delay frame starts hidden.
  // Showing one calls for hiding the other.
  Add(fraDisp, "fraDisp", Kind::Frame, nullptr, Tr("Window", "DISPLAY"), 9090,
      A, 1170, 1080);
  Add(chkMkrFull, "chkMkrFull", Kind::CheckBox, &fraDisp, Tr("Window", "Full"),
      90, 230, 1020, kRow);
  Add(chkXJ, "chkXJ", Kind::CheckBox, &fraDisp, Tr("Window", "Xc/Xl"), 90, 500,
      1020, kRow);
  Add(chk50Ref, "chk50Ref", Kind::CheckBox, &fraDisp, "50 \u03a9", 90, 770,
      1020, kRow);
  Add(fraGD, "fraGD", Kind::Frame, nullptr, Tr("Window", "DELAY"), 9090, A,
      1170, 1080);
  fraGD.visible = false;
  Add(chkGD, "chkGD", Kind::CheckBox, &fraGD, Tr("Window", "Trace"), 90, 230,
      1020, kRow);
  chkGD.accessibleName = Tr("Window", "Show the group delay trace");
  chkGD.tooltip = Tr(
      "Window", "Group delay from the phase slope, on the scale at the right");
  Add(lblGDAperture, "lblGDAperture", Kind::Label, &fraGD,
      Tr("Window", "Aperture"), 90, 530, 1020, kLabelH);
  Add(txtGDAperture, "txtGDAperture", Kind::TextBox, &fraGD, "5", 90, 740, 420,
      kRow);
  txtGDAperture.align = Control::Align::Right;
  txtGDAperture.maxLength = 3;
  txtGDAperture.accessibleName = Tr("Window", "Group delay aperture in points");
  txtGDAperture.tooltip =
      Tr("Window",
         "Points the phase slope is fitted over: more is smoother, fewer "
         "follows the delay closer");
  Add(lblGDPoints, "lblGDPoints", Kind::Label, &fraGD, Tr("Window", "points"),
      560, 770, 570, kLabelH);

  Add(chkHold, "chkHold", Kind::CheckBox, nullptr, Tr("Window", "Hold"), 10350,
      A + 30, 1000, kRow);
  Add(chkCal, "chkCal", Kind::CheckBox, nullptr, Tr("Window", "T.L.Cal"), 10350,
      A + 330, 1200, kRow);
  chkCal.tooltip =
      Tr("Window",
         "Check to calibrate the through path: the next sweep, taken with the "
         "loop cable from output to input, becomes 0 dB");
  // The box starts checked but hidden. Setting the value here does not raise LoopCalAsked, so the
  // checked box at start-up is not a request and starts no calibration; that takes the operator's
  // own click.
  chkCal.value = 1;
  chkCal.visible = false;
  Add(fraRL, "fraRL", Kind::Frame, nullptr, Tr("Window", "R.L"), 10320, A + 660,
      1410, 1110);
  fraRL.visible = false;
  Add(lblOffset, "lblOffset", Kind::Label, &fraRL, Tr("Window", "Offset"), 90,
      300, 600, kLabelH);
  Add(txtRLoffset, "txtRLoffset", Kind::TextBox, &fraRL, "0", 700, 260, 620,
      kBoxH);
  txtRLoffset.accessibleName = Tr("Window", "Level offset in dB");
  Add(chkRLx2, "chkRLx2", Kind::CheckBox, &fraRL, "x2", 90, 700, 700, kRow);
  chkRLx2.value = 1;

  // Bottom row.
  const float B = 6495;
  // Wide enough for two columns of HF band captions ("10.0 - 10.2").
  const float bandX = 60, bandW = 2550;
  // Four frames share this rectangle: HF, VHF, UHF and the sweep limits. VHF and UHF are hidden
  // below, but HF is left visible and is merely covered by the limits frame, so it comes into view
  // as soon as that one is hidden.
  Add(fraHFAmateur, "fraHFAmateur", Kind::Frame, nullptr,
      Tr("Window", "HF AMATEUR BANDS"), bandX, B, bandW, 1605);
  static const char* hfCaps[] = {"1.8 - 2.0",   "3.5 - 3.8",   "5.0 - 5.5",
                                 "7.0 - 7.3",   "10.0 - 10.2", "14.0 - 14.4",
                                 "18.0 - 18.2", "21.0 - 21.4", "24.8 - 25.0",
                                 "28.0 - 30.0"};
  // Fills two columns of five from top to bottom. For k = 6 the option goes to the right column at
  // 250 + 265 = 515 and is called optA7: the names count from 1, the array from 0.
  for (int k = 0; k < 10; ++k) {
    Add(optA[k], "", Kind::Option, &fraHFAmateur, hfCaps[k], k < 5 ? 45 : 1290,
        250 + 265 * (k % 5), k < 5 ? 1260 : 1245, kRow);
    optA[k].name = "optA" + std::to_string(k + 1);
  }
  Add(fraVHFAmateur, "fraVHFAmateur", Kind::Frame, nullptr,
      Tr("Window", "VHF AMATEUR BANDS"), bandX, B, bandW, 1605);
  fraVHFAmateur.visible = false;
  static const char* vhfCaps[] = {"6m  50 - 50.2 MHz", "4m  70 - 70.2 MHz",
                                  "2m  144 - 146 MHz"};
  for (int k = 0; k < 3; ++k) {
    Add(optB[k], "", Kind::Option, &fraVHFAmateur, vhfCaps[k], 90,
        280 + 380 * k, 2200, kRow);
    optB[k].name = "optB" + std::to_string(k + 1);
  }
  Add(fraUHFAmateur, "fraUHFAmateur", Kind::Frame, nullptr,
      Tr("Window", "UHF/SHF AMATEUR BANDS"), bandX, B, bandW, 1605);
  fraUHFAmateur.visible = false;
  Add(opt70cm, "opt70cm", Kind::Option, &fraUHFAmateur, "70 cm  425-455 MHz",
      90, 280, 2200, kRow);
  Add(opt23cm, "opt23cm", Kind::Option, &fraUHFAmateur, "23 cm 1150-1350 MHz",
      90, 660, 2200, kRow);
  Add(opt13cm, "opt13cm", Kind::Option, &fraUHFAmateur, "13 cm  2200-2600 MHz",
      90, 1040, 2200, kRow);

  // The limit frame comes after the band frames so that it lies above them.
  Add(fraFreqSwpLim, "fraFreqSwpLim", Kind::Frame, nullptr,
      Tr("Window", "FREQUENCY SWEEP LIMITS"), bandX, B, bandW, 1605);
  Control* f = &fraFreqSwpLim;
  Add(txtStart, "txtStart", Kind::TextBox, f, "", 90, 250, 1020, 330);
  Add(lblMHzStart, "lblMHzStart", Kind::Label, f, Tr("Window", "MHz  (Start)"),
      1170, 310, 1150, kLabelH);
  Add(txtStop, "txtStop", Kind::TextBox, f, "", 90, 640, 1020, 330);
  Add(lblMHzStop, "lblMHzStop", Kind::Label, f, Tr("Window", "MHz  (Stop)"),
      1170, 700, 1150, kLabelH);
  for (Control* c : {&txtStart, &txtStop}) {
    c->maxLength = 9;
    c->bold = true;
    c->align = Control::Align::Center;
    c->backColor = kLightCyan;
  }
  txtStart.accessibleName = Tr("Window", "Start frequency in MHz");
  txtStop.accessibleName = Tr("Window", "Stop frequency in MHz");
  Add(cmdFullSweep, "cmdFullSweep", Kind::Button, f, Tr("Window", "Full"), 90,
      1080, 540, 400);
  Add(cmdZoomSweep, "cmdZoomSweep", Kind::Button, f, Tr("Window", "Zoom"), 650,
      1080, 540, 400);
  Add(cmdSaveSweep, "cmdSaveSweep", Kind::Button, f, Tr("Window", "Save"), 1210,
      1080, 540, 400);
  Add(cmdRecallSweep, "cmdRecallSweep", Kind::Button, f, Tr("Window", "Recall"),
      1770, 1080, 540, 400);
  cmdFullSweep.tooltip = Tr("Window", "Sweep the whole range of the analyser");
  cmdZoomSweep.tooltip = Tr("Window", "Sweep between marker 1 and marker 2");
  cmdSaveSweep.tooltip =
      Tr("Window",
         "Keep these limits for Recall (the button turns red). While it is "
         "green, each Zoom keeps the limits it replaces");
  cmdRecallSweep.tooltip =
      Tr("Window",
         "Sweep the kept limits again: those of Save, or those before the last "
         "Zoom; Save turns green again");
  // The button's colour carries meaning, red for kept limits and green for free ones, so it is
  // marked graphical like the colour swatches.
  cmdSaveSweep.graphical = true;

  Add(fraControls, "fraControls", Kind::Frame, nullptr,
      Tr("Window", "CONTROLS"), 2640, B, 1140, 1605);
  Add(chkBands, "chkBands", Kind::CheckBox, &fraControls, Tr("Window", "Bands"),
      90, 260, 960, kRow);
  Add(optHFband, "optHFband", Kind::Option, &fraControls, "HF", 90, 640, 960,
      kRow);
  Add(optVHFband, "optVHFband", Kind::Option, &fraControls, "VHF", 90, 940, 960,
      kRow);
  Add(optUHFband, "optUHFband", Kind::Option, &fraControls, "UHF", 90, 1240,
      960, kRow);
  // The three ranges start disabled beside the unchecked Bands box, so no band can be picked until
  // that has been asked for.
  for (Control* c : {&optHFband, &optVHFband, &optUHFband}) c->enabled = false;

  Add(fraInfo, "fraInfo", Kind::Frame, nullptr, "", 3850, B, 1400, 1250);
  Add(lblPoints, "lblPoints", Kind::Label, &fraInfo, "", 90, 200, 700, kBoxH);
  // Dressed up to look like the entry boxes near it while staying a label that cannot be edited.
  // The background shows because transparent, which Add switched on, is switched off again.
  lblPoints.border = true;
  lblPoints.showsValue = true;
  lblPoints.transparent = false;
  lblPoints.backColor = kWindowBack;
  lblPoints.align = Control::Align::Center;
  lblPoints.accessibleName = Tr("Window", "Number of points");
  lblPoints.tooltip = Tr("Window", "Points of the sweep on show");
  Add(lblPointsCaption, "lblPointsCaption", Kind::Label, &fraInfo,
      Tr("Window", "Points"), 830, 245, 540, kLabelH);
  // Right under the count on show, the count the next sweep takes.
  Add(txtPoints, "txtPoints", Kind::SpinBox, &fraInfo, "", 90, 540, 1220,
      kBoxH);
  txtPoints.align = Control::Align::Center;
  // The limits come from constants, but the tooltip below spells them out as text, in each
  // translation too. Changing a constant without that text would tell the user a wrong range.
  txtPoints.minimum = kFewestPoints;
  txtPoints.maximum = kMostPoints;
  txtPoints.accessibleName = Tr("Window", "Points of the next sweep");
  txtPoints.tooltip =
      Tr("Window",
         "Points of the next sweep, 2 to 32766: type or step, then Enter");
  Add(txtSpeed, "txtSpeed", Kind::TextBox, &fraInfo, "", 90, 880, 700, kBoxH);
  txtSpeed.align = Control::Align::Center;
  txtSpeed.accessibleName = Tr("Window", "Sweep cycle time in ms");
  Add(lblmS, "lblmS", Kind::Label, &fraInfo, "ms", 830, 925, 540, kLabelH);

  Add(txtFileName, "txtFileName", Kind::TextBox, nullptr, "", 3850, B + 1320,
      3690, kBoxH);
  txtFileName.accessibleName = Tr("Window", "Sweep file on show");

  // Wide enough for Tr("Window", "Bandwidth") and a bandwidth of 2.88 GHz
  // beside it.
  const float rX = 5310, rW = 2310, rH = 1245;
  // The bandwidth, cable length and cable loss frames use one rectangle, and the first is the one
  // visible at the start. It lies between fraInfo, which ends at 5250, and the trace frame, which
  // begins at 7650.
  Add(fraBWandQ, "fraBWandQ", Kind::Frame, nullptr,
      Tr("Window", "BANDWIDTH and Q"), rX, B, rW, rH);
  Add(lblBandwidth, "lblBandwidth", Kind::Label, &fraBWandQ,
      Tr("Window", "Bandwidth"), 45, 330, 900, kLabelH);
  Add(txtBandwidth, "txtBandwidth", Kind::TextBox, &fraBWandQ, "", 945, 290,
      1320, kBoxH);
  Add(lblQ, "lblQ", Kind::Label, &fraBWandQ, "Q", 45, 760, 900, kLabelH);
  Add(txtQ, "txtQ", Kind::TextBox, &fraBWandQ, "", 945, 720, 1320, kBoxH);
  txtBandwidth.accessibleName = Tr("Window", "Bandwidth in Hz");
  txtQ.accessibleName = "Q";

  Add(fraCableLength, "fraCableLength", Kind::Frame, nullptr,
      Tr("Window", "CABLE LENGTH"), rX, B, rW, rH);
  fraCableLength.visible = false;
  // The length from markers 1 Hz apart on a x16 PLL: 2400000000.00 m.
  Add(lblMeters, "lblMeters", Kind::Label, &fraCableLength,
      Tr("Window", "Meters"), 45, 330, 780, kLabelH);
  Add(txtMeters, "txtMeters", Kind::TextBox, &fraCableLength, "", 840, 290,
      1425, kBoxH);
  Add(lblVelFactor, "lblVelFactor", Kind::Label, &fraCableLength,
      Tr("Window", "Velocity Factor"), 45, 760, 1230, kLabelH);
  Add(txt_VF, "txt_VF", Kind::TextBox, &fraCableLength, "", 1290, 720, 975,
      kBoxH);
  txtMeters.accessibleName = Tr("Window", "Cable length in metres");
  txt_VF.accessibleName = Tr("Window", "Velocity factor");

  Add(fraCableLoss, "fraCableLoss", Kind::Frame, nullptr,
      Tr("Window", "CABLE LOSS dB"), rX, B, rW, rH);
  fraCableLoss.visible = false;
  Control* cl = &fraCableLoss;
  Add(lblMinCL, "lblMinCL", Kind::Label, cl, Tr("Window", "Min."), 90, 290, 700,
      kLabelH);
  Add(txtMinCL, "txtMinCL", Kind::TextBox, cl, "", 1000, 250, 1020, kBoxH);
  Add(lblAvgCL, "lblAvgCL", Kind::Label, cl, Tr("Window", "Avg."), 90, 600, 700,
      kLabelH);
  Add(txtAvgCL, "txtAvgCL", Kind::TextBox, cl, "", 1000, 560, 1020, kBoxH);
  Add(lblMaxCL, "lblMaxCL", Kind::Label, cl, Tr("Window", "Max."), 90, 910, 700,
      kLabelH);
  Add(txtMaxCL, "txtMaxCL", Kind::TextBox, cl, "", 1000, 870, 1020, kBoxH);
  // Min. and Max. stand for the loss at marker 1 and at marker 2, as these names tell a screen
  // reader; the short captions alone do not say so.
  txtMinCL.accessibleName = Tr("Window", "Cable loss at marker 1 in dB");
  txtAvgCL.accessibleName = Tr("Window", "Mean cable loss in dB");
  txtMaxCL.accessibleName = Tr("Window", "Cable loss at marker 2 in dB");

  // Crystal results: the row of the marker-3 readouts, from their left edge
  // to the window's right margin; captions over the boxes, each box as wide
  // as its widest value (2.88 GHz with the x16 PLL).
  Add(fraXtal, "fraXtal", Kind::Frame, nullptr, Tr("Window", "CRYSTAL"), 2130,
      A + 1095, 9600, 720);
  fraXtal.visible = false;
  {
    // One table row per result holds both controls, their names, the two texts and the width. The
    // texts are only marked for translation here and translated in the loop, so the table keeps
    // the keys under which translations are looked up.
    struct CrystalBox {
      Control *lbl, *box;
      const char *lblName, *boxName, *caption, *what;
      float width;
    } boxes[] = {
        {&lblXtalFs, &txtXtalFs, "lblXtalFs", "txtXtalFs",
         KX_TR_NOOP("Window", "fs (series)"),
         KX_TR_NOOP("Window", "Series resonance"), 1590},
        {&lblXtalRm, &txtXtalRm, "lblXtalRm", "txtXtalRm",
         KX_TR_NOOP("Window", "Rm"),
         KX_TR_NOOP("Window", "Motional resistance"), 1110},
        {&lblXtalLm, &txtXtalLm, "lblXtalLm", "txtXtalLm",
         KX_TR_NOOP("Window", "Lm"),
         KX_TR_NOOP("Window", "Motional inductance"), 960},
        {&lblXtalCm, &txtXtalCm, "lblXtalCm", "txtXtalCm",
         KX_TR_NOOP("Window", "Cm"),
         KX_TR_NOOP("Window", "Motional capacitance"), 900},
        {&lblXtalFp, &txtXtalFp, "lblXtalFp", "txtXtalFp",
         KX_TR_NOOP("Window", "fp (parallel)"),
         KX_TR_NOOP("Window", "Parallel resonance"), 1590},
        {&lblXtalC0, &txtXtalC0, "lblXtalC0", "txtXtalC0",
         KX_TR_NOOP("Window", "C0"), KX_TR_NOOP("Window", "Holder capacitance"),
         900},
        {&lblXtalQ, &txtXtalQ, "lblXtalQ", "txtXtalQ",
         KX_TR_NOOP("Window", "Q"), KX_TR_NOOP("Window", "Unloaded Q"), 990},
    };
    const float gap = 90;
    float x = 90;
    for (CrystalBox& b : boxes) {
      // Below the frame's top line, which runs through the title.
      Add(*b.lbl, b.lblName, Kind::Label, &fraXtal, Tr("Window", b.caption), x,
          250, b.width, kLabelH);
      b.lbl->align = Control::Align::Center;
      Add(*b.box, b.boxName, Kind::TextBox, &fraXtal, "", x, 450, b.width, 255);
      b.box->align = Control::Align::Center;
      // The boxes hold computed results, so the user can select and copy a value but cannot type
      // over it.
      b.box->readOnly = true;
      b.box->accessibleName =
          Fill(Tr("Window", "Crystal %1"), {Tr("Window", b.what)});
      x += b.width + gap;
    }
    // The button takes what the boxes leave. The seven widths sum to 8040 and the gaps to 630, so
    // x ends at 90 + 8040 + 630 = 8760 and the button is 9600 - 90 - 8760 = 750 wide. Widening a
    // box shrinks the button by as much.
    Add(cmdXtalAdd, "cmdXtalAdd", Kind::Button, &fraXtal, Tr("Window", "Add"),
        x, 300, 9600 - 90 - x, 405);
    // Starts disabled, and the tooltip gives the reason. Code that enables the button has to
    // replace the tooltip as well, or it goes on denying that a crystal was measured.
    cmdXtalAdd.enabled = false;
    cmdXtalAdd.tooltip = Tr("Window", "No crystal measured yet");
  }
  // The crystal's own through reference stands where the loop-cable
  // calibration box of Transmission mode does.
  Add(cmdXtalRef, "cmdXtalRef", Kind::Button, nullptr,
      Tr("Window", "Through ref"), 10350, A + 330, 1380, 360);
  cmdXtalRef.visible = false;
  cmdXtalRef.graphical = true;
  cmdXtalRef.tooltip = Tr(
      "Window",
      "Store this sweep, taken with the fixture bridged by a through, as the "
      "reference of the crystal results");
  Add(cmdSignCheck, "cmdSignCheck", Kind::Button, nullptr,
      Tr("Window", "Sign check\u2026"), 10350, A + 330, 1380, 360);
  cmdSignCheck.visible = false;
  cmdSignCheck.tooltip = Tr(
      "Window",
      "Find the sign of X (inductive or capacitive) from a second sweep with "
      "a known capacitor in series");

  // The answers' row under the bottom frames: one frame at a time, captions
  // over the boxes; frequencies in Hz without the unit, so that a box holds
  // the 2.88 GHz of a x16 PLL.
  {
    struct AnswerBox {
      Control *lbl, *box;
      const char *lblName, *boxName, *caption, *what;
      float width;
    };
    const float y = 8130, fw = 1350, gap = 60;
    // Lays out a frame together with its boxes. Inside this block it hides the earlier addRow,
    // which took marker rows. Each frame is as wide as its list needs, and both stand in the same
    // place, hidden, so one at a time may be shown.
    auto addRow = [&](Control& frame, const char* name, const char* caption,
                      std::initializer_list<AnswerBox> boxes) {
      float width = 90;
      // The widths are summed before any box is placed, because the frame has to be added ahead of
      // its children and needs its final width then. The eight antenna boxes give 90 + 8 * (1350 +
      // 60) = 11370, and 30 more makes the right margin 90, equal to the left one.
      for (const AnswerBox& b : boxes) width += b.width + gap;
      Add(frame, name, Kind::Frame, nullptr, Tr("Window", caption), 60, y,
          width + 30, 720);
      frame.visible = false;
      float x = 90;
      for (const AnswerBox& b : boxes) {
        Add(*b.lbl, b.lblName, Kind::Label, &frame, Tr("Window", b.caption), x,
            250, b.width, kLabelH);
        b.lbl->align = Control::Align::Center;
        Add(*b.box, b.boxName, Kind::TextBox, &frame, "", x, 450, b.width, 255);
        b.box->align = Control::Align::Center;
        b.box->readOnly = true;
        b.box->accessibleName = Tr("Window", b.what);
        x += b.width + gap;
      }
    };
    addRow(fraAntenna, "fraAntenna", KX_TR_NOOP("Window", "ANTENNA"),
           {{&lblSwr2Lo, &txtSwr2Lo, "lblSwr2Lo", "txtSwr2Lo",
             KX_TR_NOOP("Window", "2:1 low Hz"),
             KX_TR_NOOP("Window", "SWR 2 lower edge in Hz"), fw},
            {&lblSwr2Hi, &txtSwr2Hi, "lblSwr2Hi", "txtSwr2Hi",
             KX_TR_NOOP("Window", "2:1 high Hz"),
             KX_TR_NOOP("Window", "SWR 2 upper edge in Hz"), fw},
            {&lblSwr2Bw, &txtSwr2Bw, "lblSwr2Bw", "txtSwr2Bw",
             KX_TR_NOOP("Window", "2:1 width Hz"),
             KX_TR_NOOP("Window", "SWR 2 bandwidth in Hz"), fw},
            {&lblSwr15Lo, &txtSwr15Lo, "lblSwr15Lo", "txtSwr15Lo",
             KX_TR_NOOP("Window", "1.5:1 low Hz"),
             KX_TR_NOOP("Window", "SWR 1.5 lower edge in Hz"), fw},
            {&lblSwr15Hi, &txtSwr15Hi, "lblSwr15Hi", "txtSwr15Hi",
             KX_TR_NOOP("Window", "1.5:1 high Hz"),
             KX_TR_NOOP("Window", "SWR 1.5 upper edge in Hz"), fw},
            {&lblSwr15Bw, &txtSwr15Bw, "lblSwr15Bw", "txtSwr15Bw",
             KX_TR_NOOP("Window", "1.5:1 width Hz"),
             KX_TR_NOOP("Window", "SWR 1.5 bandwidth in Hz"), fw},
            {&lblResF, &txtResF, "lblResF", "txtResF",
             KX_TR_NOOP("Window", "Resonance Hz"),
             KX_TR_NOOP("Window", "Resonance in Hz"), fw},
            {&lblResR, &txtResR, "lblResR", "txtResR",
             KX_TR_NOOP("Window", "Rs there"),
             KX_TR_NOOP("Window", "Rs at the resonance"), fw}});
    // Four boxes of 1350 and three of 1140 with their gaps come to 9330, so this frame is 9360
    // wide against 11400 for the antenna's. The narrower boxes hold results that are not
    // frequencies.
    addRow(fraFilter, "fraFilter", KX_TR_NOOP("Window", "FILTER"),
           {{&lblFilIL, &txtFilIL, "lblFilIL", "txtFilIL",
             KX_TR_NOOP("Window", "Insertion loss"),
             KX_TR_NOOP("Window", "Insertion loss at the peak"), fw},
            {&lblFilF0, &txtFilF0, "lblFilF0", "txtFilF0",
             KX_TR_NOOP("Window", "Centre Hz"),
             KX_TR_NOOP("Window", "Centre frequency in Hz"), fw},
            {&lblFilBw3, &txtFilBw3, "lblFilBw3", "txtFilBw3",
             KX_TR_NOOP("Window", "-3 dB width Hz"),
             KX_TR_NOOP("Window", "-3 dB bandwidth in Hz"), fw},
            {&lblFilBw6, &txtFilBw6, "lblFilBw6", "txtFilBw6",
             KX_TR_NOOP("Window", "-6 dB width Hz"),
             KX_TR_NOOP("Window", "-6 dB bandwidth in Hz"), fw},
            {&lblFilSF, &txtFilSF, "lblFilSF", "txtFilSF",
             KX_TR_NOOP("Window", "Shape 40/6"),
             KX_TR_NOOP("Window", "Shape factor, -40 dB over -6 dB bandwidth"),
             1140},
            {&lblFilGD, &txtFilGD, "lblFilGD", "txtFilGD",
             KX_TR_NOOP("Window", "Delay at f0"),
             KX_TR_NOOP("Window", "Group delay at the centre"), 1140},
            {&lblFilGDRipple, &txtFilGDRipple, "lblFilGDRipple",
             "txtFilGDRipple", KX_TR_NOOP("Window", "Delay ripple"),
             KX_TR_NOOP("Window", "Group delay ripple across the -3 dB band"),
             1140}});
  }

  Add(fraTraceEnable, "fraTraceEnable", Kind::Frame, nullptr,
      Tr("Window", "TRACE ENABLE AND COLOURS"), 7650, B, 4110, 1605);
  Control* te = &fraTraceEnable;
  // The caption is what the window shows, with its unit; the other text is the plain word put into
  // the accessible names, as in "Show the phase trace". Both are translated when the rows are
  // built.
  struct TraceRow {
    Control *chk, *btn, *lbl;
    const char *chkName, *btnName, *lblName, *caption, *what;
  } rows[] = {
      {&chkSWR, &cmdSWRColour, &lblSWR, "chkSWR", "cmdSWRColour", "lblSWR",
       KX_TR_NOOP("Window", "SWR"), KX_TR_NOOP("Window", "SWR")},
      {&chkZ, &cmdZColour, &lblZ, "chkZ", "cmdZColour", "lblZ",
       KX_TR_NOOP("Window", "| Z | [\u03a9]"), KX_TR_NOOP("Window", "|Z|")},
      {&chkRL, &cmdRLColour, &lblRL, "chkRL", "cmdRLColour", "lblRL",
       KX_TR_NOOP("Window", "R.L. [dB]"), KX_TR_NOOP("Window", "level")},
      {&chkPH, &cmdPHColour, &lblPH, "chkPH", "cmdPHColour", "lblPH",
       KX_TR_NOOP("Window", "PHASE [\u00b0] "), KX_TR_NOOP("Window", "phase")},
      {&chkRS, &cmdRSColour, &lblRS, "chkRS", "cmdRSColour", "lblRS",
       KX_TR_NOOP("Window", "Rs [\u03a9]"), KX_TR_NOOP("Window", "Rs")},
      {&chkXS, &cmdXSColour, &lblXS, "chkXS", "cmdXSColour", "lblXS",
       KX_TR_NOOP("Window", "| Xs | [\u03a9]"), KX_TR_NOOP("Window", "|Xs|")},
  };
  // Three rows in each of two columns: k = 4 lands at x = 2070 and y = 270 + 300 = 570. Check box,
  // colour button and label step to the right from the same x, so a trace moves as one unit.
  for (int k = 0; k < 6; ++k) {
    float x = k < 3 ? 90 : 2070, y = 270 + 300 * (k % 3);
    TraceRow& r = rows[k];
    Add(*r.chk, r.chkName, Kind::CheckBox, te, "", x, y, 240, kRow);
    r.chk->accessibleName =
        Fill(Tr("Window", "Show the %1 trace"), {Tr("Window", r.what)});
    Add(*r.btn, r.btnName, Kind::Button, te, "", x + 280, y + 15, 240, 225);
    r.btn->graphical = true;
    r.btn->accessibleName =
        Fill(Tr("Window", "%1 trace colour"), {Tr("Window", r.what)});
    Add(*r.lbl, r.lblName, Kind::Label, te, Tr("Window", r.caption), x + 580,
        y + 30, 1380, kLabelH);
  }
  // SWR and return loss are the traces switched on at the start, in line with the opening
  // Reflection mode.
  chkSWR.value = 1;
  chkRL.value = 1;
  Add(cmdAllTraces, "cmdAllTraces", Kind::Button, te, Tr("Window", "All"), 90,
      1190, 900, 330);
  Add(cmdNoTraces, "cmdNoTraces", Kind::Button, te, Tr("Window", "None"), 1080,
      1190, 900, 330);
  // Under the right-hand column, as wide as its labels reach.
  Add(cmdMemory, "cmdMemory", Kind::Button, te, Tr("Window", "Memory"), 2070,
      1190, 1100, 330);
  cmdMemory.tooltip =
      Tr("Window", "Keep this sweep on the chart to compare with");
  Add(cmdMemoryClear, "cmdMemoryClear", Kind::Button, te, Tr("Window", "Clear"),
      3260, 1190, 760, 330);
  cmdMemoryClear.tooltip = Tr("Window", "Drop the kept sweep");

  // Generator panel over the chart area.
  // Covers the whole chart area, so that nothing of the chart shows.
  Add(fraGEN, "fraGEN", Kind::Frame, nullptr, "", 60, 480, 9180, 3840);
  fraGEN.visible = false;
  Control* g = &fraGEN;
  Add(txtDisplay, "txtDisplay", Kind::TextBox, g, "", 150, 420, 5200, 780);
  // The display shows the frequency and cannot be typed into; new values come in through the
  // memory boxes, as its tooltip says.
  txtDisplay.readOnly = true;
  txtDisplay.align = Control::Align::Right;
  txtDisplay.backColor = kBrightGreen;
  txtDisplay.foreColor = kBlack;
  txtDisplay.bold = true;
  txtDisplay.fontPoints = 28;
  txtDisplay.tooltip = Tr(
      "Window",
      "Type a frequency (Hz) into a memory box below and press its Set button");
  txtDisplay.accessibleName = Tr("Window", "Generator frequency in Hz");
  // Above the digit groups of the right-aligned display.
  Add(lblGHz, "lblGHz", Kind::Label, g, "GHz", 960, 180, 600, kLabelH);
  Add(lblMHz, "lblMHz", Kind::Label, g, "MHz", 2100, 180, 600, kLabelH);
  Add(lblKHz, "lblKHz", Kind::Label, g, "kHz", 3240, 180, 600, kLabelH);
  Add(lblHz, "lblHz", Kind::Label, g, "Hz", 4380, 180, 600, kLabelH);
  for (Control* c : {&lblGHz, &lblMHz, &lblKHz, &lblHz})
    c->align = Control::Align::Center;
  Add(cmdStart, "cmdStart", Kind::Button, g, Tr("Window", "&OFF"), 5550, 420,
      1500, 780);
  // Caption and colour both tell the state of the output, starting with OFF on red, so code that
  // switches it has to change the two together.
  cmdStart.graphical = true;
  cmdStart.bold = true;
  cmdStart.backColor = kRed;
  struct StepOpt {
    Control* c;
    const char *name, *caption;
  } steps[] = {
      {&Opt10Hz, "Opt10Hz", "10Hz"},       {&opt100Hz, "opt100Hz", "100Hz"},
      {&opt1kHz, "opt1kHz", "1kHz"},       {&opt10kHz, "opt10kHz", "10kHz"},
      {&opt100kHz, "opt100kHz", "100kHz"}, {&opt1MHz, "opt1MHz", "1MHz"},
      {&opt10MHz, "opt10MHz", "10MHz"},    {&opt100Mhz, "opt100Mhz", "100MHz"}};
  // Options are placed 1100 apart, the last from 7850 to 8900. The names are as uneven as the
  // members, with Opt10Hz and opt100Mhz among them, and Find compares them exactly.
  for (int k = 0; k < 8; ++k)
    Add(*steps[k].c, steps[k].name, Kind::Option, g, steps[k].caption,
        150 + 1100 * k, 1380, 1050, kRow);
  // Set directly instead of through Select: no other step is chosen yet, so there is nothing to
  // clear and no handler to run.
  opt10MHz.value = 1;
  opt100Mhz.visible = false;
  Add(cmdDOWN, "cmdDOWN", Kind::Button, g, Tr("Window", "Down"), 150, 1800, 900,
      400);
  Add(cmdUP, "cmdUP", Kind::Button, g, Tr("Window", "Up"), 1130, 1800, 900,
      400);
  Add(cmd0, "cmd0", Kind::Button, g, Tr("Window", "Reset"), 2110, 1800, 900,
      400);
  Add(lblLO, "lblLO", Kind::Label, g, Tr("Window", "LO"), 3200, 1900, 300,
      kLabelH);
  Add(SliderF, "SliderF", Kind::Slider, g, "", 3520, 1800, 4600, 420);
  SliderF.minimum = 0;
  SliderF.maximum = 14;
  SliderF.accessibleName = Tr("Window", "Generator frequency slider");
  Add(lblHI, "lblHI", Kind::Label, g, Tr("Window", "HI"), 8170, 1900, 400,
      kLabelH);
  // Ten memories in two columns of five, 265 apart: memory 7 gets x = 3250 and y = 2420 + 510 + 20
  // = 2950. Box and button share the index, from 0 to 9, and here the names count from 0 as well.
  for (int k = 0; k < 10; ++k) {
    float x = k < 5 ? 150 : 3250, y = 2420 + 255 * (k % 5) + 10 * (k % 5);
    Add(txtM[k], "", Kind::TextBox, g, "", x, y, 1700, kRow);
    txtM[k].name = "txtM" + std::to_string(k);
    txtM[k].accessibleName =
        Fill(Tr("Window", "Memory %1 frequency in Hz"), {std::to_string(k)});
    // The ampersand before the number makes the digit the mnemonic, so "Set M&7" answers to Alt+7.
    // A translation has to keep it in front of the %1.
    Add(cmdM[k], "", Kind::Button, g,
        Fill(Tr("Window", "Set M&%1"), {std::to_string(k)}), x + 1760, y, 1000,
        kRow);
    cmdM[k].tooltip =
        Fill(Tr("Window", "Tune the generator to the frequency in memory %1"),
             {std::to_string(k)});
    cmdM[k].name = "cmdM" + std::to_string(k);
  }
  Add(cmdRECAL, "cmdRECAL", Kind::Button, g,
      Tr("Window", "Recall  Preset  Memories"), 6350, 2800, 2650, 600);
  cmdRECAL.tooltip = Tr("Window",
                        "Put the preset frequencies of the settings file back "
                        "into the ten memory boxes");

  Add(fraVol, "fraVol", Kind::Frame, nullptr, Tr("Window", "Meter (dBm)"), 9240,
      480, 2490, 3840);
  fraVol.visible = false;
  Add(volBar, "volBar", Kind::ProgressBar, &fraVol, "", 945, 330, 600, 2760);
  volBar.minimum = 0;
  volBar.maximum = 1024;
  volBar.accessibleName = Tr("Window", "Detected level");
  // Beside the bar's ends: the levels of a full bar and of an empty one.
  Add(lblVolTop, "lblVolTop", Kind::Label, &fraVol, "", 1605, 330, 810,
      kLabelH);
  lblVolTop.accessibleName = Tr("Window", "Level of a full bar in dBm");
  // The bottom label ends level with the bar: 330 + 2760 - 195 = 2895 is its top. The two labels
  // mark the bar's ends, so their texts must follow if the levels behind volBar's limits change.
  Add(lblVolBottom, "lblVolBottom", Kind::Label, &fraVol, "", 1605,
      330 + 2760 - kLabelH, 810, kLabelH);
  lblVolBottom.accessibleName = Tr("Window", "Level of an empty bar in dBm");
  // Grey while the output is off, as the rest of the disabled frame.
  for (Control* c : {&lblVolTop, &lblVolBottom}) {
    c->foreColor = kMeterScaleOff;
    c->showsValue = true;
  }
  Add(lblvol, "lblvol", Kind::Label, &fraVol, "88888", 180, 3240, 2130, 330);
  lblvol.align = Control::Align::Center;
  lblvol.showsValue = true;
  lblvol.transparent = false;
  lblvol.backColor = kButtonFace;
  lblvol.accessibleName = Tr("Window", "Detected level in dBm");

  // Every marker's values at once, in a row of its own below the answers
  // (mnuMarkerTable); the window grows by the row while it is shown.
  Add(fraMarkerTable, "fraMarkerTable", Kind::Frame, nullptr,
      Tr("Window", "MARKER TABLE"), 60, 8160 + kAnswerRow, clientWidth - 120,
      kTableRow - 60);
  fraMarkerTable.visible = false;
  Add(tblMarkers, "tblMarkers", Kind::Table, &fraMarkerTable, "", 90, 240,
      clientWidth - 300, kTableRow - 360);
  tblMarkers.accessibleName = Tr("Window", "Values at the markers");

  // The status bar along the window's bottom edge: the port in use, the
  // averaging, and a long sweep's progress while its reply arrives.
  Add(fraStatusBar, "fraStatusBar", Kind::Frame, nullptr, "", 0, 0, clientWidth,
      330);
  Add(lblPortStatus, "lblPortStatus", Kind::Label, &fraStatusBar, "", 60, 15,
      6600, 300);
  lblPortStatus.accessibleName = Tr("Window", "Port in use");
  // Up to the averaging's progress, which needs no more than "Average 16/16".
  Add(lblSimFile, "lblSimFile", Kind::Label, &fraStatusBar, "", 60, 15, 7200,
      300);
  lblSimFile.visible = false;
  lblSimFile.showsValue = true;  // a long range narrows, never cut off
  lblSimFile.accessibleName = Tr("Window", "File the virtual analyser reads");
  Add(lblSweepStatus, "lblSweepStatus", Kind::Label, &fraStatusBar, "", 60, 15,
      6600, 300);
  lblSweepStatus.visible = false;
  lblSweepStatus.accessibleName = Tr("Window", "Sweep status");
  Add(prgSweep, "prgSweep", Kind::ProgressBar, &fraStatusBar, "", 8760, 75,
      clientWidth - 8760 - 120, 180);
  // Progress counts in thousandths, so a reply that has half arrived stands at 500 whatever the
  // number of points. The bar is hidden until a sweep has progress to show.
  prgSweep.minimum = 0;
  prgSweep.maximum = 1000;
  prgSweep.visible = false;
  prgSweep.accessibleName = Tr("Window", "Sweep progress");
  Add(lblAverage, "lblAverage", Kind::Label, &fraStatusBar, "", 7380, 15, 1290,
      300);
  lblAverage.align = Control::Align::Right;
  lblAverage.visible = false;
  lblAverage.accessibleName = Tr("Window", "Averaging progress");
}

}  // namespace kx
