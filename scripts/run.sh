#!/usr/bin/env bash
# Builds everything (Release) and runs the main job: the render host loads the
# VST3 plug-in as a host does and renders its demo signal through every
# factory preset into out/vst3/, then does the same through the AAX plug-in in
# the simulated AAX host into out/aax/ (the same samples), and saves pictures
# of the editor at scales 1 and 2 with the demo signal playing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
R=build/release/tools/render/varnook-render
$R --all-presets out/vst3
$R --plugin build/release/IPlug/AAX/varnook.aaxplugin --all-presets out/aax
$R --screenshot out/editor@1x.png --scale 1
$R --screenshot out/editor@2x.png --scale 2
echo "Renders: out/vst3/ and out/aax/; the editor: out/editor@1x.png and out/editor@2x.png."
echo "Plug-ins: build/release/IPlug/VST3/varnook.vst3 and build/release/IPlug/AAX/varnook.aaxplugin. More: $R --help"
