// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <string_view>

namespace artgen {

// Receives each finished picture under its file name (without folder): see fileName.
using AssetSink = std::function<void(const QString& fileName, const QImage& image)>;

// The file of a picture that game/design.h names by its stem.
inline QString fileName(std::string_view stem) {
  return QString::fromLatin1(stem.data(), static_cast<qsizetype>(stem.size())) +
         QStringLiteral(".png");
}

// The 14 sprites (40 x 40, exact-black background), the icons, the gunsight pointer
// and the two button pictures.
void drawSprites(const AssetSink& sink);

// The five playfield screens and the window background.
void drawScreens(const AssetSink& sink);

}  // namespace artgen
