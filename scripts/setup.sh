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

nh_jobs() {
    nproc 2>/dev/null || echo 2
}
