#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the game's window over the accessibility bus (AT-SPI), as a screen reader does.

  screen_reader.py controls       checks each control's role, name, description and actions
  screen_reader.py press NAME     does the press action of the control named NAME
  screen_reader.py name DESC      prints the name of the control described as DESC

Exits 1, with the reasons on standard error, when a check fails or nothing matches.
"""
import sys

import pyatspi

APP = "headpop"
# The window as a reader announces it: a frame, named by its title.
WINDOW = ("frame", "Headpop")
# (role, name, description, actions) of the controls a reader finds, in the window's order.
CONTROLS = [
    ("push button", "Start", "Let's Get it on !!", {"Press"}),
    ("push button", "Quit", "I want Out..", {"Press"}),
    ("canvas", "Playfield", "Release a mouse button over a head to shoot it", None),
    ("label", "Poin :", "", set()),
    ("label", "00", "Score", set()),
    ("label", "Level :", "", set()),
    ("label", "00", "Level", set()),
    ("label", "About ?", "", {"Press"}),
]


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP:
            return app
    sys.exit(f"no application named {APP} on the accessibility bus")


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def action_names(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return set()
    return {action.getName(i) for i in range(action.nActions)}


def check_controls(app):
    problems = []
    windows = [(w.getRoleName(), w.name) for w in app if w is not None]
    if windows != [WINDOW]:
        problems.append(f"the application's windows are {windows}, not {[WINDOW]}")
    found = list(descendants(app))
    for role, name, description, actions in CONTROLS:
        matches = [n for n in found if n.name == name and n.description == description]
        if len(matches) != 1:
            problems.append(f"{len(matches)} controls named {name!r} ({description!r})")
            continue
        node = matches[0]
        if role is not None and node.getRoleName() != role:
            problems.append(f"{name!r} is a {node.getRoleName()}, not a {role}")
        # Focus is the toolkit's to offer; the rest must be exactly these.
        offered = action_names(node) - {"SetFocus"}
        if actions is not None and offered != actions:
            problems.append(f"{name!r} offers {sorted(offered)}, not {sorted(actions)}")
    # Nothing a reader stops at is left without a name.
    for node in found:
        if node.getRoleName() in ("push button", "label") and not node.name.strip():
            problems.append(f"a {node.getRoleName()} without a name")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


def press(app, name):
    for node in descendants(app):
        if node.name == name:
            action = node.queryAction()
            for i in range(action.nActions):
                if action.getName(i) == "Press":
                    return 0 if action.doAction(i) else 1
    sys.exit(f"no control named {name!r} offers Press")


def name_of(app, description):
    for node in descendants(app):
        if node.description == description:
            print(node.name)
            return 0
    sys.exit(f"no control described as {description!r}")


def main(argv):
    app = application()
    if argv[1:] == ["controls"]:
        return check_controls(app)
    if len(argv) == 3 and argv[1] == "press":
        return press(app, argv[2])
    if len(argv) == 3 and argv[1] == "name":
        return name_of(app, argv[2])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
