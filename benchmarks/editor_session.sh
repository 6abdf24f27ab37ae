# Sourced by the benchmark scripts that run the editor beside the stand-in:
# a fresh HOME for the run and, on exit, both programs stopped as a user
# stops them (SIGINT) and that HOME removed. The scripts put the programs'
# process ids in $standin and $editor.
home=$(mktemp -d)
export HOME=$home
standin=
editor=

finish() {
    [ -n "$editor" ] && kill -INT "$editor" 2>/dev/null && wait "$editor"
    [ -n "$standin" ] && kill -INT "$standin" 2>/dev/null && wait "$standin"
    rm -rf "$home"
}
trap finish EXIT

# Types WINDOW_KEYS into the editor's main window.
openWindows() {
    local window key
    [ -z "${WINDOW_KEYS:-}" ] && return 0
    window=$(xdotool search --pid "$editor" --name "R60 EDIT" 2>/dev/null | head -1)
    [ -z "$window" ] && { echo "no main window for WINDOW_KEYS" >&2; return 1; }
    for key in $WINDOW_KEYS; do
        xdotool windowfocus --sync "$window" key "$key"
        sleep 2
    done
}
