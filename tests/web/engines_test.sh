#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's tests in the browser engines named (chromium, firefox, webkit; all three unless
# named): starts each headless, or under a virtual X server, at every device pixel ratio it
# is tested at, with a sound server of its own for their sound, runs engines.test.mjs (or
# TEST_FILE) against them, and ends them all by their process ids. The tests serve the site
# themselves (test_site.mjs). HEADPOP_TEST_PATTERN, when set, runs only the tests whose
# names match it.
# Usage: engines_test.sh SITE_DIR [TEST_FILE] [ENGINE...]
set -euo pipefail
site=${1:?usage: $0 SITE_DIR [TEST_FILE] [ENGINE...]}
here=$(cd "$(dirname "$0")" && pwd)
tests=$here/engines.test.mjs
if [[ ${2:-} == *.mjs ]]; then
  tests=$2
  shift
fi
shift
engines=("$@")
[ ${#engines[@]} -ne 0 ] || engines=(chromium firefox webkit)
# shellcheck source=scripts/test-servers.sh
source "$here/../../scripts/test-servers.sh"
trap end_started_processes EXIT
start_pulse null
export HEADPOP_SITE_DIR=$site
for engine in "${engines[@]}"; do
  case $engine in
    chromium)
      start_chromium --autoplay-policy=document-user-activation-required
      export HEADPOP_CHROMIUM=$chromium_endpoint ;;
    firefox)
      HEADPOP_FIREFOX=''
      for ratio in 1 1.5 2; do
        start_firefox "$ratio"
        HEADPOP_FIREFOX+="$ratio=$firefox_endpoint "
      done
      export HEADPOP_FIREFOX ;;
    webkit)
      # Room for the largest window at a scale of 2.
      start_x 1800x1400x24
      HEADPOP_WEBKIT=''
      for scale in 1 2; do
        start_webkit_driver "$scale"
        HEADPOP_WEBKIT+="$scale=$webkit_driver_url "
      done
      export HEADPOP_WEBKIT ;;
    *) echo "unknown engine: $engine" >&2; exit 2 ;;
  esac
done
node --test --test-concurrency=1 ${HEADPOP_TEST_PATTERN:+--test-name-pattern="$HEADPOP_TEST_PATTERN"} "$tests"
