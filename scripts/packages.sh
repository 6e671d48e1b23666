# What the scripts share to install Debian packages: as root, or through
# sudo, waiting for a busy package lock rather than failing on it; without
# either, they name what to install and stop. Sourced, not run.

# Runs a command as root.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "${0##*/}: this needs root: $*" >&2
        echo "Run it as root, then run this again." >&2
        exit 1
    fi
}

# Another apt run (an update at login, say) is waited for, not failed on.
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 "$@"
}

# Installs the packages named that are missing, after one update of the
# package lists.
install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
        echo "${0##*/}: these packages are missing: ${missing[*]}" >&2
        echo "Install them as root (apt-get install ${missing[*]}), then run this again." >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    apt_get update
    apt_get install -y --no-install-recommends "${missing[@]}"
}

# clang, with the sanitizers' runtime of the release's own clang (14 on
# Debian 12), for the sanitizer builds.
install_clang_sanitizers() {
    install_missing clang
    install_missing "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
}

# What the sanitizer builds' tests run with: any report ends the program,
# with its stack.
export_sanitizer_options() {
    export ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
}

# The address of the machine's own package archive, as apt has it: the one
# the release this machine runs comes from. Chroots of other releases take
# it too, so that a local mirror or a proxy serves them as well.
machine_archive() {
    local codename archive
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    for attempt in 1 2; do
        archive=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' |
            awk -v release="$codename" '$1 == release { print $2; exit }')
        [ -n "$archive" ] && break
        apt_get update >/dev/null
    done
    if [ -z "$archive" ]; then
        echo "${0##*/}: apt has no source for $codename" >&2
        return 1
    fi
    echo "$archive"
}

# A minimal RELEASE in TARGET (a folder, or a tarball by its name), made by
# mmdebstrap from the machine's own archive, with mmdebstrap's OPTIONS. That
# archive may serve a dated copy of unstable, whose Release file is past its
# Valid-Until date: accepted in that base's own apt configuration only.
#   debian_base RELEASE TARGET [OPTIONS...]
debian_base() {
    local release=$1 target=$2 archive
    shift 2
    local options=("$@")
    case "$release" in
        sid | unstable) options+=(--aptopt='Acquire::Check-Valid-Until "false"') ;;
    esac
    archive=$(machine_archive)
    mmdebstrap --variant=minbase "${options[@]}" "$release" "$target" "$archive"
}

# What building needs, as debian/control declares it (apt-get build-dep,
# only when dpkg-checkbuilddeps finds something missing), with the C++
# toolchain that build dependencies take for granted.
#   install_build_dependencies SOURCE_ROOT
install_build_dependencies() {
    local source=$1
    install_missing build-essential dpkg-dev
    (cd "$source" && dpkg-checkbuilddeps 2>/dev/null) && return 0
    apt_get update
    apt_get build-dep -y "$source"
}

# What the package's autopkgtests need besides the package itself: every
# name in the Depends fields of debian/tests/control.
#   test_dependencies SOURCE_ROOT
test_dependencies() {
    awk '/^#/ { next }
         /^[^ \t]/ || /^$/ { depends = 0 }
         /^Depends:/ { depends = 1; sub(/^Depends:/, "") }
         depends { print }' "$1/debian/tests/control" |
        tr ',' '\n' | sed -E 's/\(.*\)//; s/^[[:space:]]+//; s/[[:space:]]+$//' | grep -v -e '^@' -e '^$' | sort -u
}
