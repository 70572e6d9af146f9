// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sprite_canvas.h"

#include <cmath>
#include <cstdlib>

namespace artgen {

// The clip starts as the whole image. The fill always covers every pixel, whatever clip is set
// later.
Canvas::Canvas(int width, int height, QRgb background, QImage::Format format)
    : image_(width, height, format), clip_(0, 0, width, height) {
  image_.fill(QColor::fromRgba(background));
}

// Points outside the clip are dropped without notice. All drawing except the constructor's fill
// and paint goes through here.
void Canvas::plot(int x, int y, QRgb colour) {
  if (clip_.contains(x, y)) {
    image_.setPixel(x, y, colour);
  }
}

// A width or height of zero or less plots nothing.
void Canvas::fillRect(int x, int y, int width, int height, QRgb colour) {
  for (int row = y; row < y + height; ++row) {
    for (int col = x; col < x + width; ++col) {
      plot(col, row, colour);
    }
  }
}

// Only clip pixels are visited. The shader receives integer pixel coordinates as doubles, and
// nullopt leaves that pixel unchanged.
void Canvas::paint(const std::function<std::optional<QRgb>(double x, double y)>& shader) {
  for (int y = clip_.top(); y <= clip_.bottom(); ++y) {
    for (int x = clip_.left(); x <= clip_.right(); ++x) {
      if (const std::optional<QRgb> colour = shader(x, y)) {
        image_.setPixel(x, y, *colour);
      }
    }
  }
}

void Canvas::fillWhere(const Region& inside, QRgb colour) {
  paint([&](double x, double y) { return inside(x, y) ? std::optional(colour) : std::nullopt; });
}

// First, every pixel with a 4-neighbour inside the region gets the outline colour. Then the fill
// overwrites the region itself, which leaves a one-pixel ring just outside the region.
void Canvas::fillOutlinedWhere(const Region& inside, QRgb fill, QRgb outline) {
  fillWhere(
      [&](double x, double y) {
        return inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1);
      },
      outline);
  fillWhere(inside, fill);
}

// Points on the boundary count as inside.
Region ellipse(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    const double u = (x - cx) / rx;
    const double v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
  };
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, QRgb colour) {
  fillWhere(ellipse(cx, cy, rx, ry), colour);
}

void Canvas::fillOutlinedEllipse(double cx, double cy, double rx, double ry, QRgb fill,
                                 QRgb outline) {
  fillOutlinedWhere(ellipse(cx, cy, rx, ry), fill, outline);
}

// Both radii are inclusive, so a ring with equal radii still covers the pixels at that distance.
void Canvas::fillRing(double cx, double cy, double innerRadius, double outerRadius, QRgb colour) {
  fillWhere(
      [=](double x, double y) {
        const double r = std::hypot(x - cx, y - cy);
        return r >= innerRadius && r <= outerRadius;
      },
      colour);
}

// Example from (0,0) to (3,1): dx is 3, dy is -1, and error starts at 2. The line plots (0,0),
// (1,0), (2,1) and (3,1), with x stepping each time and y stepping once, when error reaches 0.
void Canvas::line(int x0, int y0, int x1, int y1, QRgb colour) {
  // Bresenham: exactly one pixel per step, no gaps and no blending.
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    plot(x0, y0, colour);
    if (x0 == x1 && y0 == y1) {
      return;
    }
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

// Each pattern is one row further down. A character with no palette key leaves its pixel
// unchanged, and if keys repeat, the last matching entry is plotted last and wins.
void Canvas::stamp(int x, int y, std::initializer_list<std::string_view> rows,
                   std::initializer_list<PaletteEntry> palette) {
  int row = y;
  for (const std::string_view pattern : rows) {
    for (int i = 0; i < static_cast<int>(pattern.size()); ++i) {
      for (const auto& [key, colour] : palette) {
        if (pattern[i] == key) {
          plot(x + i, row, colour);
        }
      }
    }
    ++row;
  }
}

// Drawing is clipped to the shown kSpriteShown square, so the rest of the kSpritePictureSize
// picture stays black.
Canvas spriteCanvas() {
  Canvas canvas(kSpritePictureSize, kSpritePictureSize, qRgb(0, 0, 0));
  canvas.setClip(QRect(0, 0, kSpriteShown, kSpriteShown));
  return canvas;
}

// This is a 32-bit xorshift with shifts 13, 17 and 5, returning the new state. The same starting
// state always gives the same sequence.
std::uint32_t XorShift::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

}  // namespace artgen
