#!/usr/bin/env bash
# The desktop files, installed into a throw-away XDG data folder and checked by
# the tools made for them: desktop-file-validate, appstreamcli, shared-mime-info
# (through GIO, as file managers see it), xdg-mime, the thumbnailer entry run as
# a file manager runs it, the manual page against the program's own help, and
# bash completion.
#
#   desktop_files_test.sh BUILD_DIR
set -u
source "$(dirname "$0")/xdg_session.sh" "$@"

desktop-file-validate "$share/applications/ramidoku.desktop" | grep -v ': hint:'
(( PIPESTATUS[0] == 0 )) || fail "desktop-file-validate refuses ramidoku.desktop"
grep -qx 'Name=ラミドク' "$share/applications/ramidoku.desktop" || fail "the menu entry is not called ラミドク"
appstreamcli validate --no-net "$share/metainfo/ramidoku.metainfo.xml" || fail "appstreamcli refuses the metainfo"

cli=ramidoku-cli
$cli compose --paper 7 --frame 400,1800,9000,3200 --horizontal --text "株式会社ラミドク" -o page.zed >/dev/null ||
    fail "compose failed"
cp page.zed no-extension
echo "not a document" > damaged.zed
type_of() { gio info -a standard::content-type "$1" | awk '/standard::content-type/ {print $2}'; }
for f in page.zed no-extension damaged.zed; do
    t=$(type_of "$f")
    echo "$f: $t"
    [[ $t == application/x-ramidoku-document ]] || fail "$f is taken for $t"
done
[[ $(type_of /etc/hostname) != application/x-ramidoku-document ]] || fail "any file is taken for a document"
default=$(xdg-mime query default application/x-ramidoku-document)
echo "xdg-mime default: $default"
[[ $default == ramidoku.desktop ]] || fail "the default application is '$default'"

# The thumbnailer entry run the way a file manager runs it: its Exec line with
# %i, %o and %s put in.
exec_line=$(sed -n 's/^Exec=//p' "$share/thumbnailers/ramidoku.thumbnailer")
[[ -n $exec_line ]] || fail "the thumbnailer has no Exec line"
thumb() { # IN OUT SIZE
    local cmd=${exec_line//%i/$1}
    cmd=${cmd//%o/$2}
    cmd=${cmd//%s/$3}
    eval "$cmd"
}
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for size in 128 256; do
    thumb "$work/page.zed" "$work/thumb-$size.png" "$size" || fail "the thumbnailer failed at $size"
    got=$(png_size "thumb-$size.png")
    echo "thumbnail $size: $got"
    w=${got%x*} h=${got#*x}
    (( (w > h ? w : h) == size )) || fail "the thumbnail is $got, not $size on its longer side"
    (( w > h )) || fail "a landscape postcard gave an upright thumbnail"
done
# A thumbnail sets up no program folder of its own (the desktop makes them of
# any file shown, for users who never started the program).
XDG_DATA_HOME="$work/fresh-data" thumb "$work/page.zed" "$work/fresh.png" 128 || fail "the thumbnailer failed"
[[ ! -e $work/fresh-data ]] || fail "a thumbnail set up a program folder: $(find "$work/fresh-data" | head -3)"
thumb "$work/damaged.zed" "$work/damaged.png" 128 2>/dev/null && fail "a damaged file got a thumbnail"
[[ ! -e damaged.png ]] || fail "a damaged file left a picture"

# The manual page names every command and every option of the program's help.
man_text=$(gzip -dc "$share/man/man1/ramidoku-cli.1.gz" | sed 's/\\-/-/g')
grep -q '^\.SH "EXIT STATUS"' <<<"$man_text" || fail "the manual page has no exit statuses"
commands=$($cli help | awk '/^commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }')
for c in $commands; do
    grep -q "^\.SS \"\?$c\b" <<<"$man_text" || fail "the manual page lacks the command $c"
    [[ $c == help ]] && continue
    for o in $($cli "$c" -h | awk 'NR > 1 && /^  -/' | grep -oE '(^|[ ,])--?[a-z][-a-z]*' | tr -d ' ,'); do
        grep -qe "$o" <<<"$man_text" || fail "the manual page lacks $c $o"
    done
done
echo "manual page: $(wc -w <<<"$commands") commands and their options"

# bash completion, sourced as bash-completion sources it.
complete_words() {
    bash -c 'source /usr/share/bash-completion/bash_completion
             source "$0"
             COMP_WORDS=("${@}"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
             COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
             _ramidoku_cli; echo "${COMPREPLY[*]}"' \
        "$share/bash-completion/completions/ramidoku-cli" "$@"
}
[[ $(complete_words ramidoku-cli th) == thumbnail ]] || fail "completion does not finish 'th'"
[[ " $(complete_words ramidoku-cli export --) " == *" --pdf "* ]] || fail "completion lacks export --pdf"
[[ $(complete_words ramidoku-cli impose a.zed --cut-lines s) == solid ]] || fail "completion lacks the cut lines"
[[ $(complete_words ramidoku-cli export p) == page.zed ]] || fail "completion does not offer the document"
echo "desktop files: valid, file type and default application known, thumbnails drawn"
