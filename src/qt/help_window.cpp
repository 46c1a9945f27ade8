// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/help_window.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QToolBar>
#include <QVBoxLayout>
#include <map>

#include "core/version.h"

namespace kx {

// Ties widgets to the manual's headings, shows the manual, and lists a window's shortcut keys. A
// help request climbs from a widget through its parents until an object name is found in this
// table; the heading text found there is what ShowChapter searches the document for. HelpWindow
// first needs Load, then refits its pictures when the page width changes and returns to the
// chapter being read. ShortcutsWindow reads the live menus, toolbars and buttons anew at each
// showing, and falls back on the same table to say where a button belongs.
const std::map<QString, QString>& HelpChapters() {
  // Built on the first call and kept for the whole run, so references and iterators into it stay
  // valid. The values must equal the manual's heading text, capitals included, or ShowChapter goes
  // to the top instead.
  static const std::map<QString, QString> map = {
      {"fraStatusBar", "The Port menu"},
      {"fraInfo", "The window"},
      {"chkHold", "The window"},
      {"fraFreqSwpLim", "Sweep limits and band presets"},
      {"fraControls", "Sweep limits and band presets"},
      {"fraHFAmateur", "Sweep limits and band presets"},
      {"fraVHFAmateur", "Sweep limits and band presets"},
      {"fraUHFAmateur", "Sweep limits and band presets"},
      {"picGraph1", "Markers and readouts"},
      {"fraMarkers", "Markers and readouts"},
      {"fraDataReadout", "Markers and readouts"},
      {"fraDisp", "Markers and readouts"},
      {"fraRL", "The level offset"},
      {"fraTraceEnable", "Traces, memory and references"},
      {"fraMinMkr", "An antenna"},
      {"fraMinSWR", "An antenna"},
      {"fraAntenna", "An antenna"},
      {"fraCableLoss", "A cable"},
      {"fraCableLength", "A cable"},
      {"fraXtal", "A crystal and the crystal list"},
      {"frmXtalList", "A crystal and the crystal list"},
      {"fraFilter", "A filter"},
      {"fraGD", "Group delay"},
      {"fraBWandQ", "Bandwidth and Q between two markers"},
      {"chkCal", "The through calibration (T.L.Cal)"},
      {"dlgSignCheck", "The sign check"},
      {"frmSmith", "The Smith chart and the matching network"},
      {"frmTdr", "The time domain"},
      {"frmCal", "Calibration"},
      {"fraGEN", "The generator and the meter"},
      {"fraVol", "The generator and the meter"},
  };
  return map;
}

namespace {

// Ordinary paragraphs have heading level 0 and are passed over, so body text that equals a title
// cannot match. Of two equal headings the first wins; no match gives an invalid block.
QTextBlock HeadingBlock(const QTextDocument* doc, const QString& title) {
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    if (b.blockFormat().headingLevel() > 0 && b.text().trimmed() == title)
      return b;
  return {};
}

}  // namespace

// The search begins with the widget itself, so the innermost name wins: chkHold gives "The window"
// even inside a frame that has a chapter of its own. It also goes on from a window to the parent
// that window was given. A null widget gives an empty string.
QString HelpChapterFor(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    auto it = HelpChapters().find(w->objectName());
    if (it != HelpChapters().end()) return it->second;
  }
  return {};
}

QString HelpChapterAtPointer() {
  QString chapter;
  if (QWidget* w = QApplication::activeWindow()) {
    const QPoint at = w->mapFromGlobal(QCursor::pos());
    // The deepest child at the point, or null both over bare background and outside the window.
    QWidget* under = w->childAt(at);
    // Tells the two null cases apart: over bare background the window itself is looked up, while
    // outside it nothing is.
    if (!under && w->rect().contains(at)) under = w;
    chapter = HelpChapterFor(under);
  }
  // Reached with no active window, with the pointer outside it, or when nothing around the widget
  // there is in the table.
  if (chapter.isEmpty()) chapter = HelpChapterFor(QApplication::focusWidget());
  return chapter;
}

// "The through calibration (T.L.Cal)" becomes "the-through-calibration-tlcal". Runs of blanks are
// not merged, so two blanks give two hyphens.
QString HeadingSlug(const QString& heading) {
  QString slug;
  for (QChar c : heading.toLower()) {
    if (c.isLetterOrNumber() || c == '-' || c == '_')
      slug += c;
    else if (c == ' ')
      slug += '-';
  }
  return slug;
}

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("frmHelp");
  setWindowTitle(
      QCoreApplication::translate("Help", "%1 Manual").arg(kAppTitle));
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("txtManual");
  browser_->setAccessibleName(QCoreApplication::translate("Help", "Manual"));
  // The browser would otherwise load a clicked link itself; with this off it only emits
  // anchorClicked, and FollowLink decides.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this,
          &HelpWindow::FollowLink);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  // The pictures of the window at their own size, and as tall as a page,
  // within the screen.
  browser_->viewport()->installEventFilter(this);
  const QFontMetrics fm(browser_->font());
  // At least 860 pixels wide: an 'x' of 7 pixels asks for 672 and gets 860, one of 10 gets 960.
  // The height is 45 lines of text.
  QSize size(std::max(fm.horizontalAdvance('x') * 96, 860), fm.height() * 45);
  // Without an owner no screen is consulted and the size stays uncapped.
  if (const QScreen* screen = owner ? owner->screen() : nullptr)
    size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  resize(size);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  // The page's width is the viewport's, known only once it is laid out.
  if (watched == browser_->viewport() && event->type() == QEvent::Resize &&
      loaded_) {
    // Read before the pictures are resized, since their new heights move the headings below them
    // while the scroll value stays put.
    const QString chapter = ChapterShown();
    // A change of height alone makes FitImages return false, and the scroll position is left as it
    // is. After a refit the view goes to the chapter's heading, not to the line that was being
    // read.
    if (FitImages()) ShowChapter(chapter);
  }
  return QWidget::eventFilter(watched, event);
}

