#!/usr/bin/env bash
# scripts/run.sh with a stand-in cmake: it builds only the program's target, shows nothing of a
# build that works, shows the whole build output of one that fails and then starts nothing.
# Usage: tst_run.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/fake"
cat > "$work/fake/cmake" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >> "$FAKE_LOG"
for i in $(seq 1 100); do echo "[ $i%] Building CXX object noise$i.o"; done
if [ "$1" = "--build" ]; then
  if [ -n "${FAKE_FAIL:-}" ]; then
    echo "noise.cpp:1:1: error: the build is broken" >&2
    exit 2
  fi
  mkdir -p "$2/bin"
  printf '#!/bin/sh\necho "lamivel started with: $*"\n' > "$2/bin/lamivel"
  chmod +x "$2/bin/lamivel"
fi
FAKE
chmod +x "$work/fake/cmake"

export FAKE_LOG="$work/cmake.log"
export BUILD_DIR="$work/build"
export PATH="$work/fake:$PATH"

# A build that works: no build output, only the program's, started with the options given.
out=$(cd "$work" && "$source_dir/scripts/run.sh" -nosplash my.dat 2>"$work/err")
status=$?
[ "$status" -eq 0 ] || fail "run.sh ended with $status"
[ "$out" = "lamivel started with: -nosplash my.dat" ] || fail "unexpected output: $(printf "%s" "$out" | head -5)"
[ ! -s "$work/err" ] || fail "unexpected errors: $(head -5 "$work/err")"
grep -q -- "--build $work/build .*--target lamivel" "$FAKE_LOG" || fail "not built with --target lamivel: $(cat "$FAKE_LOG")"
[ "$(grep -c -- '--build' "$FAKE_LOG")" -eq 1 ] || fail "more than one build: $(cat "$FAKE_LOG")"

# Pulsara names its own target.
: > "$FAKE_LOG"
(cd "$work" && "$source_dir/scripts/run.sh" pulsara >/dev/null 2>&1)
grep -q -- "--target pulsara" "$FAKE_LOG" || fail "pulsara not built with --target pulsara: $(cat "$FAKE_LOG")"

# A build that fails: its whole output, no program.
rm -rf "$work/build"
out=$(cd "$work" && FAKE_FAIL=1 "$source_dir/scripts/run.sh" 2>"$work/err")
status=$?
[ "$status" -ne 0 ] || fail "a failed build ended with 0"
[ -z "$out" ] || fail "something ran after a failed build: $(printf "%s" "$out" | head -5)"
grep -q "error: the build is broken" "$work/err" || fail "the compiler's error is not shown"
[ "$(grep -c 'Building CXX object' "$work/err")" -ge 100 ] || fail "the build output is not shown whole"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "run.sh: all checks passed"
