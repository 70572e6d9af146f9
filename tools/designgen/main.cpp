// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
// headpop-designgen js|css|sh|cmake|facts [OUT]: writes the design of game/design.h for what is
// not C++: the page's script (an ES module) and style sheet (custom properties), the test
// scripts (shell variables), the build (CMake lists), and the check that no other file
// states a design fact (one fact a line). Plain C++ and no toolkit, so that any build can
// make it with the host's compiler, the page's WebAssembly build included.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "game/design.h"

namespace {

using headpop::ScreenPicture;
using headpop::SpriteSet;
namespace design = headpop::design;

struct Control {
  std::string_view name;
  design::Rect rect;
};

// Every control's place in the client area, by the name the window gives it.
constexpr Control kControls[] = {
    {"Picture1", design::kPicture1}, {"Command1", design::kCommand1},
    {"Command2", design::kCommand2}, {"Label4", design::kLabel4},
    {"scorelbl", design::kScorelbl}, {"Label1", design::kLabel1},
    {"levellbl", design::kLevellbl}, {"Label3", design::kLabel3},
};

std::string Text(std::string_view view) { return std::string(view); }

// Every picture the page hands the module, in the module's order: sprites, then screens.
std::vector<std::string> ModulePictures() {
  std::vector<std::string> stems;
  stems.reserve(design::kSpriteFiles.size() + design::kScreenFiles.size());
  for (const std::string_view stem : design::kSpriteFiles) {
    stems.push_back(Text(stem));
  }
  for (const std::string_view stem : design::kScreenFiles) {
    stems.push_back(Text(stem));
  }
  return stems;
}

// The window's own pictures, beside the module's.
std::vector<std::string> WindowPictures() {
  std::vector<std::string> stems = {Text(design::kWindowFile)};
  for (const std::string_view stem : design::kWindowIconFiles) {
    stems.push_back(Text(stem));
  }
  stems.push_back(Text(design::kStartFile));
  stems.push_back(Text(design::kQuitFile));
  stems.push_back(Text(design::kGunsightFile));
  return stems;
}

std::string JsList(const std::vector<std::string>& items) {
  std::string list = "[";
  for (const std::string& item : items) {
    list += (list.size() > 1 ? ", \"" : "\"") + item + "\"";
  }
  return list + "]";
}

std::string JsRect(const design::Rect& r) {
  return "{ left: " + std::to_string(r.left) + ", top: " + std::to_string(r.top) +
         ", width: " + std::to_string(r.width) + ", height: " + std::to_string(r.height) + " }";
}

void PrintJs() {
  std::printf("// Generated from game/design.h by tools/designgen: do not edit.\n");
  std::printf("export const EXPLOSION_PERIOD = %d;\n", design::kExplosionPeriod);
  std::printf("export const TIMER1_DESIGN_INTERVAL = %d;\n", design::kTimer1DesignInterval);
  std::printf("export const TARGET_SIZE = %d;\n", design::kTargetSize);
  std::printf("export const CLIENT_WIDTH = %d;\n", design::kClientWidth);
  std::printf("export const CLIENT_HEIGHT = %d;\n", design::kClientHeight);
  std::printf("export const PLAYFIELD = %s;\n", JsRect(design::kPlayfield).c_str());
  std::printf("export const CONTROLS = {\n");
  for (const Control& control : kControls) {
    std::printf("  %s: %s,\n", Text(control.name).c_str(), JsRect(control.rect).c_str());
  }
  std::printf("};\n");
  std::printf("// The pictures the module is handed, in its order: sprites, then screens.\n");
  std::printf("export const PICTURES = %s;\n", JsList(ModulePictures()).c_str());
  std::printf("export const TITLE_PICTURE = \"%s\";\n",
              Text(design::ScreenFile(design::kTitleScreen)).c_str());
  std::printf("export const WINDOW_PICTURE = \"%s\";\n", Text(design::kWindowFile).c_str());
  std::printf("export const START_PICTURE = \"%s\";\n", Text(design::kStartFile).c_str());
  std::printf("export const QUIT_PICTURE = \"%s\";\n", Text(design::kQuitFile).c_str());
  std::printf("export const GUNSIGHT_PICTURE = \"%s\";\n", Text(design::kGunsightFile).c_str());
  std::printf("export const GUNSIGHT_HOT_SPOT = %d;\n", design::kGunsightHotSpot);
}

void PrintCss() {
  std::printf("/* Generated from game/design.h by tools/designgen: do not edit. */\n");
  std::printf(":root {\n");
  std::printf("  --client-width: %dpx;\n  --client-height: %dpx;\n", design::kClientWidth,
              design::kClientHeight);
  // The drawing area's size alone: Picture1's rule, below, places it.
  std::printf("  --playfield-width: %dpx;\n  --playfield-height: %dpx;\n", design::kPlayfield.width,
              design::kPlayfield.height);
  std::printf("  --playfield-border: %dpx;\n", design::kPlayfieldBorder);
  std::printf("  --label-border: %dpx;\n", design::kLabelBorder);
  std::printf("  --window-picture: url(\"pictures/%s.png\");\n", Text(design::kWindowFile).c_str());
  std::printf("}\n");
  // Every control where the window has it; the page's own sheet, after this, adds the looks.
  for (const Control& control : kControls) {
    const design::Rect& r = control.rect;
    std::printf("#%s { left: %dpx; top: %dpx; width: %dpx; height: %dpx; }\n",
                Text(control.name).c_str(), r.left, r.top, r.width, r.height);
  }
}

void PrintShRect(std::string_view name, const design::Rect& r) {
  const std::string n = Text(name);
  std::printf("design_%s_left=%d design_%s_top=%d design_%s_width=%d design_%s_height=%d\n",
              n.c_str(), r.left, n.c_str(), r.top, n.c_str(), r.width, n.c_str(), r.height);
}

void PrintSh() {
  std::printf("# Generated from game/design.h by tools/designgen: do not edit.\n");
  std::printf("# shellcheck shell=bash disable=SC2034\n");
  std::printf("design_explosion_period=%d design_timer1_design_interval=%d\n",
              design::kExplosionPeriod, design::kTimer1DesignInterval);
  std::printf("design_target_size=%d\n", design::kTargetSize);
  std::printf("design_client_width=%d design_client_height=%d\n", design::kClientWidth,
              design::kClientHeight);
  PrintShRect("playfield", design::kPlayfield);
  for (const Control& control : kControls) {
    PrintShRect(control.name, control.rect);
  }
  std::printf("design_title_picture=%s\n", Text(design::ScreenFile(design::kTitleScreen)).c_str());
  std::printf("design_background_picture=%s\n",
              Text(design::ScreenFile(ScreenPicture::backpic)).c_str());
}

void PrintCmakeList(const char* variable, const std::vector<std::string>& stems) {
  std::printf("set(%s", variable);
  for (const std::string& stem : stems) {
    std::printf(" %s.png", stem.c_str());
  }
  std::printf(")\n");
}

// The pictures the window shows as it opens or as a game starts (the sprites, the title,
// the window's own), and the screens it shows only later.
void PrintCmake() {
  std::vector<std::string> atStart(design::kSpriteFiles.begin(), design::kSpriteFiles.end());
  std::vector<std::string> later;
  for (int i = 0; i < design::kScreens; ++i) {
    const auto holder = static_cast<ScreenPicture>(i);
    (holder == design::kTitleScreen ? atStart : later).push_back(Text(design::ScreenFile(holder)));
  }
  const std::vector<std::string> window = WindowPictures();
  atStart.insert(atStart.end(), window.begin(), window.end());
  PrintCmakeList("HEADPOP_DESIGN_PICTURES_AT_START", atStart);
  PrintCmakeList("HEADPOP_DESIGN_PICTURES_LATER", later);
  // The page's own uses of them: the window's background and the title it fetches first,
  // the buttons' faces, the icons it links, and the pointer it enlarges.
  PrintCmakeList("HEADPOP_DESIGN_WINDOW_PICTURE", {Text(design::kWindowFile)});
  PrintCmakeList("HEADPOP_DESIGN_TITLE_PICTURE", {Text(design::ScreenFile(design::kTitleScreen))});
  PrintCmakeList("HEADPOP_DESIGN_START_PICTURE", {Text(design::kStartFile)});
  PrintCmakeList("HEADPOP_DESIGN_QUIT_PICTURE", {Text(design::kQuitFile)});
  PrintCmakeList(
      "HEADPOP_DESIGN_WINDOW_ICONS",
      std::vector<std::string>(design::kWindowIconFiles.begin(), design::kWindowIconFiles.end()));
  std::printf("set(HEADPOP_DESIGN_POINTER_STEM %s)\n", Text(design::kGunsightFile).c_str());
}

// For the check that no other file states them: "kind value" a line.
void PrintFacts() {
  std::printf("explosion-period %d\n", design::kExplosionPeriod);
  std::printf("timer1-design-interval %d\n", design::kTimer1DesignInterval);
  std::printf("client-size %d %d\n", design::kClientWidth, design::kClientHeight);
  for (const std::string& stem : ModulePictures()) {
    std::printf("picture %s\n", stem.c_str());
  }
  for (const std::string& stem : WindowPictures()) {
    std::printf("picture %s\n", stem.c_str());
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string_view what = argc == 2 || argc == 3 ? argv[1] : "";
  // Into OUT if given, else to standard output.
  if (argc == 3 && std::freopen(argv[2], "w", stdout) == nullptr) {
    std::fprintf(stderr, "headpop-designgen: cannot write %s\n", argv[2]);
    return 1;
  }
  if (what == "js") {
    PrintJs();
  } else if (what == "css") {
    PrintCss();
  } else if (what == "sh") {
    PrintSh();
  } else if (what == "cmake") {
    PrintCmake();
  } else if (what == "facts") {
    PrintFacts();
  } else {
    std::fprintf(stderr, "usage: headpop-designgen js|css|sh|cmake|facts [OUT]\n");
    return 2;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
