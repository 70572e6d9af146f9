// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QResource>
#include <QString>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/design.h"
#include "ui/baked_picture.h"
#include "ui/pictures.h"

namespace headpop {
namespace {

// The artwork as the generator drew it.
QImage Load(std::string_view stem) {
  return QImage(QStringLiteral(HEADPOP_PICTURES_DIR "/%1.png")
                    .arg(QLatin1String(stem.data(), static_cast<qsizetype>(stem.size()))));
}

TEST(Assets, EveryPictureHasItsSize) {
  struct Case {
    std::string_view name;
    int width;
    int height;
  };
  using design::ScreenFile;
  constexpr Case kCases[] = {
      {ScreenFile(ScreenPicture::Picture2), 311, 291},
      {ScreenFile(ScreenPicture::backpic), 311, 291},
      {ScreenFile(ScreenPicture::levelpic), 311, 290},
      {ScreenFile(ScreenPicture::winpic), 311, 290},
      {ScreenFile(ScreenPicture::losepic), 311, 290},
      {design::kWindowFile, 350, 420},
      {design::kWindowIconFiles[0], 16, 16},
      {design::kWindowIconFiles[1], 32, 32},
      {design::kWindowIconFiles[2], 48, 48},
      {design::kWindowIconFiles[3], 64, 64},
      {design::kStartFile, 70, 40},
      {design::kQuitFile, 40, 40},
      {design::kGunsightFile, 32, 32},
  };
  for (const Case& c : kCases) {
    const QImage image = Load(c.name);
    ASSERT_FALSE(image.isNull()) << c.name;
    EXPECT_EQ(image.size(), QSize(c.width, c.height)) << c.name;
    if (c.name != design::kGunsightFile) {
      EXPECT_FALSE(image.hasAlphaChannel()) << c.name << " must be opaque";
    }
  }
}

// Sprites: 40 x 40, exact black outside their shape and in the 3 columns and rows that are
// never shown, and each frame different from the others of its set.
TEST(Assets, SpritesAreOnExactBlackAndTheirFramesDiffer) {
  for (const SpriteSet set :
       {SpriteSet::pic1, SpriteSet::pic2, SpriteSet::pic3, SpriteSet::ledakpic}) {
    const int items = design::ItemCount(set);
    std::set<QByteArray> distinct;
    for (int item = 1; item <= items; ++item) {
      const std::string_view name = design::SpriteFile(set, item);
      SCOPED_TRACE(name);
      const QImage image = Load(name).convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(image.size(), QSize(40, 40));
      int coloured = 0;
      int blackInShownPart = 0;
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
          const bool shown = x < 37 && y < 37;
          const bool black = (image.pixel(x, y) & 0xFFFFFFU) == 0;
          if (!shown) {
            ASSERT_TRUE(black) << "pixel " << x << "," << y << " is never shown but not black";
          }
          coloured += black ? 0 : 1;
          blackInShownPart += shown && black ? 1 : 0;
        }
      }
      EXPECT_GT(coloured, 8);
      EXPECT_GT(blackInShownPart, 37 * 4) << "a shape on a black background";
      distinct.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                 static_cast<int>(image.sizeInBytes())));
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(items)) << NameOf(set);
  }
}

TEST(Assets, GunsightIsTwoColoursAndTransparentWithItsCentreOnTheHotSpot) {
  const QImage pointer = Load(design::kGunsightFile).convertToFormat(QImage::Format_ARGB32);
  int opaque = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb p = pointer.pixel(x, y);
      if (qAlpha(p) == 0) {
        continue;
      }
      ++opaque;
      ASSERT_EQ(qAlpha(p), 255) << x << "," << y;
      ASSERT_TRUE((p & 0xFFFFFFU) == 0 || (p & 0xFFFFFFU) == 0xFFFFFFU) << x << "," << y;
    }
  }
  EXPECT_GT(opaque, 50);
  // The ring around the hot spot is symmetric about (15, 15).
  for (int d = 0; d <= 12; ++d) {
    EXPECT_EQ(qAlpha(pointer.pixel(15 - d, 15)), qAlpha(pointer.pixel(15 + d, 15))) << d;
    EXPECT_EQ(qAlpha(pointer.pixel(15, 15 - d)), qAlpha(pointer.pixel(15, 15 + d))) << d;
  }
}

// What the window shows as it opens, or as a game starts, is embedded as pixels and shown
// where it lies (decoding it was a fifth of the start-up); the screens shown later are
// decoded when first shown (as pixels they would be resident from the start). Either way
// the program shows the artwork exactly.
TEST(Assets, TheProgramShowsTheArtworkExactlyWithoutDecodingAtStartUp) {
  const Pictures pictures;
  struct Case {
    std::string file;
    QImage shown;
    bool inPlace;
  };
  std::vector<Case> cases;
  for (const SpriteSet set :
       {SpriteSet::pic1, SpriteSet::pic2, SpriteSet::pic3, SpriteSet::ledakpic}) {
    for (int item = 1; item <= design::ItemCount(set); ++item) {
      cases.push_back(
          {std::string(design::SpriteFile(set, item)), pictures.Sprite(set, item).Picture(), true});
    }
  }
  // The title is shown as the window opens; the others later.
  const std::pair<ScreenPicture, bool> kScreens[] = {{ScreenPicture::Picture2, true},
                                                     {ScreenPicture::backpic, false},
                                                     {ScreenPicture::levelpic, false},
                                                     {ScreenPicture::winpic, false},
                                                     {ScreenPicture::losepic, false}};
  for (const auto& [holder, inPlace] : kScreens) {
    cases.push_back({std::string(design::ScreenFile(holder)), pictures.Screen(holder), inPlace});
  }
  cases.push_back({std::string(design::kWindowFile), pictures.WindowBackground(), true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QImage drawn = Load(c.file);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(c.shown, drawn.convertToFormat(QImage::Format_RGB32));
    const QResource baked(QStringLiteral(":/assets/%1.pix").arg(QString::fromStdString(c.file)));
    if (c.inPlace) {
      EXPECT_EQ(c.shown.constBits(), baked.data() + sizeof(BakedPictureHeader))
          << "decoded or copied, not shown in place";
    } else {
      EXPECT_FALSE(baked.isValid()) << "embedded as pixels, resident before it is shown";
    }
  }
  // The pictures that Qt turns into pixmaps and icons: the same pixels.
  EXPECT_EQ(pictures.Gunsight().toImage().convertToFormat(QImage::Format_ARGB32),
            Load(design::kGunsightFile).convertToFormat(QImage::Format_ARGB32));
  EXPECT_EQ(pictures.StartPicture().pixmap(70, 40).toImage().convertToFormat(QImage::Format_RGB32),
            Load(design::kStartFile).convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace headpop
