// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The groups of pictures that drawSprites() hands to the sink.

#include "artgen.h"

namespace artgen {

// pic1 to pic3: the three heads, three animation frames each.
void drawHeads(const AssetSink& sink);

// ledakpic: the five stages of the explosion left by a hit head.
void drawExplosions(const AssetSink& sink);

// The icons, the faces of Start and Quit, and the gunsight pointer.
void drawInterfacePictures(const AssetSink& sink);

}  // namespace artgen
