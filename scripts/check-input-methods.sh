#!/usr/bin/env bash
# Japanese typed through each input method framework present here (fcitx5 and ibus, each with
# Mozc), committed into the item input dialog's text field and stored in the profile.
#
# For each framework the program runs on a virtual X screen of its own, with a D-Bus session bus,
# a home and a profile of its own; the framework's daemon is started there and set to Mozc in
# Hiragana mode, the item input dialog is opened, "nihon" is typed, Space converts it, Enter
# commits it, a picture of the dialog is taken and OK is clicked. The profile must then hold
# タイトル1=日本 in code page 932 (93 fa 96 7b) with CRLF.
#
# Prints one line per framework: passed, not available (what is missing) or failed (why), and
# exits non-zero when one failed. Pictures go to $OUT (default: a temporary folder, printed).
# Needs the build in build/ (or $BUILD_DIR), xvfb-run, dbus-run-session, xdotool, ImageMagick's
# import; per framework fcitx5, fcitx5-mozc and fcitx5-frontend-qt6, or ibus and ibus-mozc.
# Run by hand; it is not part of scripts/test.sh (the packages: deps/input-methods.txt, installed
# with scripts/install-deps.sh deps/input-methods.txt). XVFB_DISPLAY picks the display number.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake --build "$build" --target zadavivi >/dev/null || {
    echo "check-input-methods: the build in $build failed" >&2
    exit 2
}
out=${OUT:-$(mktemp -d /tmp/check-input-methods.XXXXXX)}
mkdir -p "$out"
qtplugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null ||
    echo /usr/lib/x86_64-linux-gnu/qt6/plugins)/platforminputcontexts

for tool in xvfb-run dbus-run-session dbus-send xdotool import iconv od; do
    command -v "$tool" >/dev/null || {
        echo "check-input-methods: $tool is missing" >&2
        exit 2
    }
done

# What a framework needs here; prints what is missing, nothing when all is there.
missing() {
    local what=()
    case $1 in
    fcitx5)
        command -v fcitx5 >/dev/null || what+=(fcitx5)
        command -v fcitx5-remote >/dev/null || what+=("fcitx5-remote (fcitx5)")
        [[ -e /usr/share/fcitx5/addon/mozc.conf ]] || what+=(fcitx5-mozc)
        [[ -e $qtplugins/libfcitx5platforminputcontextplugin.so ]] || what+=(fcitx5-frontend-qt6)
        ;;
    ibus)
        command -v ibus-daemon >/dev/null || what+=(ibus)
        [[ -e /usr/share/ibus/component/mozc.xml ]] || what+=(ibus-mozc)
        [[ -e $qtplugins/libibusplatforminputcontextplugin.so ]] || what+=("Qt's ibus plugin")
        ;;
    *) what+=("a way to drive $1: only fcitx5 and ibus are known") ;;
    esac
    echo "${what[*]}"
}

