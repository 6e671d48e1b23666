# What the shell scripts share besides installing packages
# (scripts/packages.sh): the copy of the sources they build from, the PASS
# and FAIL lines of a check, a private X server, and removing a folder a
# stopped run may have left file systems mounted in. Sourced, not run.

# The sources as they are in the clone at FROM: the committed and the
# changed files, not the build folders or anything git ignores. Copied into
# the folder DESTINATION, made if missing.
#   export_source FROM DESTINATION
export_source() {
    local from=$1 destination=$2
    mkdir -p "$destination"
    (cd "$from" && git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - --no-recursion) |
        tar -xf - -C "$destination"
}

# Runs a command and says PASS or FAIL with what it checks; a failure is
# remembered in check_status, which the script exits with.
#   check WHAT COMMAND [ARGUMENT]...
check_status=0
check() {
    local what=$1
    shift
    if "$@"; then
        echo "PASS $what"
    else
        echo "FAIL $what"
        check_status=1
    fi
}

# Starts an Xvfb of the caller's own on a free display (-displayfd), its
# log in FOLDER, and exports DISPLAY. The server's process id is left in
# xvfb_pid: the caller stops it by that id (stop_xvfb).
#   start_xvfb FOLDER
xvfb_pid=""
start_xvfb() {
    local folder=$1
    # -noreset: the server would start over whenever its last client goes.
    Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset 5>"$folder/display" 2>"$folder/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [ -s "$folder/display" ] && break
        sleep 0.05
    done
    if ! [ -s "$folder/display" ]; then
        echo "${0##*/}: Xvfb did not start" >&2
        cat "$folder/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$folder/display")"
}

stop_xvfb() {
    [ -n "$xvfb_pid" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}

# Removes the folder PATH and all in it, even where a run that was stopped
# short left file systems mounted inside it (piuparts' /proc and /dev of a
# chroot): they are unmounted first, the deepest first, and nothing below
# PATH on another file system is ever followed.
#   remove_tree PATH
remove_tree() {
    local path mounted
    [ -e "$1" ] || return 0
    path=$(realpath "$1")
    # /proc/self/mountinfo's fifth field is the mount point, with blanks
    # written as octal escapes.
    awk '{ print $5 }' /proc/self/mountinfo | while read -r mounted; do
        mounted=$(printf '%b' "$mounted")
        case "$mounted" in
            "$path" | "$path"/*) echo "$mounted" ;;
        esac
    done | sort -r | while read -r mounted; do
        umount --lazy "$mounted"
    done
    rm -rf --one-file-system "$path"
}
