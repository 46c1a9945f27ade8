// SPDX-License-Identifier: GPL-3.0-or-later
// The manual's pictures: the real window on the built-in virtual analyser,
// driven through the steps a user takes, each picture from a fresh start.
// Time is virtual (sleeps advance it, nothing waits) and the analyser's
// noise has a fixed seed, so every run takes the same sweeps.
//
// Usage: korvex_shots OUTDIR SETTINGS [NAME...]
//   Writes OUTDIR/NAME.png for every picture (or the ones named).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/crystal_list.h"
#include "app/handlers.h"
#include "app/startup.h"
#include "fakes.h"
#include "link/analyser_link.h"
#include "model/app.h"
#include "qt/chart_image.h"
#include "qt/crystal_list_view.h"
#include "qt/dialog_view.h"
#include "qt/form_view.h"
#include "qt/help_window.h"
#include "qt/look.h"
#include "qt/port_keeper.h"
#include "qt/port_menu.h"
#include "qt/tdr_view.h"
#include "qt/translation.h"
#include "sim/sim_switch.h"

namespace {

using namespace kx;

// No box may come up while the pictures are made: each is a fault of the
// script or of the program, and the run fails.
class ShotDialogs : public Dialogs {
 public:
  int problems = 0;
  void Message(const std::string& text, const std::string& title,
               MsgIcon) override {
    std::fprintf(stderr, "korvex_shots: a box came up: %s: %s\n", title.c_str(),
                 text.c_str());
    ++problems;
  }
  std::optional<std::string> SaveFile(const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<int32_t> Color() override { return std::nullopt; }
  void Beep() override {}
};

class ShotShell : public Shell {
 public:
  explicit ShotShell(std::function<void()> showMain)
      : showMain_(std::move(showMain)) {}
  bool OtherInstanceRunning() override { return false; }
  void ShowSplash(const std::string&) override {}
  void ProcessEventsOnce() override { QApplication::processEvents(); }
  float ScreenWidthTwips() override {
    return QGuiApplication::primaryScreen()->geometry().width() *
           kTwipsPerPixel;
  }
  float ScreenHeightTwips() override {
    return QGuiApplication::primaryScreen()->geometry().height() *
           kTwipsPerPixel;
  }
  void ShowMain() override { showMain_(); }
  void CloseSplash() override {}

 private:
  std::function<void()> showMain_;
};

// One run of the program, as main() builds it, on the virtual clock.
class Run {
 public:
  Run(const std::string& settings, const std::string& crystalList)
      : keeper_(settings, clock_, dialogs_, nullptr, &simSwitch_) {
    simSwitch_.inUse = [this] { return keeper_.VirtualInUse(); };
    Ports ports{
        keeper_.FirstLpt(), keeper_.FirstSerial(), &clock_, &dialogs_, Locale{},
        &simSwitch_};
    app_ = std::make_unique<App>(ports);
    // A fixed date for the crystal list's rows.
    app_->session.wallClock = [] { return int64_t{1780315200}; };
    keeper_.Attach(*app_);
    WireHandlers(*app_);
    AttachChartCommands(*app_, nullptr);
    ShotShell shell([this] {
      view_ = std::make_unique<FormView>(*app_);
      AddPortMenu(*view_, keeper_);
      view_->show();
    });
    ok_ = StartProgram(*app_, shell, settings,
                       [this] { keeper_.ChooseAtStart(""); });
    if (ok_) OpenCrystalList(*app_, crystalList);
    Settle();
  }

  bool Ok() const { return ok_ && dialogs_.problems == 0; }
  App& app() { return *app_; }
  FormView& view() { return *view_; }

  // One tick, then the time to the next as the window's timer keeps it.
  void Tick() {
    view_->RunTick();
    clock_.SleepMs(Link(*app_).SweepUnderWay() ? 10 : 50);
    QApplication::processEvents();
  }
  // Ticks until `n` more sweeps have been filed.
  void Sweeps(int n) {
    for (int guard = 0; n > 0 && guard < 100000; ++guard) {
      const auto before = app_->sweep;
      Tick();
      if (app_->sweep != before) --n;
    }
  }
  void Ticks(int n) {
    for (int k = 0; k < n; ++k) Tick();
  }

