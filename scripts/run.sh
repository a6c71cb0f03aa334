#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the demo
# program folder (build/demo-home, seeded on the first start) with the demo
# database. The demo television site (data/Sites/demo.kds) is served on the
# loopback address while the program runs, so that the program downloads the
# listings of the current week, and so are sample pages of the four review
# sites (data/reviews), where the review plug-ins find reviews of a few demo
# films. The demo's menu entry and the program's icon are put into the
# user's XDG places. Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target kadrum kadrum_data kadrum-test-server kadrum_desktop_icons

# The demo's menu entry, which starts this build's program on the demo
# folder, and the program's icon go into the user's own XDG places, so that
# the desktop's menu and task switcher show the program by name and icon.
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
mkdir -p "$data_home/applications" "$data_home/icons"
cp build/resources/demo/kadrum.desktop "$data_home/applications/kadrum.desktop"
cp -r build/resources/icons/hicolor "$data_home/icons/"
if command -v update-desktop-database >/dev/null; then
  update-desktop-database -q "$data_home/applications" || true
fi

home="$PWD/build/demo-home"
# The port the demo site description names.
demo_port=38631
server_log="$PWD/build/demo-server.log"
mkdir -p build/demo-server
# The demo channels' listings are Moscow times, as in the demo database
# (data/CMakeLists.txt); the program shows them in the session's zone.
TZ=Europe/Moscow build/tools/server/kadrum-test-server build/demo-server "$demo_port" \
  --site data/Sites/demo.kds --listings data/database/demo.tsv --listings data/listings/demo.tsv \
  --reviews data/reviews \
  >"$server_log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT

# The server prints its address once it listens.
for _ in $(seq 50); do
  if [ -s "$server_log" ] || ! kill -0 "$server" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if ! kill -0 "$server" 2>/dev/null; then
  echo "The demo site could not start (is port $demo_port taken?); the program runs without it:" >&2
  cat "$server_log" >&2
fi

status=0
build/shell/program/kadrum --home "$home" "$home/Databases/Demo.kdm" "$@" || status=$?
exit "$status"
