// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Label3's click follows a push button's rule: a press and a release of the left button,
// both over the label. The mouse is handed to the window as the window system hands it,
// so that the toolkit's own grab sends the release to the label wherever it happens.
#include "ui/about_label.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace headpop {
namespace {

TEST(AboutLabel, ClicksOnlyWhenTheLeftButtonIsPressedAndReleasedOverIt) {
  QWidget window;
  window.resize(120, 60);  // room around the label on every side
  auto* label = new AboutLabel(&window);
  label->setGeometry(30, 20, 57, 20);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWindow* handle = window.windowHandle();
  ASSERT_NE(handle, nullptr);
  QSignalSpy clicked(label, &AboutLabel::Clicked);

  // Points in the window; the label covers x 30 .. 86, y 20 .. 39.
  const QPoint inside(58, 30);
  struct Case {
    const char* what = nullptr;
    Qt::MouseButton button = Qt::NoButton;
    QPoint press;
    QPoint slideTo;  // where the pointer goes with the button down; the release is there
    int clicks = 0;
  };
  const Case cases[] = {
      {"pressed and released over it", Qt::LeftButton, inside, inside, 1},
      {"released at its last column", Qt::LeftButton, inside, {86, 30}, 1},
      {"slid off past its right edge", Qt::LeftButton, inside, {87, 30}, 0},
      {"slid off past its left edge", Qt::LeftButton, inside, {29, 30}, 0},
      {"slid off above it", Qt::LeftButton, inside, {58, 19}, 0},
      {"slid off below it", Qt::LeftButton, inside, {58, 40}, 0},
      {"pressed beside it and slid onto it", Qt::LeftButton, {10, 30}, inside, 0},
      {"the right button", Qt::RightButton, inside, inside, 0},
      {"the middle button", Qt::MiddleButton, inside, inside, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicked.clear();
    QTest::mousePress(handle, c.button, {}, c.press);
    QTest::mouseMove(handle, c.slideTo);
    QTest::mouseRelease(handle, c.button, {}, c.slideTo);
    EXPECT_EQ(clicked.count(), c.clicks);
  }
  // Off and back on before the release: still a click, as on a push button.
  clicked.clear();
  QTest::mousePress(handle, Qt::LeftButton, {}, inside);
  QTest::mouseMove(handle, {110, 50});
  QTest::mouseMove(handle, inside);
  QTest::mouseRelease(handle, Qt::LeftButton, {}, inside);
  EXPECT_EQ(clicked.count(), 1);
}

}  // namespace
}  // namespace headpop
