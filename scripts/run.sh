#!/usr/bin/env bash
# Builds everything (Release) and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
echo "Built everything in build/release. The render host arrives with the VST3 plug-in."