bool HelpWindow::Load(const QString& path, const QString& lookedAt) {
  path_ = path;
  // No usable width equals -1, so the new document's pictures are fitted even when the page is as
  // wide as for the last one.
  fittedWidth_ = -1;
  loaded_ = !path.isEmpty() && QFileInfo(path).isReadable();
  if (!loaded_) {
    // The message takes the manual's place in the same browser. As loaded_ is false, later resizes
    // do not try to fit or scroll it.
    browser_->setMarkdown(
        QCoreApplication::translate(
            "Help",
            "# The manual is not there\n\nIt was looked for in:\n\n%1\n\nA "
            "source build finds it in the tree's `doc/` folder; the package "
            "installs it in `/usr/share/doc/korvex/`.\n")
            .arg(lookedAt));
    return false;
  }
  // The pictures' paths are relative to the manual's own folder.
  browser_->setSource(QUrl::fromLocalFile(path),
                      QTextDocument::MarkdownResource);
  FitImages();
  return true;
}

bool HelpWindow::FitImages() {
  // The document margin is taken off on both sides: a viewport of 860 with a margin of 4 leaves
  // 852.
  const int room = browser_->viewport()->width() -
                   2 * static_cast<int>(browser_->document()->documentMargin());
  // Nothing can be fitted into no width, and an unchanged width would only repeat the same sizes.
  if (room <= 0 || room == fittedWidth_) return false;
  fittedWidth_ = room;
  QTextDocument* doc = browser_->document();
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.charFormat().isImageFormat()) continue;
      QTextImageFormat image = f.charFormat().toImageFormat();
      // The size is taken from the picture itself, not from the format, which may hold an earlier,
      // narrower fit. A page made wider thus lets the picture grow back.
      const QVariant r =
          doc->resource(QTextDocument::ImageResource, QUrl(image.name()));
      const QImage natural = r.value<QImage>();
      // A picture that could not be loaded keeps its format; it has no width to divide by below.
      if (natural.isNull()) continue;
      // The picture's own size where it fits, else scaled to the page.
      const double w = std::min<double>(natural.width(), room);
      image.setWidth(w);
      // Keeps the proportions: 1200 by 600 in a room of 852 becomes 852 by 426.
      image.setHeight(w * natural.height() / natural.width());
      QTextCursor c(doc);
      c.setPosition(f.position());
      // Selects exactly this fragment, so the new format replaces the picture's and leaves the
      // text around it alone.
      c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
      c.setCharFormat(image);
    }
  return true;
}

bool HelpWindow::ShowChapter(const QString& title) {
  QTextDocument* doc = browser_->document();
  const QTextBlock b =
      title.isEmpty() ? QTextBlock() : HeadingBlock(doc, title);
  QScrollBar* bar = browser_->verticalScrollBar();
  if (!b.isValid()) {
    bar->setValue(0);
    return false;
  }
  QTextCursor c(b);
  // Moving the cursor scrolls only far enough to bring it into view, so the bar is set afterwards
  // to put the heading at the top.
  browser_->setTextCursor(c);
  const QRectF at = doc->documentLayout()->blockBoundingRect(b);
  // The bar stops at its maximum, so a short chapter at the end of the manual may not reach the
  // top of the view.
  bar->setValue(static_cast<int>(at.top()));
  return true;
}

// Walks the headings in document order and keeps the last one at or above the top edge. Above the
// first heading the result is empty, which ShowChapter takes as the top.
QString HelpWindow::ChapterShown() const {
  const QTextDocument* doc = browser_->document();
  const int top = browser_->verticalScrollBar()->value();
  QString shown;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    if (b.blockFormat().headingLevel() == 0) continue;
    // The slack of 1 makes up for ShowChapter cutting the position to a whole number: a heading at
    // 300.7 is scrolled to 300, and without it the chapter before would be reported.
    if (doc->documentLayout()->blockBoundingRect(b).top() > top + 1) break;
    shown = b.text().trimmed();
  }
  return shown;
}

