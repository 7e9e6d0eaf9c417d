#!/usr/bin/env bash
# Checks that the layers' includes point downwards only (app -> dialogs -> render -> settings ->
# platform), and that no program code above platform/ includes a Qt or POSIX header: only the
# stand-in (platform/) and the batch printer (tools/, a program of its own) may. Prints each
# offending line and exits 1 if there is one.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# Each layer with the layers it may include, itself among them.
declare -A allowed=(
    [platform]="platform"
    [settings]="settings platform"
    [render]="render settings platform"
    [dialogs]="dialogs render settings platform"
    [app]="app dialogs render settings platform"
    [tools]="tools render settings platform"
)
system='Q[A-Za-z]*|Qt[A-Za-z]*/.*|unistd\.h|fcntl\.h|pwd\.h|grp\.h|dirent\.h|poll\.h|termios\.h|dlfcn\.h|pthread\.h|sys/.*|cups/.*|fontconfig/.*'

status=0
for layer in "${!allowed[@]}"; do
    [ -d "$layer" ] || continue
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        text=${rest#*:}
        if [[ $text =~ \#include\ *\"([a-z]+)/ ]]; then
            target=${BASH_REMATCH[1]}
            case " ${allowed[$layer]} " in
            *" $target "*) ;;
            *)
                [ -n "${allowed[$target]:-}" ] || continue # not a layer (a generated header)
                echo "$file:$line: $layer/ includes $target/, a layer above it: $text"
                status=1
                ;;
            esac
        elif [[ $layer != platform && $layer != tools && $text =~ \#include\ *\<($system)\> ]]; then
            echo "$file:$line: only platform/ and tools/ may include a Qt or POSIX header: $text"
            status=1
        fi
    done < <(grep -rnE '^\s*#\s*include' "$layer" --include='*.h' --include='*.cpp')
done
[ $status = 0 ] && echo "check-layers: every include points downwards"
exit $status
