# Sourced by the scripts: a virtual X display and a throwaway Wine prefix.
# vorlim_start_display   starts Xvfb on a free display number and exports DISPLAY
# vorlim_make_prefix     creates a fresh Wine prefix and exports WINEPREFIX
# vorlim_make_english_prefix  the same for an English system (ANSI code page 1252, not 936): this
#                        shell and what it starts from then on run under that locale
# vorlim_cleanup         stops what the two started (wineserver, Xvfb) and removes the prefix
# vorlim_jobs            the number of parallel build jobs: $JOBS, else the number of cores

export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogs in a fresh prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64

vorlim_jobs() {
  local jobs=${JOBS:-$(nproc)}
  [[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "JOBS must be a whole number above 0, not '$jobs'" >&2; return 1; }
  echo "$jobs"
}

VORLIM_XVFB_PID=""
VORLIM_OWN_PREFIX=""

vorlim_start_display() {
  local n
  for n in $(seq 90 190); do
    [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    VORLIM_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
      # The socket must be our server's: another run may have taken the number a moment earlier.
      if [ -e "/tmp/.X11-unix/X${n}" ]; then
        sleep 0.2
        kill -0 "$VORLIM_XVFB_PID" 2>/dev/null && { export DISPLAY=":$n"; return 0; }
        break
      fi
      kill -0 "$VORLIM_XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill "$VORLIM_XVFB_PID" 2>/dev/null || true
    VORLIM_XVFB_PID=""
  done
  echo "no free X display" >&2
  return 1
}

# vorlim_init_prefix [headless]: first start of a prefix. For a display without a window manager
# (our Xvfb), Wine draws the window frames itself and does not wait for a manager that never answers
# (without that, every hidden window costs a two-second wait).
vorlim_init_prefix() {
  wineboot -i >/dev/null 2>&1 || true
  [ "${1:-}" != headless ] || vorlim_prefix_frames own
  vorlim_prefix_fonts
  wineserver -w
}

# Whether a window manager runs on $DISPLAY (one that follows the desktop conventions says so on the root).
vorlim_window_manager_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# vorlim_prefix_frames own|manager: Wine draws the frames and captions itself, or leaves them to the
# window manager.
vorlim_prefix_frames() {
  local key='HKCU\Software\Wine\X11 Driver' name
  for name in Decorated Managed; do
    if [ "$1" = own ]; then
      wine reg add "$key" /v "$name" /d N /f >/dev/null 2>&1 || true
    else
      wine reg delete "$key" /v "$name" /f >/dev/null 2>&1 || true
    fi
  done
}

# The windows ask for 宋体 and the dialogs for Tahoma; both are drawn with outline CJK fonts that
# scripts/setup installs, smoothed in grey: 宋体 with a Song face whose line (1.05 em) is close to 宋体's
# own, so multi-line labels laid out for 宋体 show every line, and Tahoma with a sans face. Bitmap strikes,
# which other CJK fonts carry for small sizes, would lose strokes at 9 pt. Wine draws the captions' buttons
# with Marlett (a copy that scripts/setup keeps), and the small captions (the floating box's) are as high
# as the others: at Wine's 16 pixels the tops of Chinese characters are cut off.
VORLIM_MARLETT=/usr/local/share/vorlim/marlett.ttf  # scripts/setup puts it there
vorlim_prefix_fonts() {
  local reg
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  if [ -f "$VORLIM_MARLETT" ]; then
    cp "$VORLIM_MARLETT" "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
  else
    echo "no $VORLIM_MARLETT: the captions' buttons show letters (run scripts/setup)" >&2
  fi
  reg=$(mktemp /tmp/vorlim-fonts.XXXXXX.reg)
  # One import for all of it (each wine reg call costs a fraction of a second); UTF-16 for the name 宋体.
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"宋体"="AR PL UMing CN"' '"SimSun"="AR PL UMing CN"' '"Tahoma"="WenQuanYi Micro Hei"' '' \
    '[HKEY_CURRENT_USER\Control Panel\Desktop]' \
    '"FontSmoothing"="2"' '"FontSmoothingType"=dword:00000001' '"FontSmoothingGamma"=dword:00000578' \
    '"FontSmoothingOrientation"=dword:00000001' '' \
    '[HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics]' \
    '"SmCaptionHeight"="18"' | iconv -f UTF-8 -t UTF-16 >"$reg"
  wine regedit /S "$reg" >/dev/null 2>&1 || true
  rm -f "$reg"
}

vorlim_make_prefix() {
  VORLIM_OWN_PREFIX=$(mktemp -d /tmp/vorlim-wine.XXXXXX)
  export WINEPREFIX="$VORLIM_OWN_PREFIX"
  vorlim_init_prefix headless
  # Keep the server and Wine's own services up for the whole run, started here with no terminal:
  # a service started by a test program would inherit that program's output pipe and keep it open.
  wineserver -p
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

vorlim_make_english_prefix() {
  # Wine takes the C locale for English (United States); the C.UTF-8 locale is on every system.
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  vorlim_make_prefix
}

vorlim_cleanup() {
  if [ -n "$VORLIM_OWN_PREFIX" ]; then
    WINEPREFIX="$VORLIM_OWN_PREFIX" wineserver -k >/dev/null 2>&1 || true
    rm -rf "$VORLIM_OWN_PREFIX"
    VORLIM_OWN_PREFIX=""
  fi
  if [ -n "$VORLIM_XVFB_PID" ]; then
    kill "$VORLIM_XVFB_PID" 2>/dev/null || true
    wait "$VORLIM_XVFB_PID" 2>/dev/null || true
    VORLIM_XVFB_PID=""
  fi
}
