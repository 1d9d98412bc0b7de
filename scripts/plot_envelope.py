#!/usr/bin/env python3
"""Draws the rendered envelope of one Mode S reply as an SVG picture.

Renders a playback file of a single DF17 reply with korvane-cli render at
20 MHz and at the default 2.4 MHz (sc16, no noise) and plots the magnitude
of the samples against time, each sample drawn over its own period.
  scripts/plot_envelope.py KORVANE_CLI OUTPUT.svg
Then: rsvg-convert OUTPUT.svg -o docs/mode-s-envelope.png
"""
import math
import os
import struct
import subprocess
import sys
import tempfile

REPLY = "0 0 600f 0 8D4840D6202CC371C32CE0576098 0000000000000000"
LEAD_US = 4.0
WIDTH, HEIGHT = 1000, 370
LEFT, RIGHT, TOP, BOTTOM = 60, 20, 56, 50
SHOWN_US = 40.0  # the preamble and the first 32 bits
TRACES = [(20e6, "#9aa7b8", "20 MHz"), (2.4e6, "#c0392b", "2.4 MHz (default)")]


def render(cli, playback, rate):
    out = subprocess.run(
        [cli, "render", "--rate", str(rate), "--format", "sc16", "--lead", str(LEAD_US), playback, "-"],
        check=True, capture_output=True).stdout
    values = struct.unpack("<%dh" % (len(out) // 2), out)
    return [math.hypot(values[k], values[k + 1]) / 32767.0 for k in range(0, len(values), 2)]


def x_of(us):
    return LEFT + (us + LEAD_US) / (SHOWN_US + LEAD_US) * (WIDTH - LEFT - RIGHT)


def y_of(level):
    return HEIGHT - BOTTOM - level * (HEIGHT - TOP - BOTTOM)


def trace(samples, rate, colour):
    points = []
    for k, level in enumerate(samples):
        start, end = k / rate * 1e6 - LEAD_US, (k + 1) / rate * 1e6 - LEAD_US
        if start > SHOWN_US:
            break
        points += ["%.1f,%.1f" % (x_of(start), y_of(level)), "%.1f,%.1f" % (x_of(end), y_of(level))]
    return '<polyline fill="none" stroke="%s" stroke-width="2" points="%s"/>' % (colour, " ".join(points))


def axes():
    parts = ['<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="black"/>' % (LEFT, y_of(0), WIDTH - RIGHT, y_of(0))]
    for us in range(0, int(SHOWN_US) + 1, 4):
        parts.append('<text x="%.1f" y="%d" font-size="13" text-anchor="middle">%d</text>' % (x_of(us), y_of(0) + 18, us))
    parts.append('<text x="%d" y="%d" font-size="13" text-anchor="middle">time after the start of the reply (us)</text>'
                 % ((LEFT + WIDTH - RIGHT) // 2, HEIGHT - 8))
    for level in (0.0, 0.5, 1.0):
        parts.append('<text x="%d" y="%.1f" font-size="13" text-anchor="end">%.1f</text>' % (LEFT - 8, y_of(level) + 4, level))
    return parts


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    cli, output = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        playback = os.path.join(folder, "reply.pbf")
        with open(playback, "w") as f:
            f.write(REPLY)
        traces = [(render(cli, playback, rate), rate, colour, name) for rate, colour, name in TRACES]
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="sans-serif">' % (WIDTH, HEIGHT),
             '<rect width="100%" height="100%" fill="white"/>',
             '<text x="%d" y="24" font-size="15">Mode S reply 8D4840D6202CC371C32CE0576098 at full scale: '
             'magnitude of the samples, each the mean over its period</text>' % LEFT]
    parts += axes()
    for n, (samples, rate, colour, name) in enumerate(traces):
        parts.append(trace(samples, rate, colour))
        parts.append('<text x="%d" y="42" font-size="13" fill="%s">%s</text>' % (LEFT + 160 * n, colour, name))
    parts.append("</svg>")
    with open(output, "w") as f:
        f.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    main()
