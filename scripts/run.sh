#!/usr/bin/env bash
# Builds everything (Release) and runs the main job: the render host loads the
# VST3 plug-in as a host does and renders its demo signal through every
# factory preset into out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
build/release/tools/render/varnook-render --all-presets out
echo "Renders: out/. Plug-in: build/release/IPlug/VST3/varnook.vst3. More: build/release/tools/render/varnook-render --help"
