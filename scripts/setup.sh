# Shared by scripts/run and scripts/test: installs what the build needs on Debian 12.
# Sourced, not run.

NH_PACKAGES="build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libgtest-dev fonts-dejavu-core xauth"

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
