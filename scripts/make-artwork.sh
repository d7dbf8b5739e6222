#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the window's logo and icon, and the desktop icons, from packaging/icons/kalvoro.svg
# (needs ImageMagick and rsvg-convert from librsvg2-bin).
# The PNGs are kept in the repository, so building never needs this.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
svg=packaging/icons/kalvoro.svg
out=window/resources
# The logo is an opaque 256-colour picture on the panel's colour.
convert -background '#7a3100' "$svg" -resize 50x50 -flatten -colors 256 PNG8:"$out/logo50.png"
convert -background none "$svg" -resize 16x16 PNG32:"$out/icon16.png"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "packaging/icons/hicolor/${size}x${size}"
    # Drawn at each size rather than scaled from the 50-pixel drawing, so large icons stay sharp.
    rsvg-convert --width "$size" --height "$size" --output \
        "packaging/icons/hicolor/${size}x${size}/org.kalvoro.Kalvoro.png" "$svg"
done
