#!/bin/sh
# Chromium for the Ruffle harness with audio allowed to start without a click: a movie whose
# timeline follows a stream sound does not advance while the page's audio is held back.
for candidate in /usr/lib/chromium/chromium /usr/bin/chromium; do
  if [ -x "$candidate" ]; then
    exec "$candidate" --autoplay-policy=no-user-gesture-required "$@"
  fi
done
echo "no Chromium found" >&2
exit 1
