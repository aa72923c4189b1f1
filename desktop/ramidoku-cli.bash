# bash completion for ramidoku-cli. The commands and each command's options are
# read from the program's own help (`ramidoku-cli help`, `ramidoku-cli CMD -h`),
# so completion never falls behind the program.

# Prints "NAMES<TAB>VALUE" for each option of command $2 of program $1.
_ramidoku_cli_options()
{
    "$1" "$2" -h 2>/dev/null | awk '
        NR == 1 { next }
        /^  -/ {
            names = ""; value = ""
            n = split(substr($0, 3), t, " ")
            for (i = 1; i <= n; i++) {
                if (t[i] ~ /^-/) { sub(/,$/, "", t[i]); names = names " " t[i]; continue }
                # A value is written in capitals, as choices with "|", or quoted.
                if (t[i] ~ /^["A-Z0-9]/ || t[i] ~ /\|/) value = t[i]
                break
            }
            print substr(names, 2) "\t" value
            next
        }
        /^usage:/ { exit }'
}

_ramidoku_cli()
{
    local cur prev words cword
    _init_completion || return
    local cli=${words[0]} cmd= i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
        --home) ((i++)) ;;
        -*) ;;
        *) cmd=${words[i]}; break ;;
        esac
    done

    if [[ -z $cmd ]]; then
        case $prev in
        --home) _filedir -d; return ;;
        esac
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--home --help --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$("$cli" help 2>/dev/null | awk '/^commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }')" -- "$cur"))
        fi
        return
    fi

    local options names value all=
    options=$(_ramidoku_cli_options "$cli" "$cmd")
    while IFS=$'\t' read -r names value; do
        all+=" $names"
        [[ " $names " == *" $prev "* ]] || continue
        # The option before the cursor takes a value.
        case $value in
        "") ;;
        *\|*) COMPREPLY=($(compgen -W "${value//|/ }" -- "$cur")); return ;;
        *.zed) _filedir zed; return ;;
        *.png) _filedir png; return ;;
        *.bmp) _filedir bmp; return ;;
        *.pdf) _filedir pdf; return ;;
        *.csv) _filedir '@(csv|tsv|txt|xlsx|xls|ods)'; return ;;
        FILE|OUT) _filedir; return ;;
        *) return ;;
        esac
    done <<<"$options"

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$all" -- "$cur"))
    elif [[ $cmd == batch ]]; then
        _filedir txt
    elif [[ $cmd == thumbnail ]]; then
        _filedir '@(zed|png)'
    else
        _filedir zed
    fi
}
complete -F _ramidoku_cli ramidoku-cli
