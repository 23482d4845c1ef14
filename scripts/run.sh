#!/usr/bin/env bash
# Builds everything (Release) and runs the main job: the render host loads the
# VST3 plug-in as a host does and renders its demo signal through every
# factory preset into out/, and saves pictures of its editor at scales 1 and 2
# with the demo signal playing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
build/release/tools/render/varnook-render --all-presets out
build/release/tools/render/varnook-render --screenshot out/editor@1x.png --scale 1
build/release/tools/render/varnook-render --screenshot out/editor@2x.png --scale 2
echo "Renders: out/. Plug-in: build/release/IPlug/VST3/varnook.vst3. More: build/release/tools/render/varnook-render --help"