# The session run inside the virtual screen and its bus: the framework's daemon, the program,
# the keys. Leaves the reason of a failure in $WORK/reason.
drive=$(cat <<'DRIVE'
#!/usr/bin/env bash
set -uo pipefail
pids=()
# Ends what this session started, each by its id, and waits for them a while at most.
stop() {
    set +x
    local pid
    kill "${pids[@]}" 2>/dev/null
    for pid in "${pids[@]}"; do
        for _ in $(seq 25); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
        kill -0 "$pid" 2>/dev/null && echo "still running after TERM: $(ps -o args= -p "$pid")" >&2
        kill -KILL "$pid" 2>/dev/null
    done
    # The Mozc server the framework started lives on by itself: it is the one holding this
    # session's lock file.
    local fd lock="$XDG_CONFIG_HOME/mozc/.server.lock"
    for fd in /proc/[0-9]*/fd/*; do
        [[ $(readlink "$fd" 2>/dev/null) == "$lock" ]] || continue
        pid=${fd#/proc/}
        kill "${pid%%/*}" 2>/dev/null
    done
}
trap stop EXIT
fail() { echo "$*" > "$WORK/reason"; exit 1; }
exec 2> "$WORK/drive.log"
set -x
if command -v openbox >/dev/null; then
    openbox > "$WORK/openbox.log" 2>&1 & pids+=($!)
    sleep 1
fi
case $FRAMEWORK in
fcitx5)
    fcitx5 --disable=wayland,notificationitem,clipboard > "$WORK/fcitx5.log" 2>&1 & pids+=($!)
    # Asked without starting it: fcitx5-remote would have the bus start a second fcitx5.
    owned() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q true
    }
    for _ in $(seq 50); do owned && break; sleep 0.2; done
    owned || fail "fcitx5 did not come up on the session bus"
    ;;
ibus)
    ibus-daemon --panel=disable --xim > "$WORK/ibus.log" 2>&1 & pids+=($!)
    # Up when it answers; its engine list must hold Mozc's.
    for _ in $(seq 50); do ibus list-engine >/dev/null 2>&1 && break; sleep 0.2; done
    ibus list-engine >/dev/null 2>&1 || fail "ibus-daemon did not answer"
    ibus list-engine | grep -q 'mozc-jp' || fail "ibus does not list the mozc-jp engine"
    ;;
esac
"$ZADAVIVI" > "$WORK/zadavivi.log" 2>&1 & pids+=($!)
main=$(timeout 20 xdotool search --sync --name 'VYL Raziza' | head -1)
[[ -n $main ]] || fail "the main window did not open"
sleep 1
# The toolbar's item input button: the eleventh place of the bar (after the separators).
xdotool mousemove --window "$main" 212 34 click 1
dialog=$(timeout 20 xdotool search --sync --name '項目入力' | head -1)
[[ -n $dialog ]] || fail "the item input dialog did not open"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The text field (104) lies at 75, 95 in dialog units, 140 x 13; the dialog is 219 x 270.
xdotool mousemove --window "$dialog" $(((75 + 70) * WIDTH / 219)) \
    $(((95 * 2 + 13) * HEIGHT / (270 * 2))) click 1
sleep 0.5
xdotool key ctrl+a BackSpace
# Mozc on the focused field, in Hiragana: fcitx5 switches the field's context to the profile's
# second method; ibus sets its engine, which starts active (the config written beside).
case $FRAMEWORK in
fcitx5) fcitx5-remote -s mozc ;;
ibus) ibus engine mozc-jp ;;
esac
sleep 1
case $FRAMEWORK in
fcitx5) [[ $(fcitx5-remote -n) == mozc ]] || fail "fcitx5 did not switch to mozc ($(fcitx5-remote -n))" ;;
ibus) [[ $(ibus engine) == mozc-jp ]] || fail "ibus did not switch to mozc-jp ($(ibus engine))" ;;
esac
for key in n i h o n; do
    xdotool key "$key"
    sleep 0.15
done
sleep 0.5
timeout 10 import -window root "$WORK/$FRAMEWORK-preedit.png"
xdotool key space
sleep 1
timeout 10 import -window root "$WORK/$FRAMEWORK-converted.png"
xdotool key Return
sleep 1
timeout 10 import -window root "$WORK/$FRAMEWORK-committed.png"
# Enter that reached the dialog instead of the input method would have closed it.
xdotool search --name '項目入力' >/dev/null 2>&1 ||
    fail "Enter closed the dialog: the input method did not take the keys"
timeout 10 import -window "$dialog" "$WORK/$FRAMEWORK-dialog.png"
# OK (IDOK at 165, 5, 50 x 14) writes the item into the profile and closes the dialog.
xdotool mousemove --window "$dialog" $(((165 + 25) * WIDTH / 219)) \
    $(((5 * 2 + 14) * HEIGHT / (270 * 2))) click 1
for _ in $(seq 25); do
    xdotool search --name '項目入力' >/dev/null 2>&1 || break
    sleep 0.2
done
xdotool search --name '項目入力' >/dev/null 2>&1 && fail "the item input dialog stayed open after OK"
sleep 0.5
exit 0
DRIVE
)

# One framework's run: prints its result line, returns 0 when passed or not available.
check() {
    local framework=$1 lack work im
    lack=$(missing "$framework")
    if [[ -n $lack ]]; then
        echo "$framework: not available (missing: $lack)"
        return 0
    fi
    work=$(mktemp -d)
    mkdir -p "$work/home" "$work/config/mozc" "$work/config/fcitx5"
    printf '%s\n' "$drive" > "$work/drive.sh"
    chmod +x "$work/drive.sh"
    printf '%s\r\n' '[Option]' 'CurTitle=FD' '[FD]' 'Column=2' 'Line=3' 'Width=250' \
        'Height=240' 'タイトル1=FD Backup' 'タイトル1xpos=20' 'タイトル1ypos=30' |
        iconv -f UTF-8 -t CP932 > "$work/config/ZADAVIVI.INI"
    case $framework in
    fcitx5)
        im=fcitx
        # The first method of a group is the one of an inactive field, the second Mozc.
        printf '%s\n' '[Groups/0]' 'Name=Default' 'Default Layout=us' 'DefaultIM=mozc' '' \
            '[Groups/0/Items/0]' 'Name=keyboard-us' 'Layout=' '' \
            '[Groups/0/Items/1]' 'Name=mozc' 'Layout=' '' \
            '[GroupOrder]' '0=Default' > "$work/config/fcitx5/profile"
        ;;
    ibus)
        im=ibus
        # Mozc under ibus starts in direct input unless told to start active (Hiragana).
        printf '%s\n' 'engines {' '  name : "mozc-jp"' '  longname : "Mozc"' \
            '  layout : "default"' '  layout_variant : ""' '  layout_option : ""' \
            '  rank : 80' '}' 'active_on_launch: True' > "$work/config/mozc/ibus_config.textproto"
        ;;
    esac
    local xvfb=(-a) runas=()
    [[ -n ${XVFB_DISPLAY:-} ]] && xvfb=(-n "$XVFB_DISPLAY")
    # Mozc's server refuses to run as root (it exits at once), so root runs the session as an
    # unprivileged user.
    if [[ $EUID -eq 0 ]]; then
        chown -R nobody:nogroup "$work"
        runas=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
        XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work" \
        QT_QPA_PLATFORM=xcb QT_IM_MODULE=$im XMODIFIERS=@im=$im GTK_IM_MODULE=$im \
        LANG=C.UTF-8 GSETTINGS_BACKEND=memory \
        FRAMEWORK=$framework ZADAVIVI="$build/zadavivi" WORK="$work" \
        timeout 120 "${runas[@]}" xvfb-run "${xvfb[@]}" -s "-screen 0 1280x1024x24" \
        dbus-run-session -- "$work/drive.sh" > "$work/session.log" 2>&1
    local rc=$? line bytes
    cp "$work"/*.png "$out/" 2>/dev/null
    # The item's line as stored: its bytes after the key, in code page 932, up to the CR.
    line=$(LC_ALL=C grep -a "^$(printf 'タイトル1=' | iconv -f UTF-8 -t CP932)" "$work/config/ZADAVIVI.INI")
    bytes=$(printf '%s' "${line#*=}" | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
    cp "$work/config/ZADAVIVI.INI" "$out/$framework-ZADAVIVI.INI"
    if [[ $rc -ne 0 ]]; then
        echo "$framework: failed ($(cat "$work/reason" 2>/dev/null || echo "the session ended with $rc");" \
            "タイトル1 stored as bytes: ${bytes:-none}; logs and pictures in $out)"
        cp "$work"/*.log "$out/" 2>/dev/null
        rm -rf "$work"
        return 1
    fi
    rm -rf "$work"
    if [[ $bytes == "93 fa 96 7b 0d" ]]; then
        echo "$framework: passed (タイトル1=日本 stored as 93 fa 96 7b, CRLF; pictures in $out)"
        return 0
    fi
    echo "$framework: failed (タイトル1 stored as bytes: ${bytes:-none}; pictures in $out)"
    return 1
}

status=0
for framework in ${FRAMEWORKS:-fcitx5 ibus}; do
    check "$framework" || status=1
done
exit $status
