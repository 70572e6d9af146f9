#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's tests in Debian's Chromium: starts a local web server for the site and a
# headless browser, runs a test file (page.test.mjs unless named) against them, and ends
# both by their process ids. The browser holds sound back until the page is used, as a
# player's browser does.
# Usage: page_test.sh SITE_DIR [TEST_FILE]
set -euo pipefail
site=${1:?usage: $0 SITE_DIR [TEST_FILE]}
here=$(cd "$(dirname "$0")" && pwd)
tests=${2:-$here/page.test.mjs}
# shellcheck source=scripts/test-servers.sh
source "$here/../../scripts/test-servers.sh"
trap end_started_processes EXIT
start_web_server "$site"
start_chromium --autoplay-policy=document-user-activation-required
HEADPOP_SITE_URL=$web_server_url HEADPOP_CHROMIUM=$chromium_endpoint \
  node --test --test-concurrency=1 "$tests"