  template <class T = QWidget>
  T* Find(const char* name) {
    T* w = view_->findChild<T*>(name);
    if (!w) {
      std::fprintf(stderr, "korvex_shots: no %s\n", name);
      std::exit(1);
    }
    return w;
  }
  // By the mode's name, whatever language its button speaks.
  void Mode(const char* name) {
    for (QAction* a : view_->Toolbar()->actions())
      if (a->objectName() == name) a->trigger();
    Settle();
  }
  void Menu(const char* name) {
    Find<QAction>(name)->trigger();
    Settle();
  }
  void Click(const char* name) {
    Find<QAbstractButton>(name)->click();
    Settle();
  }
  // Types into a box and applies it with Enter.
  void Type(const char* name, const QString& text) {
    auto* e = Find<QLineEdit>(name);
    e->setText(text);
    emit e->textEdited(text);
    emit e->returnPressed();
    Settle();
  }
  // A click on the chart at frequency f of a sweep from `start` to `stop`.
  void ClickChart(Qt::MouseButton button, double start, double stop, double f) {
    QWidget* chart = Find<QWidget>("picGraph1");
    const QPointF at(chart->width() * (f - start) / (stop - start),
                     chart->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, chart->mapToGlobal(at),
                      button, button, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, chart->mapToGlobal(at),
                        button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &press);
    QApplication::sendEvent(chart, &release);
    Settle();
  }
  void Limits(const QString& start, const QString& stop) {
    Type("txtStart", start);
    Type("txtStop", stop);
  }
  // The virtual analyser's load read from a Touchstone file, as "Load from
  // file…" reads it (without its box).
  void LoadFile(const std::string& path) {
    std::string message;
    if (!simSwitch_.SetLoadFile(path, message)) {
      std::fprintf(stderr, "korvex_shots: %s\n", message.c_str());
      ++dialogs_.problems;
    }
    Settle();
  }

  // A window as it stands, without a blinking text cursor.
  static QImage Grab(QWidget* w) {
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    QApplication::processEvents();
    return w->grab().toImage();
  }

 private:
  static void Settle() {
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
  }

