# Shared by scripts/run and scripts/test: installs what the build needs on Debian 12.
# Sourced, not run.

NH_PACKAGES="build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libgtest-dev fonts-dejavu-core xauth ccache xvfb openbox xdotool x11-utils trayer"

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
# tests that need a real display, exports DISPLAY, and stops both when the calling shell exits. A display
# that cannot start is an error with its reason.
nh_start_display() {
    local fifo log wm_log display i
    log=$(mktemp) wm_log=$(mktemp) fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fifo" >"$log" 2>&1 &
    NH_XVFB_PID=$!
    trap nh_stop_display EXIT
    display=$(timeout 20 head -n1 "$fifo" || true)
    rm -f "$fifo"
    if [ -z "$display" ]; then
        echo "The test display did not start (Xvfb):" >&2
        cat "$log" >&2
        return 1
    fi
    export DISPLAY=":$display"
    openbox --sm-disable >"$wm_log" 2>&1 &
    NH_WM_PID=$!
    for i in $(seq 1 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$NH_WM_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "The window manager did not start on $DISPLAY (openbox):" >&2
    cat "$wm_log" >&2
    return 1
}

nh_stop_display() {
    [ -n "${NH_WM_PID:-}" ] && kill "$NH_WM_PID" 2>/dev/null
    [ -n "${NH_XVFB_PID:-}" ] && kill "$NH_XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    return 0
}
