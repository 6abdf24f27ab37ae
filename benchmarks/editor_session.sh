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
