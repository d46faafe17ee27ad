#!/usr/bin/env bash
# scripts/install-deps against stand-in package tools: it installs only what dpkg says is
# missing, updates the lists first, uses sudo when not root, and does nothing when all is there.
set -euo pipefail
script=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
log=$fake/log
cat > "$fake/dpkg-query" <<'SH'
#!/usr/bin/env bash
for p in $MISSING; do [ "${@: -1}" = "$p" ] && exit 1; done
printf 'install ok installed'
SH
cat > "$fake/apt-get" <<'SH'
#!/usr/bin/env bash
echo "apt-get $*" >> "$LOG"
SH
cat > "$fake/sudo" <<'SH'
#!/usr/bin/env bash
echo "sudo" >> "$LOG"
exec "$@"
SH
cat > "$fake/id" <<'SH'
#!/usr/bin/env bash
echo "$FAKE_UID"
SH
chmod +x "$fake"/*
export LOG=$log

fail() { echo "install-deps: $*"; cat "$log" 2>/dev/null; exit 1; }

# Everything installed: nothing runs.
: > "$log"
MISSING="" FAKE_UID=0 PATH="$fake:$PATH" bash "$script"
[ ! -s "$log" ] || fail "ran a package tool although nothing was missing"

# Two missing, as root: update, then install just those two.
: > "$log"
MISSING="libbox2d-dev cmake" FAKE_UID=0 PATH="$fake:$PATH" bash "$script" > /dev/null
[ "$(sed -n 1p "$log")" = "apt-get update -qq" ] || fail "no update before the install"
sed -n 2p "$log" | grep -q -- "install -y -qq --no-install-recommends cmake libbox2d-dev$" || fail "installed the wrong set"
grep -q sudo "$log" && fail "used sudo as root"

# Not root: through sudo.
: > "$log"
MISSING="cmake" FAKE_UID=1000 PATH="$fake:$PATH" bash "$script" > /dev/null
grep -q sudo "$log" || fail "did not use sudo when not root"
echo "install-deps: all cases passed"
