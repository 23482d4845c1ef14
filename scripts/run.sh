#!/usr/bin/env bash
# Builds everything (Release) and runs the main job: the render host loads the
# VST3 plug-in as a host does and renders its demo signal through every
# factory preset into out/vst3/, then does the same through the AAX plug-in in
# the simulated AAX host into out/aax/ (the same samples).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
build/release/tools/render/varnook-render --all-presets out/vst3
build/release/tools/render/varnook-render --plugin build/release/IPlug/AAX/varnook.aaxplugin --all-presets out/aax
echo "Renders: out/vst3/ and out/aax/. Plug-ins: build/release/IPlug/VST3/varnook.vst3 and build/release/IPlug/AAX/varnook.aaxplugin. More: build/release/tools/render/varnook-render --help"
