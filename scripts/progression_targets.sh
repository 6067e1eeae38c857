#!/usr/bin/env bash
# Checks the bot's progression reports against the designers' targets for a new player:
#   scripts/progression_targets.sh REPORT_DIR...   (each made by sim --autoplay --levels 30 --report)
# Per report: the curve (level:seconds) and one line per target, "ok" or "MISSED" with where.
# Exit status 0 when every report meets every target, 1 otherwise.
set -euo pipefail

if [ "$#" -eq 0 ]; then
    echo "usage: $0 REPORT_DIR..." >&2
    exit 2
fi

status=0
for report in "$@"; do
    echo "== $report"
    awk -F, '
        NR == FNR {
            if (FNR == 1) { for (i = 1; i <= NF; i++) tcol[$i] = i; next }
            # A kind is in use by level 6 when one of its soldiers stood on the field.
            if ($(tcol["level"]) + 0 <= 6)
                for (k in kinds) if ($(tcol["ally" kinds[k]]) + 0 > 0) used[kinds[k]] = 1
            next
        }
        FNR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; n = 0; next }
        {
            n++
            level[n] = $(col["level"]) + 0
            seconds[n] = $(col["seconds"]) + 0
            earned[n] = $(col["goldEarned"]) + 0
            spent[n] = $(col["goldSpent"]) + 0
            idle[n] = $(col["goldPerMinuteStart"]) + 0
            for (k in kinds) start[n, k] = $(col["unitLevelStart" kinds[k]]) + 0
            if (level[n] < 10) {
                if ($(col["boughtBuild"]) > 0) bought["build"] = 1
                if ($(col["boughtBarrack"]) > 0) bought["barrack"] = 1
                if ($(col["spentUnit"]) > 0) bought["unit"] = 1
                if ($(col["boughtIdle"]) > 0) bought["idle"] = 1
            }
        }
        function verdict(name, missed) {
            if (missed == "") printf "ok      %s\n", name
            else { printf "MISSED  %s:%s\n", name, missed; failed = 1 }
        }
        BEGIN {
            split("Infantry Archer Tanker Sniper Cannon Hammer", kinds, " ")
        }
        END {
            curve = ""
            for (i = 1; i <= n; i++) curve = curve sprintf(" %d:%.0f", level[i], seconds[i])
            print "curve" curve
            missed = ""
            if (n < 30 || level[n] < 30) missed = " only " n " levels"
            verdict("30 levels won", missed)
            verdict("level 1 in 90-180 s", seconds[1] >= 90 && seconds[1] <= 180 ? "" : " " seconds[1])
            missed = ""
            for (i = 2; i <= n; i++) {
                r = seconds[i] / seconds[i - 1]
                if (r < 0.9 || r > 1.5) missed = missed sprintf(" %d:x%.2f", level[i], r)
            }
            verdict("each level 0.9-1.5x the one before", missed)
            verdict("level 30 in 300-720 s",
                    n >= 30 && seconds[30] >= 300 && seconds[30] <= 720 ? "" : " " seconds[30])
            missed = ""
            for (i = 2; i <= n; i++) {
                if (idle[i] < idle[i - 1]) missed = missed sprintf(" %d:idle %d<%d", level[i], idle[i], idle[i - 1])
                for (k in kinds)
                    if (start[i, k] < start[i - 1, k])
                        missed = missed sprintf(" %d:%s %d<%d", level[i], kinds[k], start[i, k], start[i - 1, k])
            }
            verdict("power at each level start never below the last", missed)
            missed = ""
            for (i = 1; i <= n; i++) {
                if (level[i] < 5 || earned[i] <= 0) continue
                left = (earned[i] - spent[i]) / earned[i]
                if (left > 0.3) missed = missed sprintf(" %d:%.0f%%", level[i], 100 * left)
            }
            verdict("at most 30% of a level'\''s gold unspent, levels 5-30", missed)
            missed = ""
            split("build barrack unit idle", purchases, " ")
            for (p in purchases) if (!(purchases[p] in bought)) missed = missed " " purchases[p]
            verdict("every purchase kind bought before level 10", missed)
            missed = ""
            for (k in kinds) if (!(kinds[k] in used)) missed = missed " " kinds[k]
            verdict("every unit kind in use by level 6", missed)
            exit failed
        }
    ' "$report/timeline.csv" "$report/levels.csv" || status=1
done
exit "$status"
