// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace headpop {

// Gives a screen reader the roles a player expects: the window as a frame named by its
// title, and the playfield as a canvas. Without it both are the toolkit's plain containers
// (a filler and a frame). Safe to call more than once.
void InstallAccessibleRoles();

}  // namespace headpop
