#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the demo
# program folder (build/demo-home, seeded on the first start) with the demo
# database. Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target kadrum kadrum_data

home="$PWD/build/demo-home"
exec build/shell/program/kadrum --home "$home" "$home/Databases/Demo.kdm" "$@"
