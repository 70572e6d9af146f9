// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Lighthouse's reports of the page, one per run, summed up in `name=value` lines:
//   performance, accessibility   the medians of the categories' scores, 0 to 100
//   lcp_ms                       the median Largest Contentful Paint
//   best_practices_failing       how many best-practice audits failed in any run, the
//                                legible-font-size audit apart (the labels' 11-pixel face
//                                is the window's own)
// and, for the notes, one `run=` line per report with its figures and one `failing=` line
// naming the audits counted.
// Usage: node lighthouse_summary.mjs REPORT.json...
import { readFileSync } from "node:fs";

const EXCUSED = new Set(["font-size"]);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const reports = process.argv.slice(2).map((file) => JSON.parse(readFileSync(file, "utf8")));
const score = (report, category) => report.categories[category]?.score * 100;
const failing = new Set();
for (const report of reports) {
  for (const ref of report.categories["best-practices"].auditRefs) {
    const audit = report.audits[ref.id];
    // Informative and not-applicable audits have no score; an audit that could not run
    // has an error, and counts as failed.
    if (!EXCUSED.has(ref.id) && ref.weight > 0 &&
        (audit.scoreDisplayMode === "error" || (audit.score !== null && audit.score < 1))) {
      failing.add(ref.id);
    }
  }
  const metric = (id) => Math.round(report.audits[id].numericValue);
  console.log(`run=performance ${score(report, "performance")}` +
    ` lcp ${metric("largest-contentful-paint")} ms fcp ${metric("first-contentful-paint")} ms` +
    ` tbt ${metric("total-blocking-time")} ms si ${metric("speed-index")} ms` +
    ` cls ${report.audits["cumulative-layout-shift"].numericValue.toFixed(3)}` +
    ` bytes ${metric("total-byte-weight")} accessibility ${score(report, "accessibility")}`);
}
console.log(`performance=${median(reports.map((r) => score(r, "performance")))}`);
console.log(`accessibility=${median(reports.map((r) => score(r, "accessibility")))}`);
console.log("lcp_ms=" +
  `${median(reports.map((r) => r.audits["largest-contentful-paint"].numericValue)).toFixed(0)}`);
console.log(`best_practices_failing=${failing.size}`);
console.log(`failing=${[...failing].join(" ") || "none"}`);
