// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit settings the game's start-up makes are read as the application object is
// made: they must be in force by then. This program makes no application object of its
// own; the test runs the real start-up and looks at what the toolkit saw while it did.
#include "ui/application.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryFile>
#include <cstdlib>
#include <optional>

namespace headpop {
namespace {

// What the toolkit had been told when the application object was made.
struct SeenAtConstruction {
  QByteArray noMitShm;
  Qt::HighDpiScaleFactorRoundingPolicy rounding;
};
std::optional<SeenAtConstruction> seen;

// Runs inside the application object's constructor.
void RecordSettings() {
  seen = SeenAtConstruction{qgetenv("QT_XCB_NO_MITSHM"),
                            QGuiApplication::highDpiScaleFactorRoundingPolicy()};
}
Q_COREAPP_STARTUP_FUNCTION(RecordSettings)

TEST(StartApplication, MakesTheToolkitSettingsBeforeTheApplicationObject) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  ASSERT_TRUE(qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM"));
  // One virtual screen at 144 dpi: a scale factor of 1.5 before any rounding.
  QTemporaryFile screens;
  ASSERT_TRUE(screens.open());
  screens.write(R"({"screens": [{"name": "hidpi", "x": 0, "y": 0, "width": 1536, "height": 1152,
                   "logicalDpi": 144, "logicalBaseDpi": 96, "dpr": 1}]})");
  screens.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());

  char name[] = "headpop";
  char* argv[] = {name, nullptr};
  int argc = 1;
  const auto app = StartApplication(argc, argv);
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(seen.has_value());

  // Repaints go through the socket, not X shared memory: the X11 platform decides as it
  // connects, inside the constructor.
  EXPECT_EQ(seen->noMitShm, QByteArray("1"));
  // Whole scale factors only, set in time to reach the screens: 1.5 shows at 2.
  EXPECT_EQ(seen->rounding, Qt::HighDpiScaleFactorRoundingPolicy::Round);
  ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
  EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
}

}  // namespace
}  // namespace headpop
