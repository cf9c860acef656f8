# Shared by scripts/run and scripts/test: installs what the build needs on Debian 12.
# Sourced, not run.

# Building and testing (libxcb1-dev: the X11 events the window rules read); what the program uses at run
# time (Qt's German texts; the desktop tools that register its file type, start its launchers and open its
# manual);
# the tools that check the installed files (desktop entry, metainfo, MIME package, manual page) and read a
# printout back (pdftotext);
# Clang, which the tree compiles with as well; a tray host for the tray tests; setxkbmap, with which the
# key tests type on the German keyboard; twm, a window manager without EWMH, under which the keyboard
# tests run too;
# FAT and exFAT images mounted through FUSE, for the tests of a backup stick.
NH_PACKAGES="build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libxcb1-dev libice-dev libsm-dev libgtest-dev fonts-dejavu-core xauth ccache xvfb openbox xdotool x11-utils x11-xkb-utils trayer twm \
xdg-utils libfile-mimeinfo-perl desktop-file-utils shared-mime-info libglib2.0-bin \
appstream libxml2-utils man-db poppler-utils \
clang-14 \
dosfstools fusefat exfatprogs exfat-fuse"

# ccache takes the paths inside this checkout as relative ones, so a fresh clone anywhere reuses the
# compiles of earlier checkouts (the scripts source this file from the checkout's root).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR=1

nh_missing_packages() {
    local missing=""
    for p in $NH_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    echo "$missing"
}

nh_setup() {
    local missing
    missing=$(nh_missing_packages)
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        echo "Installing:$missing"
        DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null ||
            { echo "apt-get failed" >&2; return 1; }
    else
        echo "Missing packages. Please run:" >&2
        echo "  sudo apt-get install -y --no-install-recommends$missing" >&2
        return 1
    fi
}

# Parallel compile jobs: one per core, but no more than the free memory carries (sanitizer builds of Qt
# code take about 1.5 GB a job), so several builds on one machine don't run it out of memory.
nh_jobs() {
    local cores mem_jobs
    cores=$(nproc 2>/dev/null || echo 2)
    mem_jobs=$(awk '/MemAvailable/ { print int($2 / 1500000) }' /proc/meminfo 2>/dev/null)
    [ -n "$mem_jobs" ] && [ "$mem_jobs" -lt "$cores" ] && cores=$mem_jobs
    [ "$cores" -lt 1 ] && cores=1
    echo "$cores"
}

# Starts a private X server (Xvfb, on the first free display) with a window manager (openbox) for the
# tests that need a real display, exports DISPLAY and XAUTHORITY, and stops both when the calling shell
# exits. The server admits only clients with its own cookie, so no test reaches another X server on the
# machine (another build's, with a display number taken twice) and no other program reaches this one.
# A start that fails is tried again (a clash with a server starting at the same moment); a display that
# cannot start is an error with its reason. `nh_start_display [openbox|twm|none]`: the window manager is
# openbox when none is named; twm keeps no EWMH; "none" starts none. The tests read the name from
# NH_WINDOW_MANAGER.
nh_start_display() {
    local attempt
    export NH_WINDOW_MANAGER="${1:-openbox}"
    for attempt in 1 2 3; do
        nh_try_display && return 0
        nh_stop_display
        echo "The test display did not start (attempt $attempt of 3)." >&2
    done
    return 1
}

nh_try_display() {
    local fifo display cookie i
    NH_DISPLAY_DIR=$(mktemp -d)
    fifo=$NH_DISPLAY_DIR/displayfd
    export XAUTHORITY=$NH_DISPLAY_DIR/Xauthority
    cookie=$(mcookie)
    # The server reads every cookie of its file, whatever display it names; clients look theirs up by
    # display number, added once the server has chosen it.
    xauth -q -f "$XAUTHORITY" add :0 MIT-MAGIC-COOKIE-1 "$cookie" 2>/dev/null
    mkfifo "$fifo"
    Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 1600x1200x24 -nolisten tcp 3>"$fifo" \
        >"$NH_DISPLAY_DIR/xvfb.log" 2>&1 &
    NH_XVFB_PID=$!
    trap nh_stop_display EXIT
    display=$(timeout 20 head -n1 "$fifo" || true)
    if [ -z "$display" ]; then
        echo "Xvfb gave no display number:" >&2
        cat "$NH_DISPLAY_DIR/xvfb.log" >&2
        return 1
    fi
    xauth -q -f "$XAUTHORITY" add ":$display" MIT-MAGIC-COOKIE-1 "$cookie"
    export DISPLAY=":$display"
    if ! xprop -root >/dev/null 2>"$NH_DISPLAY_DIR/xprop.log"; then
        echo "The X server on $DISPLAY does not answer:" >&2
        cat "$NH_DISPLAY_DIR/xprop.log" "$NH_DISPLAY_DIR/xvfb.log" >&2
        return 1
    fi
    case "$NH_WINDOW_MANAGER" in
    none) return 0 ;;
    twm)
        # Windows placed where they ask (Qt centres its dialogs) or at random, never by a click; the
        # server's own font, as the display has no other.
        printf '%s\n' RandomPlacement 'UsePPosition "on"' NoGrabServer 'TitleFont "fixed"' 'ResizeFont "fixed"' \
            'MenuFont "fixed"' 'IconFont "fixed"' 'IconManagerFont "fixed"' >"$NH_DISPLAY_DIR/twmrc"
        twm -f "$NH_DISPLAY_DIR/twmrc" >"$NH_DISPLAY_DIR/wm.log" 2>&1 &
        ;;
    *) openbox --sm-disable >"$NH_DISPLAY_DIR/wm.log" 2>&1 & ;;
    esac
    NH_WM_PID=$!
    for i in $(seq 1 400); do
        nh_window_manager_up && return 0
        kill -0 "$NH_WM_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "The window manager did not start on $DISPLAY ($NH_WINDOW_MANAGER):" >&2
    cat "$NH_DISPLAY_DIR/wm.log" "$NH_DISPLAY_DIR/xvfb.log" >&2
    return 1
}

# openbox names its check window once it manages the screen; twm, which names nothing, has made its own
# windows on the root by then.
nh_window_manager_up() {
    if [ "$NH_WINDOW_MANAGER" = twm ]; then
        xwininfo -root -children 2>/dev/null | grep -Eq '^ +[1-9][0-9]* child'
    else
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    fi
}

nh_stop_display() {
    local pid
    for pid in ${NH_WM_PID:-} ${NH_XVFB_PID:-}; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    NH_WM_PID="" NH_XVFB_PID=""
    [ -n "${NH_DISPLAY_DIR:-}" ] && rm -rf "$NH_DISPLAY_DIR"
    NH_DISPLAY_DIR=""
    return 0
}
