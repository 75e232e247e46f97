#!/usr/bin/env bash
# Checks that every #include "folder/File.h" in src/ goes down the layer order, never up.
# Lowest first: rules < platform < settings < common < cards < layout < piles < daily < game < screens < app.
# A layer may include itself and anything beneath it; rules (plain data, standard library only)
# therefore includes only rules.
# The solver stands apart: it includes only itself and rules (to read a game table), and only the
# files in SOLVER_USERS include it.
# The entry points of the two programs, src/main.cpp and src/game_main.cpp, sit on top of
# everything. Exits 1 listing each offending line.
set -euo pipefail
cd "$(dirname "$0")/.."

LAYERS="rules platform settings common cards layout piles daily game screens app"

# Files outside the solver that may include it (the entry point's solve command).
SOLVER_USERS="src/main.cpp"

# Sanctioned upward includes, at most four: "including file -> included header", each with its
# reason on the comment line above it.
SANCTIONED=(
  # The bouncing exit of a win measures itself against the layout's card size and layout class,
  # while the layout metrics take the card size from the card back (layout -> cards).
  "src/cards/Card.cpp -> layout/ResolutionUtils.h"
)

if [ ${#SANCTIONED[@]} -gt 4 ]; then
  echo "layers: ${#SANCTIONED[@]} sanctioned exceptions; the table holds at most 4" >&2
  exit 1
fi

# file:line:text for every quoted include under src/.
grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src |
  sort -t: -k1,1 -k2,2n |
  awk -v layers="$LAYERS" -v solver_users="$SOLVER_USERS" -v sanctioned="$(printf '%s\n' "${SANCTIONED[@]}")" '
    BEGIN {
      n = split(layers, names, " ")
      for (i = 1; i <= n; i++) rank[names[i]] = i
      split(solver_users, users, " ")
      for (i in users) solver_user[users[i]] = 1
      ns = split(sanctioned, entries, "\n")
      for (i = 1; i <= ns; i++) {
        if (entries[i] == "") continue
        key = entries[i]; gsub(/[[:space:]]+/, " ", key)
        allowed[key] = 0
      }
    }
    function report(what) { print loc ": " what; bad++ }
    {
      # grep gives path:line:text; the path never holds a colon.
      path = $0; sub(/:.*/, "", path)
      rest = substr($0, length(path) + 2)
      lineno = rest; sub(/:.*/, "", lineno)
      header = rest; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
      loc = path ":" lineno
      checked++

      split(path, parts, "/")
      from = (path == "src/main.cpp" || path == "src/game_main.cpp") ? "main" : parts[2]
      if (index(header, "/") == 0) next      # a neighbour in the same folder
      to = header; sub(/\/.*/, "", to)
      if (from == "main") {
        if (to == "solver" && !(path in solver_user)) report(from " -> " header " (the solver stands apart)")
        else if (!(to in rank) && to != "solver") report("unknown folder in " header)
        next
      }
      if (from == to) next
      if (to == "solver") {
        if (!(path in solver_user)) report(from " -> " header " (the solver stands apart)")
        next
      }
      if (from == "solver") {
        if (to != "rules") report("solver -> " header " (the solver includes only itself and rules)")
        next
      }
      if (!(from in rank)) { report("file in a folder with no layer: " path); next }
      if (!(to in rank)) { report("unknown folder in " header); next }
      if (rank[to] <= rank[from]) next
      key = path " -> " header
      if (key in allowed) { allowed[key]++; sanctioned_used++; next }
      report(from " -> " header " (upward)")
      upward++
    }
    END {
      for (key in allowed)
        if (allowed[key] == 0) { print "stale sanctioned entry (no such upward include): " key; bad++ }
      printf "layers: %d includes checked, %d upward", checked, upward
      if (sanctioned_used) printf " (+%d sanctioned)", sanctioned_used
      if (bad - upward) printf ", %d other problems", bad - upward
      printf "\n"
      exit (bad > 0)
    }'