  test::VirtualClock clock_;  // sleeps advance it, nothing waits
  ShotDialogs dialogs_;
  sim::SimSwitch simSwitch_;
  PortKeeper keeper_;
  std::unique_ptr<App> app_;
  std::unique_ptr<FormView> view_;
  bool ok_ = false;
};

// Where a picture's run finds its settings and keeps its crystal list.
struct Context {
  std::string settings, list, work;
};

// The settings with some keys' values replaced where they stand.
std::string Variant(const Context& c, const char* name,
                    const std::vector<std::pair<QString, QString>>& values) {
  QFile in(QString::fromStdString(c.settings));
  if (!in.open(QIODevice::ReadOnly)) std::exit(1);
  QStringList lines = QString::fromUtf8(in.readAll()).split('\n');
  for (const auto& [key, value] : values) {
    bool found = false;
    for (QString& l : lines)
      if (l.startsWith(key + "=")) {
        l = key + "=" + value;
        found = true;
      }
    if (!found) {
      std::fprintf(stderr, "korvex_shots: no key %s\n", qPrintable(key));
      std::exit(1);
    }
  }
  const std::string path = c.work + "/" + name + ".ini";
  QFile out(QString::fromStdString(path));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::exit(1);
  out.write(lines.join('\n').toUtf8());
  return path;
}

struct Shot {
  const char* name;
  // A run of its own from the settings, or several (the crystal list).
  std::function<QImage(Run&)> take;
  std::function<QImage(const Context&)> takeRuns = {};
};

// Steps that several pictures share.

// A mode (none: the one on show), the limits, Hold released, some sweeps.
void Sweeping(Run& r, const char* mode, const QString& start,
              const QString& stop, int sweeps) {
  if (mode) r.Mode(mode);
  r.Limits(start, stop);
  r.Click("chkHold");
  r.Sweeps(sweeps);
}

// Xtal mode: the through (a wire) taken as the reference, then the crystal.
void CrystalOnAWire(Run& r, const QString& start, const QString& stop) {
  Sweeping(r, "Xtal", start, stop, 2);
  r.Click("cmdXtalRef");
  r.Menu("mnuSimThroughCrystal");
  r.Sweeps(3);
}

// The sign check's two sweeps on the limits in use, the virtual analyser's
// series capacitor in for sweep B (and left in).
void SignCheckSweeps(Run& r) {
  r.Click("cmdSignCheck");
  r.Click("cmdSignA");
  r.Sweeps(2);
  r.Menu("mnuSimSeriesC");
  r.Click("cmdSignB");
  r.Sweeps(2);
}
// The sign check over 1 to 30 MHz.
void SignChecked(Run& r) {
  Sweeping(r, nullptr, "1", "30", 2);
  SignCheckSweeps(r);
}

// A bridge of 20 dB directivity and -15 dB source match, with 0.5 m of
// line between it and the port, as the virtual analyser's error box: port 1
// facing the bridge, port 2 the load.
std::string BridgeFile(const Context& c) {
  const std::string path = c.work + "/bridge.s2p";
  QFile out(QString::fromStdString(path));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::exit(1);
  QString text = "# HZ S RI R 50\n";
  const double pi = 3.141592653589793, tau = 0.5 / (0.66 * 299792458.0);
  for (int k = 0; k <= 345; ++k) {
    const double f = 0.5e6 + 1e5 * k, w = 2 * pi * f;
    const std::complex<double> d = std::polar(0.1, -(w * 0.4e-9 + 0.6));
    const std::complex<double> sm =
        std::polar(0.178, -(w * 1.1e-9 - 2.0) - 2 * w * tau);
    const std::complex<double> t = std::polar(0.94, -w * (0.2e-9 + tau));
    text += QString::number(f, 'f', 0);
    for (std::complex<double> v : {d, t, t, sm})
      text +=
          QString(" %1 %2").arg(v.real(), 0, 'g', 12).arg(v.imag(), 0, 'g', 12);
    text += "\n";
  }
  out.write(text.toUtf8());
  // The key's value and a key after it: the sample has BridgeFile only as
  // a comment.
  return Variant(
      c, "bridge",
      {{"Bridge", "file\nBridgeFile=" + QString::fromStdString(path)}});
}

// The four standards taken in the calibration window over 1 to 30 MHz
// behind that bridge, then the virtual antenna connected again.
void Calibrated(Run& r) {
  Sweeping(r, nullptr, "1", "30", 2);
  r.Menu("mnuCalibrate");
  const char* loads[] = {"mnuSimLoadOpen", "mnuSimLoadShort", "mnuSimLoad50ohm",
                         "mnuSimLoad50ohm"};
  const char* buttons[] = {"cmdCalOpen", "cmdCalShort", "cmdCalLoad",
                           "cmdCalLoadC"};
  for (int k = 0; k < 4; ++k) {
    r.Menu(loads[k]);
    if (k == 3) r.Menu("mnuSimSeriesC");
    r.Click(buttons[k]);
    r.Sweeps(2);
    if (k == 3) r.Menu("mnuSimSeriesC");
  }
  r.Menu("mnuSimLoadAntenna");
  r.Sweeps(2);
}

// A feed line as a ham finds it: 8 m of 50 ohm coax, a 4 m jumper of
// 75 ohm TV cable, 10 m of 50 ohm coax, and an antenna of 100 ohm at the
// end, all at velocity factor 0.66; its S11 from 0.5 to 82 MHz in a
// Touchstone file.
std::string FeedLineFile(const std::string& folder) {
  constexpr double kC = 299792458, kVf = 0.66, kPi = 3.141592653589793;
  const struct {
    double ohm, metres;
  } sections[] = {{50, 8}, {75, 4}, {50, 10}};
  const std::string path = folder + "/feedline.s1p";
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) std::exit(1);
  std::fprintf(f, "! 50 ohm 8 m, 75 ohm 4 m, 50 ohm 10 m, 100 ohm\n");
  std::fprintf(f, "# Hz S RI R 50\n");
  for (double hz = 0.5e6; hz <= 82e6 + 1; hz += 10e3) {
    std::complex<double> z = 100;
    for (int k = 2; k >= 0; --k) {
      const double z0 = sections[k].ohm;
      const double t = std::tan(2 * kPi * hz * sections[k].metres / (kC * kVf));
      const std::complex<double> j(0, 1);
      z = z0 * (z + j * z0 * t) / (z0 + j * z * t);
    }
    const std::complex<double> g = (z - 50.0) / (z + 50.0);
    std::fprintf(f, "%.0f %.12f %.12f\n", hz, g.real(), g.imag());
  }
  std::fclose(f);
  return path;
}

// The feed line connected and swept over 1 to 61 MHz.
void OnTheFeedLine(Run& r, const Context& c, int sweeps) {
  r.LoadFile(FeedLineFile(c.work));
  Sweeping(r, nullptr, "1", "61", sweeps);
}

// The sign check, then the capacitor out and the dialog closed.
void SignAndClose(Run& r) {
  SignCheckSweeps(r);
  r.Menu("mnuSimSeriesC");
  r.Click("cmdSignClose");
}

// The pictures, in the order the manual shows them.
std::vector<Shot> Shots() {
  return {
      {"first-start",
       [](Run& r) {
         // As the program opens: Hold checked, nothing measured yet.
         r.Ticks(5);
         return Run::Grab(&r.view());
       }},
      {"reflection",
       [](Run& r) {
         r.Click("chkHold");
         r.Sweeps(3);
         return Run::Grab(&r.view());
       }},
      {"antenna",
       [](Run& r) {
         r.Click("chkMinSWR");
         Sweeping(r, nullptr, "12", "17", 3);
         return Run::Grab(&r.view());
       }},
      {"cable-loss",
       [](Run& r) {
         r.Menu("mnuSimLoadCable");
         r.Mode("Cable Loss");
         r.Click("chkRL");
         Sweeping(r, nullptr, "1", "30", 3);
         return Run::Grab(&r.view());
       }},
      {"cable-length",
       [](Run& r) {
         r.Menu("mnuSimLoadCable");
         Sweeping(r, "Cable Length", "1", "30", 2);
         // The markers one period of the phase apart, on two of its peaks.
         r.ClickChart(Qt::LeftButton, 1e6, 30e6, 9.9e6);
         r.ClickChart(Qt::RightButton, 1e6, 30e6, 19.8e6);
         r.Sweeps(1);
         return Run::Grab(&r.view());
       }},
      {"crystal",
       [](Run& r) {
         CrystalOnAWire(r, "9.995", "10.045");
         return Run::Grab(&r.view());
       }},
      {"crystal-list", nullptr,
       [](const Context& c) {
         // Three crystals of one batch, one run each, as a user swaps them
         // in the fixture; the list keeps them between runs.
         QImage image;
         const char* batch[] = {"7999871", "8000012", "7999933"};
         for (int k = 0; k < 3; ++k) {
           const std::string ini = Variant(c, "crystal-list",
                                           {{"CrystalFreq", batch[k]},
                                            {"CrystalR", "12"},
                                            {"CrystalCm", "18e-15"},
                                            {"CrystalC0", "5e-12"}});
           Run r(ini, c.list);
           if (!r.Ok()) return QImage();
           CrystalOnAWire(r, "7.985", "8.015");
           r.Click("cmdXtalAdd");
           if (k < 2) continue;
           r.Menu("mnuXtalList");
           r.Find<QTableWidget>("tblXtal")->selectAll();
           image = r.Ok() ? Run::Grab(r.view().CrystalListWindow()) : QImage();
         }
         return image;
       }},
      {"filter",
       [](Run& r) {
         r.Mode("Transmission");
         r.Menu("mnuSimThroughCrystal");
         r.Click("chkGD");
         Sweeping(r, nullptr, "9.99", "10.01", 3);
         return Run::Grab(&r.view());
       }},
      {"sign-check",
       [](Run& r) {
         SignChecked(r);
         return Run::Grab(r.view().SignView());
       }},
      {"smith",
       [](Run& r) {
         SignChecked(r);
         r.Click("cmdSignClose");
         r.Menu("mnuSimSeriesC");
         r.Menu("mnuSmith");
         return Run::Grab(r.view().SmithView());
       }},
      {"calibration", nullptr,
       [](const Context& c) {
         Run r(BridgeFile(c), c.list);
         if (!r.Ok()) return QImage();
         Calibrated(r);
         return r.Ok() ? Run::Grab(r.view().CalView()) : QImage();
       }},
      {"calibrated", nullptr,
       [](const Context& c) {
         Run r(BridgeFile(c), c.list);
         if (!r.Ok()) return QImage();
         Calibrated(r);
         r.Click("cmdCalClose");
         SignCheckSweeps(r);
         r.Menu("mnuSimSeriesC");
         r.Click("cmdSignClose");
         r.Click("chkMkr2");
         r.ClickChart(Qt::LeftButton, 1, 30, 14.2);
         r.ClickChart(Qt::RightButton, 1, 30, 20);
         r.Sweeps(2);
         return r.Ok() ? Run::Grab(&r.view()) : QImage();
       }},
      {"time-domain", nullptr,
       [](const Context& c) {
         // The feed line swept and signed, then the time domain of it.
         Run r(c.settings, c.list);
         if (!r.Ok()) return QImage();
         OnTheFeedLine(r, c, 2);
         SignAndClose(r);
         r.Menu("mnuTdr");
         r.Ticks(2);
         return r.Ok() ? Run::Grab(r.view().TdrWindow()) : QImage();
       }},
      {"time-domain-step", nullptr,
       [](const Context& c) {
         // The same line on the harmonic grid the window's button sets for
         // the stop, signed with 220 pF (100 pF swamps the line at its
         // lowest points), read as the step's impedance.
         Run r(c.settings, c.list);
         if (!r.Ok()) return QImage();
         OnTheFeedLine(r, c, 1);
         r.Menu("mnuTdr");
         r.Click("cmdTdrHarmonic");
         r.Sweeps(2);
         r.Click("cmdSignCheck");
         r.Type("txtSignC", "220");
         SignAndClose(r);
         r.Click("optTdrStep");
         r.Ticks(2);
         return r.Ok() ? Run::Grab(r.view().TdrWindow()) : QImage();
       }},
      {"generator",
       [](Run& r) {
         r.Mode("Generator");
         r.Click("cmdStart");
         r.Ticks(10);
         return Run::Grab(&r.view());
       }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: korvex_shots OUTDIR SETTINGS [NAME...]\n");
    return 2;
  }
  // The same pictures wherever they are made: a fixed zone for the dates.
  setenv("TZ", "UTC", 1);
  QApplication qapp(argc, argv);
  // In the locale's language, as the program is (the manual's are English).
  InstallTranslations();
  ApplyLook();
  const QString out = QString::fromLocal8Bit(argv[1]);
  const std::string settings = argv[2];
  std::vector<std::string> wanted(argv + 3, argv + argc);
  QDir().mkpath(out);
  const QString lists = QDir::tempPath() + "/korvex-shots-" +
                        QString::number(QCoreApplication::applicationPid());
  QDir().mkpath(lists);

  int failed = 0;
  for (const Shot& shot : Shots()) {
    if (!wanted.empty() &&
        std::find(wanted.begin(), wanted.end(), shot.name) == wanted.end())
      continue;
    // Each picture from a fresh start, with an empty crystal list.
    const QString list = lists + "/" + shot.name + ".csv";
    QImage image;
    bool ok = false;
    if (shot.takeRuns) {
      image =
          shot.takeRuns({settings, list.toStdString(), lists.toStdString()});
      ok = !image.isNull();
    } else {
      Run run(settings, list.toStdString());
      if (run.Ok()) {
        image = shot.take(run);
        ok = run.Ok();
      }
    }
    QFile::remove(list);
    const QString file = out + "/" + shot.name + ".png";
    if (!ok || image.isNull() || !image.save(file, "PNG")) {
      std::fprintf(stderr, "korvex_shots: %s failed\n", shot.name);
      ++failed;
      continue;
    }
    std::printf("%s (%dx%d)\n", file.toLocal8Bit().constData(), image.width(),
                image.height());
  }
  QDir(lists).removeRecursively();
  return failed ? 1 : 0;
}
