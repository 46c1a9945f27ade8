// SPDX-License-Identifier: GPL-3.0-or-later
// frmHelp: the user's manual, rendered from its Markdown file with the
// pictures beside it; and frmShortcuts, the keys of the window's actions.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <map>

class QAction;
class QLabel;
class QTableWidget;
class QTextBrowser;

namespace kx {

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(QWidget* owner = nullptr);

  // Reads the manual; false (and a line saying where it was looked for)
  // when `path` is empty or cannot be read.
  bool Load(const QString& path, const QString& lookedAt = {});
  bool Loaded() const { return loaded_; }
  QString Path() const { return path_; }
  // Scrolls to the heading whose text is `title`; the top when empty or
  // not found. Returns whether it was found.
  bool ShowChapter(const QString& title);
  // The heading at the top of the view: the chapter being read.
  QString ChapterShown() const;
  QTextBrowser* Browser() const { return browser_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Pictures are drawn no wider than the page; false when the page's width
  // has not changed since.
  bool FitImages();
  void FollowLink(const QUrl& url);

  QTextBrowser* browser_;
  QString path_;
  bool loaded_ = false;
  int fittedWidth_ = -1;
};

// Frames and windows by object name, and the manual's heading that tells of
// each.
const std::map<QString, QString>& HelpChapters();

// The manual's chapter for a widget: that of the first frame or window
// around it that has one; empty for none.
QString HelpChapterFor(const QWidget* widget);

// F1's chapter: that of the frame under the pointer in the window that has
// the keyboard (other windows may lie over it there), else that of the
// focused widget.
QString HelpChapterAtPointer();

// The heading a link's fragment names, as a Markdown viewer makes its
// anchors: lower case, blanks to '-', other punctuation dropped.
QString HeadingSlug(const QString& heading);

class ShortcutsWindow : public QDialog {
 public:
  // Lists the keys of `window`: the shortcuts of its menus' and toolbar's
  // actions and the access keys of its buttons, read from them each time
  // it is shown.
  explicit ShortcutsWindow(QWidget* window);
  void Refresh();
  QTableWidget* Table() const { return table_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* window_;
  QTableWidget* table_;
};

}  // namespace kx
