// SPDX-License-Identifier: GPL-3.0-or-later
// No layer below the handlers runs one behind their back: a SetCheck (or
// any other write that runs a Click) from there on a box that has a handler
// calls up into app/ through the stored callback, which the build's include
// rule cannot see. The sources below app/ are read and every such write
// resolved to the controls it may reach; none of those may have a handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fakes.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

// The controls of every form, and those among them with a Click handler,
// as the program wires them.
struct Controls {
  std::set<std::string> all, handled;
};

Controls WiredControls() {
  test::Rig rig;
  Controls out;
  auto note = [&out](const std::vector<Control*>& controls) {
    for (const Control* c : controls) {
      out.all.insert(c->name);
      if (c->click) out.handled.insert(c->name);
    }
  };
  note(rig->form.all);
  note(rig->windows.signForm.all);
  note(rig->windows.smithForm.all);
  note(rig->windows.crystalListForm.all);
  return out;
}

// The source with its comments and the contents of its literals blanked,
// lines kept.
std::string CodeOf(const std::string& text) {
  std::string out = text;
  enum { Code, Line, Block, Str, Chr } at = Code;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i], n = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (at) {
      case Code:
        if (c == '/' && n == '/') at = Line;
        if (c == '/' && n == '*') at = Block;
        if (c == '"') at = Str;
        if (c == '\'') at = Chr;
        if (at == Line || at == Block) out[i] = ' ';
        break;
      case Line:
        if (c == '\n')
          at = Code;
        else
          out[i] = ' ';
        break;
      case Block:
        if (c == '*' && n == '/') {
          out[i] = out[i + 1] = ' ';
          ++i;
          at = Code;
        } else if (c != '\n') {
          out[i] = ' ';
        }
        break;
      case Str:
      case Chr:
        if (c == '\\') {
          out[i] = ' ';
          if (i + 1 < out.size()) out[++i] = ' ';
        } else if (c == (at == Str ? '"' : '\'')) {
          at = Code;
        } else {
          out[i] = ' ';
        }
        break;
    }
  }
  return out;
}

// The first argument of the call whose opening parenthesis is at `open`.
std::string FirstArgument(const std::string& code, size_t open) {
  int depth = 0;
  for (size_t i = open; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') --depth;
    if ((c == ',' && depth == 1) || depth == 0)
      return code.substr(open + 1, i - open - 1);
  }
  return {};
}

std::vector<std::string> Identifiers(const std::string& text) {
  static const std::regex word(R"([A-Za-z_]\w*)");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
       it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

// The controls an argument may stand for: those it names, else the list a
// range-for before the call walks with the variable it names.
std::set<std::string> Targets(const std::string& code, size_t at,
                              const std::string& argument,
                              const std::set<std::string>& controls) {
  std::set<std::string> out;
  const std::vector<std::string> words = Identifiers(argument);
  for (const std::string& w : words)
    if (controls.count(w)) out.insert(w);
  if (!out.empty() || words.empty()) return out;
  const std::regex loop("for\\s*\\(\\s*(?:const\\s+)?Control\\s*\\*\\s*" +
                        words.back() + "\\s*:\\s*\\{([^}]*)\\}");
  const std::string before = code.substr(0, at);
  std::string list;
  for (auto it = std::sregex_iterator(before.begin(), before.end(), loop);
       it != std::sregex_iterator(); ++it)
    list = (*it)[1].str();
  for (const std::string& w : Identifiers(list))
    if (controls.count(w)) out.insert(w);
  return out;
}

int LineAt(const std::string& code, size_t at) {
  return 1 +
         static_cast<int>(std::count(code.begin(), code.begin() + at, '\n'));
}

// What runs a Click from code: the writes that run one when the value
// changes, and a handler called directly.
const std::regex kWrite(R"(\b(SetCheck|SetValue|UserToggle)\s*\()");
const std::regex kDirect(R"((\.|->)\s*click\s*\(\s*\))");

// The handler path itself: SetCheck and UserToggle, and the selection of an
// option by the user's click.
const std::set<std::string> kDispatch = {"core/control.cpp",
                                         "model/main_form.cpp"};

TEST(HiddenCalls, NoLayerBelowTheHandlersSetsABoxThatHasAHandler) {
  const Controls controls = WiredControls();
  ASSERT_TRUE(controls.handled.count("chkHold"));
  ASSERT_TRUE(controls.handled.count("chkCal"));
  ASSERT_FALSE(controls.handled.count("chkXS"));

  const fs::path src = fs::path(KORVEX_SOURCE_DIR) / "src";
  std::vector<std::string> found;
  size_t files = 0, writes = 0;
  for (const auto& layer : fs::directory_iterator(src)) {
    const std::string name = layer.path().filename().string();
    // The handlers themselves, and the view that forwards the user's clicks.
    if (!layer.is_directory() || name == "app" || name == "qt") continue;
    for (const auto& entry : fs::directory_iterator(layer.path())) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      ++files;
      const std::string file = name + "/" + entry.path().filename().string();
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string code = CodeOf(text.str());
      for (auto it = std::sregex_iterator(code.begin(), code.end(), kWrite);
           it != std::sregex_iterator(); ++it) {
        const auto at = static_cast<size_t>(it->position());
        // A declaration or the definition, not a call.
        const size_t lineStart = code.rfind('\n', at) + 1;
        if (std::regex_search(code.substr(lineStart, at - lineStart),
                              std::regex(R"(\bvoid\s*$)")))
          continue;
        ++writes;
        const size_t open = at + static_cast<size_t>(it->length()) - 1;
        const std::string argument = FirstArgument(code, open);
        const std::set<std::string> targets =
            Targets(code, at, argument, controls.all);
        const std::string where = file + ":" + std::to_string(LineAt(code, at));
        if (targets.empty() && !kDispatch.count(file)) {
          found.push_back(where + ": cannot tell which box `" + argument +
                          "` is; name it");
          continue;
        }
        for (const std::string& t : targets) {
          if (!controls.handled.count(t)) continue;
          found.push_back(where + ": " + (*it)[1].str() + " on " + t);
        }
      }
      if (kDispatch.count(file)) continue;
      for (auto it = std::sregex_iterator(code.begin(), code.end(), kDirect);
           it != std::sregex_iterator(); ++it)
        found.push_back(
            file + ":" +
            std::to_string(LineAt(code, static_cast<size_t>(it->position()))) +
            ": a handler called directly");
    }
  }
  // The walk saw the layers and their writes at all.
  EXPECT_GT(files, 50u);
  EXPECT_GT(writes, 20u);
  for (const std::string& f : found) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace kx
