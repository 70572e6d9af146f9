#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the syntax of style sheets: python3 check_css.py FILE...

Debian's tinycss2 parses each sheet as a browser does, and every part a browser would drop
is reported: a rule or declaration that does not parse, a declaration with no value, a
property given twice in one rule (the first is dead). It knows no property
names or values; Debian's cssutils, which does, knows CSS 2.1 and rejects flex, gap and
round(). Run by Debian's own Python (scripts/lint.sh), where python3-tinycss2 lives.
"""
import sys

import tinycss2


def position(node):
    return f"{node.source_line}:{node.source_column}"


def check_declarations(name, content, findings):
    seen = {}
    for item in tinycss2.parse_declaration_list(content, skip_whitespace=True,
                                                skip_comments=True):
        if item.type == "error":
            findings.append(f"{name}:{position(item)}: {item.message}")
        elif item.type == "declaration":
            if not [t for t in item.value if t.type not in ("whitespace", "comment")]:
                findings.append(f"{name}:{position(item)}: '{item.name}' has no value")
            if item.lower_name in seen:
                findings.append(f"{name}:{position(item)}: '{item.name}' given again in the "
                                f"same rule (first at {seen[item.lower_name]})")
            seen[item.lower_name] = position(item)


def check_rule(name, rule, findings):
    if rule.type == "error":
        findings.append(f"{name}:{position(rule)}: {rule.message}")
    elif rule.type == "qualified-rule":
        check_declarations(name, rule.content, findings)
    elif rule.type == "at-rule" and rule.content is not None:
        if rule.lower_at_keyword in ("media", "supports", "layer", "container"):
            for inner in tinycss2.parse_rule_list(rule.content, skip_whitespace=True,
                                                  skip_comments=True):
                check_rule(name, inner, findings)
        else:
            check_declarations(name, rule.content, findings)


def main(paths):
    findings = []
    for path in paths:
        with open(path, "rb") as sheet:
            rules, _ = tinycss2.parse_stylesheet_bytes(sheet.read(), skip_whitespace=True,
                                                       skip_comments=True)
        for rule in rules:
            check_rule(path, rule, findings)
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
