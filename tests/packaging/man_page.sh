#!/bin/sh
# A man page that man formats at 80 columns, with text and without a warning.
#   man_page.sh PAGE
set -eu
warnings=$(MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null)
lines=$(MANWIDTH=80 man -l "$1" 2>/dev/null | wc -l)
if [ -n "$warnings" ]; then
    echo "$warnings"
    exit 1
fi
[ "$lines" -gt 0 ] || { echo "$1: nothing to show"; exit 1; }
