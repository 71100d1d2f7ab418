# Sourced by bench/start.sh and bench/memory.sh, after `here`, `build` and `tmp` are
# set: a virtual display (stopped, and `tmp` removed, on exit), the font the floor
# draws with, the data folders the game's screens start from (past the first start for
# the museum; the daily dialog seen for the way to the level select) and that way's
# script, $tmp/to_menu.txt.
display=:$((80 + $$ % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT INT TERM
sleep 1
export DISPLAY=$display
font=$(fc-match -f '%{file}' 'VL Gothic' 2>/dev/null || true)
"$build/tavoro" --data-dir "$tmp/museum" --quit-after 1 >/dev/null 2>&1 || true
"$build/tavoro" --data-dir "$tmp/menu" --quit-after 1 >/dev/null 2>&1 || true
"$build/tavoro" --data-dir "$tmp/menu" --quit-after 1 >/dev/null 2>&1 || true
printf '0.3 tap on Play\n1.2 tap on MenuButton\n' >"$tmp/to_menu.txt"
