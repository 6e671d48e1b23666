"""A second accessibility audit of a page, besides axe-core: IBM's Equal
Access engine (npm's accessibility-checker-engine, its ace.js), run inside
the page with its own bundled rules and rulesets, so nothing is fetched at
run time. Only the page's `eval` is used, so the same audit runs in every
engine that tst_web.py drives (browser.py, firefox.py, webkit.py)."""

import json
import os

# IBM Accessibility 7.3: WCAG 2.2 A and AA with the EN 301 549 and Section
# 508 requirements on top, the widest of the engine's bundled rulesets
# (the others: WCAG_2_2, WCAG_2_1, WCAG_2_0).
POLICY = "IBM_Accessibility"

# Each result's value is [what the ruleset makes of the rule, how sure the
# engine is]: VIOLATION, RECOMMENDATION or INFORMATION, then PASS, FAIL,
# POTENTIAL or MANUAL. IBM's tools name the pairs violation (VIOLATION and
# FAIL), potentialviolation (VIOLATION and POTENTIAL), recommendation and
# potentialrecommendation (the same for RECOMMENDATION), manual (MANUAL)
# and pass. Only a violation is a requirement that the engine found broken
# for certain: a potential one or a manual one is a question for a person
# ("is the focus ring still visible with this outline?", "does Windows' high
# contrast mode keep this?") that the engine raises for any page using CSS
# at all, whatever the page does, and a recommendation is no requirement.
_RUN = """new ace.Checker().check(document, [%s]).then(report => ({
    executed: report.numExecuted,
    violations: report.results
        .filter(r => r.value[0] === 'VIOLATION' && r.value[1] === 'FAIL')
        .map(r => r.ruleId + ': ' + r.path.dom + (r.node && r.node.id ? ' (#' + r.node.id + ')' : '')
             + ' \u2014 ' + r.message)}))"""


def equal_access(page, script_path, policy=POLICY):
    """(version, violations, counted): the engine's version, a "ruleId:
    xpath (#id) — message" line for each violation, and how many results
    (one rule on one element) it checked."""
    with open(script_path, encoding="utf-8") as f:
        script = f.read()
    with open(os.path.join(os.path.dirname(script_path), "package.json"), encoding="utf-8") as f:
        version = json.load(f)["version"]
    # ace.js declares `var ace`: global when the driver runs the text as a
    # script of the page, and made so here where a driver would wrap it.
    page.eval(script + "; globalThis.ace = ace; true")
    result = page.eval(_RUN % json.dumps(policy), timeout=120)
    return version, result["violations"], result["executed"]
