// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window moved between two screens of different scales, side by side on the offscreen
// platform: the pointer over the playfield follows the scale of the screen the window is on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QWindow>
#include <cmath>

#include "game/random.h"
#include "sound/sound.h"
#include "ui/form1.h"
#include "ui/playfield_widget.h"

namespace headpop {
namespace {

TEST(ScreenChange, ThePointerFollowsTheScaleOfTheScreenTheWindowMovesTo) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_EQ(screens.size(), 2);
  NullSound sound;
  ClockRandom random{1, [] { return uint64_t{0}; }};
  Form1 form(sound, random);
  form.move(screens[0]->geometry().topLeft() + QPoint(40, 40));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // There and back: the pointer must change both ways.
  for (QScreen* screen : {screens[1], screens[0]}) {
    SCOPED_TRACE(screen->name().toStdString());
    form.move(screen->geometry().topLeft() + QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.screen() == screen; }));
    const int factor = static_cast<int>(std::lround(screen->devicePixelRatio()));
    ASSERT_EQ(form.devicePixelRatio(), factor);
    const QCursor shown = form.Playfield().Area().cursor();
    const QCursor expected = form.Art().GunsightCursor(factor);
    EXPECT_EQ(shown.pixmap().width(), expected.pixmap().width()) << "the gunsight's size";
    EXPECT_TRUE(shown.pixmap().toImage() == expected.pixmap().toImage())
        << "the pointer is not the gunsight at scale " << factor;
    EXPECT_EQ(shown.hotSpot().x(), expected.hotSpot().x()) << "the hot spot";
    EXPECT_EQ(shown.hotSpot().y(), expected.hotSpot().y()) << "the hot spot";
  }
}

}  // namespace
}  // namespace headpop

// Two screens, at scales 1 and 2, before the application object is made.
int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  QTemporaryFile screens;
  if (!screens.open()) {
    return 1;
  }
  screens.write(R"({"screens": [
    {"name": "scale1", "x": 0, "y": 0, "width": 1024, "height": 768, "dpr": 1},
    {"name": "scale2", "x": 1024, "y": 0, "width": 1024, "height": 768, "dpr": 2}]})");
  screens.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
  const QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
