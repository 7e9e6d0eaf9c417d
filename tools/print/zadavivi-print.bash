# Bash completion for zadavivi-print: its options, and the values that come from a fixed set
# (paper sizes, the print system's printers, file names where a file goes). Plain bash: it
# needs nothing of the bash-completion package.

_zadavivi_print() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=""
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # Bash splits "--paper=B" into "--paper" "=" "B": the option is the word before "=".
    if [[ $cur == "=" ]]; then
        cur=""
    elif [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    COMPREPLY=()

    # After "--" there are no options, and the program takes no other arguments.
    local i
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == "--" ]] && return 0
    done

    case $prev in
    --data)
        compopt -o filenames 2>/dev/null
        local ext
        COMPREPLY=($(compgen -d -- "$cur"))
        for ext in csv tsv tab txt CSV TSV TAB TXT; do
            COMPREPLY+=($(compgen -f -X "!*.$ext" -- "$cur"))
        done
        return 0
        ;;
    --profile)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
        [[ -z $cur || $cur == "-" ]] && COMPREPLY+=("-")
        return 0
        ;;
    -o | --output)
        compopt -o filenames 2>/dev/null
        local ext
        COMPREPLY=($(compgen -d -- "$cur"))
        for ext in pdf svg png PDF SVG PNG; do
            COMPREPLY+=($(compgen -f -X "!*.$ext" -- "$cur"))
        done
        [[ -z $cur || $cur == "-" ]] && COMPREPLY+=("-")
        return 0
        ;;
    -p | --printer | --calibration)
        local printers
        printers=$(lpstat -e 2>/dev/null)
        COMPREPLY=($(compgen -W "default $printers" -- "$cur"))
        return 0
        ;;
    --paper)
        COMPREPLY=($(compgen -W "A4 B5 Letter" -- "$cur"))
        return 0
        ;;
    -t | --title | --pages | --dpi | --sheet | --first)
        return 0
        ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--profile --title --pages --view --guides --output --paper
                                 --dpi --printer --calibration --calibration-page --data --sheet
                                 --list-sheets --first --continue --strict
                                 --help --version
                                 -t -o -p -h -V" -- "$cur"))
    fi
    return 0
}
complete -F _zadavivi_print zadavivi-print