// Web and mail links go to the desktop. A fragment is followed when the link has no path or the
// manual's own; other links, and fragments that match no heading, leave the view where it is.
void HelpWindow::FollowLink(const QUrl& url) {
  if (url.scheme() == "http" || url.scheme() == "https" ||
      url.scheme() == "mailto") {
    QDesktopServices::openUrl(url);
    return;
  }
  // A link within the manual names its heading by its slug.
  if (!url.fragment().isEmpty() &&
      (url.path().isEmpty() ||
       url.path() == QUrl::fromLocalFile(path_).path())) {
    const QTextDocument* doc = browser_->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
      if (b.blockFormat().headingLevel() > 0 &&
          HeadingSlug(b.text().trimmed()) == url.fragment()) {
        ShowChapter(b.text().trimmed());
        return;
      }
  }
}

// The window must not be null, as Refresh reads its widgets already during construction. That
// first filling makes Table() usable before the dialog is shown.
ShortcutsWindow::ShortcutsWindow(QWidget* window)
    : QDialog(window), window_(window) {
  setObjectName("frmShortcuts");
  setWindowTitle(QCoreApplication::translate("Help", "Keyboard shortcuts"));
  table_ = new QTableWidget(this);
  table_->setObjectName("tblShortcuts");
  table_->setAccessibleName(
      QCoreApplication::translate("Help", "Keyboard shortcuts"));
  table_->setColumnCount(2);
  table_->setHorizontalHeaderLabels(
      {QCoreApplication::translate("Help", "Keys"),
       QCoreApplication::translate("Help", "Does")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->verticalHeader()->setVisible(false);
  table_->horizontalHeader()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  Refresh();
}

void ShortcutsWindow::showEvent(QShowEvent* event) {
  Refresh();
  QDialog::showEvent(event);
}

void ShortcutsWindow::Refresh() {
  std::vector<std::pair<QString, QString>> rows;
  auto plain = [](QString text) {
    // A doubled ampersand stands for a real one and is set aside while the access key marks are
    // removed: "Cut && &Paste" becomes "Cut & Paste".
    text.replace("&&", "\x01");
    text.remove('&');
    text.replace("\x01", "&");
    return text;
  };
  auto keys = [](const QList<QKeySequence>& list) {
    QStringList out;
    for (const QKeySequence& k : list)
      out << k.toString(QKeySequence::NativeText);
    return out.join(", ");
  };
  // The menus, entries named by their path.
  std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu,
                                                         const QString& path) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      const QString name = path + " \u203a " + plain(a->text());
      // A submenu adds no row of its own, only its name to the path of the entries under it.
      if (a->menu()) {
        walk(a->menu(), name);
      } else if (!a->shortcuts().isEmpty()) {
        rows.push_back({keys(a->shortcuts()), name});
      }
    }
  };
  // A window that is not a QMainWindow has no menu rows, but its toolbars and buttons are still
  // listed.
  if (auto* main = qobject_cast<QMainWindow*>(window_))
    for (QAction* a : main->menuBar()->actions())
      if (a->menu()) walk(a->menu(), plain(a->menu()->title()));
  // Nothing is merged: an action with a shortcut that sits in both a menu and a toolbar gets a row
  // for each.
  for (QToolBar* bar : window_->findChildren<QToolBar*>())
    for (QAction* a : bar->actions())
      if (!a->shortcuts().isEmpty())
        rows.push_back({keys(a->shortcuts()), plain(a->text())});
  // The buttons' access keys (the underlined letter, with Alt).
  for (QAbstractButton* b : window_->findChildren<QAbstractButton*>()) {
    if (b->shortcut().isEmpty() || b->text().isEmpty()) continue;
    // Named with its frame's caption, or else the manual's chapter.
    QString where;
    // Climbs to the nearest group box with a non-empty title, stopping short of the listed window
    // itself.
    for (QWidget* p = b->parentWidget(); p && p != window_ && where.isEmpty();
         p = p->parentWidget())
      if (p->inherits("QGroupBox")) where = p->property("title").toString();
    if (where.isEmpty()) where = HelpChapterFor(b);
    rows.push_back(
        {b->shortcut().toString(QKeySequence::NativeText),
         (where.isEmpty() ? "" : where + " \u203a ") + plain(b->text())});
  }
  // Drops rows left over from a longer earlier list; the table owns the items and deletes those
  // replaced below.
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    table_->setItem(r, 0, new QTableWidgetItem(rows[r].first));
    table_->setItem(r, 1, new QTableWidgetItem(rows[r].second));
  }
  table_->resizeColumnsToContents();
  table_->resizeRowsToContents();
  // Every row in view where the screen allows.
  const int w = table_->verticalHeader()->width() +
                table_->horizontalHeader()->length() +
                2 * table_->frameWidth() + 40;
  const int h = table_->horizontalHeader()->height() +
                table_->verticalHeader()->length() + 2 * table_->frameWidth() +
                24;
  QSize room(w, h);
  if (const QScreen* screen = window_->screen())
    room = room.boundedTo(screen->availableGeometry().size() * 0.9);
  // The lower bound is applied last, so it holds even against the screen's cap.
  resize(room.expandedTo(QSize(200, 200)));
}

}  // namespace kx
