# Helpers for end-to-end checks in a Wayland session: a headless sway with XWayland, its own
# session bus, run as an unprivileged user (sway refuses root), and a native Wayland client that
# holds the keyboard focus the way a user's editor would. Source it, then:
#   sway_demarrer                  the compositor, its bus and XWayland, in a new SWAY_DIR (the
#                                  user's HOME is $SWAY_DIR/home); one session at a time
#   sway_client_natif              a native client, focused (SWAY_CLIENT_PID)
#   sway_executable "$VELTORA"     a copy of the program the user can run: $SWAY_PROG/veltora
#   sway_lancer VAR cmd args…      runs a command in the session (env: SWAY_ENV+=(K=V)); its pid in VAR
#   sway_arbre / sway_fenetres     `swaymsg -t get_tree` as JSON / one window a line (jq)
#   sway_x cmd args…               an X11 tool on the session's XWayland (override-redirect windows)
#   sway_capture file.png          a screenshot (grim)
#   sway_arreter                   stops the session and removes SWAY_DIR (also on exit)
# The user: $SWAY_UTILISATEUR (created when run as root), or the current one when not root.
set -u

sway_echec() { echo "ECHEC: $*" >&2; exit 1; }
for c in sway swaymsg Xwayland grim jq dbus-run-session weston-flower; do
  command -v "$c" >/dev/null || sway_echec "$c missing (scripts/installer.sh --tests)"
done

SWAY_UTILISATEUR=${SWAY_UTILISATEUR:-veltora-e2e}
SWAY_DIR=""
SWAY_PROG=""
SWAY_PID=""
SWAY_PIDS=""
SWAY_ENV=()
SWAY_LARGEUR=1440
SWAY_HAUTEUR=900

if [ "$(id -u)" -eq 0 ]; then
  id -u "$SWAY_UTILISATEUR" >/dev/null 2>&1 ||
    useradd --system --no-create-home --shell /usr/sbin/nologin "$SWAY_UTILISATEUR" ||
    sway_echec "cannot create the user $SWAY_UTILISATEUR"
  SOUS=(runuser -u "$SWAY_UTILISATEUR" --)
else
  SWAY_UTILISATEUR=$(id -un)
  SOUS=()
fi

# As the user, in its own world: nothing of the caller's environment leaks in (its DISPLAY, its bus).
sway_env() {
  ${SOUS[@]+"${SOUS[@]}"} env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$SWAY_DIR/home" USER="$SWAY_UTILISATEUR" \
    LANG=C.UTF-8 XDG_RUNTIME_DIR="$SWAY_DIR/run" "$@"
}

sway_arreter() {
  # shellcheck disable=SC2086
  [ -n "$SWAY_PIDS" ] && kill $SWAY_PIDS 2>/dev/null
  # sway itself, under runuser and its bus: XWayland and the bus end with it
  [ -n "${SWAY_VRAI_PID:-}" ] && kill "$SWAY_VRAI_PID" 2>/dev/null
  if [ -n "$SWAY_PID" ]; then
    kill "$SWAY_PID" 2>/dev/null
    for _ in $(seq 30); do kill -0 "$SWAY_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$SWAY_PID" 2>/dev/null
    wait "$SWAY_PID" 2>/dev/null
  fi
  SWAY_PID=""
  SWAY_PIDS=""
  SWAY_VRAI_PID=""
  [ -n "$SWAY_DIR" ] && rm -rf "$SWAY_DIR"
  SWAY_DIR=""
}
trap 'sway_arreter; [ -n "$SWAY_PROG" ] && rm -rf "$SWAY_PROG"' EXIT

swaymsg_() { sway_env SWAYSOCK="$SWAYSOCK" swaymsg "$@"; }

sway_demarrer() {
  SWAY_DIR=$(mktemp -d /tmp/veltora-sway-XXXXXX)
  chmod 755 "$SWAY_DIR"
  mkdir -p "$SWAY_DIR/home" "$SWAY_DIR/run" "$SWAY_DIR/journal"
  chmod 700 "$SWAY_DIR/run"
  chown -R "$SWAY_UTILISATEUR:" "$SWAY_DIR/home" "$SWAY_DIR/run" "$SWAY_DIR/journal"
  cat >"$SWAY_DIR/config" <<CONF
output HEADLESS-1 resolution ${SWAY_LARGEUR}x${SWAY_HAUTEUR} position 0 0
xwayland force
default_border normal
focus_follows_mouse no
exec sh -c 'printf "%s\n%s\n" "\$DISPLAY" "\$DBUS_SESSION_BUS_ADDRESS" > "$SWAY_DIR/journal/session"'
CONF
  chmod 644 "$SWAY_DIR/config"
  sway_env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    dbus-run-session -- sway -c "$SWAY_DIR/config" \
    >"$SWAY_DIR/sway.log" 2>&1 &
  SWAY_PID=$!
  for _ in $(seq 150); do
    [ -s "$SWAY_DIR/journal/session" ] && break
    kill -0 "$SWAY_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$SWAY_DIR/journal/session" ] || { tail -20 "$SWAY_DIR/sway.log" >&2; sway_echec "sway did not start"; }
  local f
  SWAYSOCK="" SWAY_WAYLAND=""
  for f in "$SWAY_DIR"/run/sway-ipc.*.sock; do [ -S "$f" ] && SWAYSOCK=$f; done
  for f in "$SWAY_DIR"/run/wayland-[0-9]; do [ -S "$f" ] && SWAY_WAYLAND=${f##*/}; done
  SWAY_DISPLAY=$(sed -n 1p "$SWAY_DIR/journal/session")
  SWAY_BUS=$(sed -n 2p "$SWAY_DIR/journal/session")
  # its socket bears its pid
  SWAY_VRAI_PID=${SWAYSOCK%.sock}
  SWAY_VRAI_PID=${SWAY_VRAI_PID##*.}
  if [ -z "$SWAYSOCK" ] || [ -z "$SWAY_DISPLAY" ] || [ -z "$SWAY_WAYLAND" ]; then
    sway_echec "sway session incomplete (socket '$SWAYSOCK', DISPLAY '$SWAY_DISPLAY')"
  fi
  # XWayland answers once its socket is there
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X${SWAY_DISPLAY#:}" ] && break
    sleep 0.1
  done
}

# Runs a command in the session, as the user, in the background; $1 names the variable that gets
# its pid. SWAY_ENV adds variables (K=V); WAYLAND_DISPLAY and DISPLAY are both set, as a desktop does.
sway_lancer() {
  local var=$1
  shift
  sway_env WAYLAND_DISPLAY="$SWAY_WAYLAND" DISPLAY="$SWAY_DISPLAY" \
    DBUS_SESSION_BUS_ADDRESS="$SWAY_BUS" ${SWAY_ENV[@]+"${SWAY_ENV[@]}"} \
    "$@" >>"$SWAY_DIR/clients.log" 2>&1 &
  local pid=$!
  # the shell and runuser keep their own processes: the windows bear the command's pid, below
  local enfant
  for _ in $(seq 100); do
    enfant=$(pgrep -P "$pid" | head -1)
    if [ -n "$enfant" ]; then pid=$enfant; continue; fi
    case "$(ps -o comm= -p "$pid")" in bash | runuser | env | "") sleep 0.05 ;; *) break ;; esac
  done
  SWAY_PIDS="$SWAY_PIDS $pid"
  printf -v "$var" '%s' "$pid"
}

sway_arbre() { swaymsg_ -t get_tree -r; }
# Every window: pid, name, app_id, floating or tiled, focused, the rectangle, XWayland or not.
# shellcheck disable=SC2016
SWAY_JQ_FENETRES='
  def tout: ., (.nodes[]?, .floating_nodes[]? | tout);
  tout | select(.type == "con" or .type == "floating_con") | select(.pid != null)
  | {pid, name, app_id, shell, focused, flottant: (.type == "floating_con"),
     x: .rect.x, y: .rect.y, w: .rect.width, h: .rect.height}'
sway_fenetres() { sway_arbre | jq -c "$SWAY_JQ_FENETRES"; }
# The windows sway does not manage (override-redirect X11 windows) are not in the tree.
sway_focalisee() { sway_arbre | jq -c "$SWAY_JQ_FENETRES | select(.focused)"; }

# A native Wayland client that takes the focus as any newly opened window does.
sway_client_natif() {
  sway_lancer SWAY_CLIENT_PID weston-flower
  for _ in $(seq 100); do
    [ -n "$(sway_focalisee | jq --argjson p "$SWAY_CLIENT_PID" 'select(.pid == $p)')" ] && return 0
    sleep 0.1
  done
  sway_echec "the native client never took the focus"
}

# The program where the user can run it: the build tree may sit under root's home (CI). The
# executable and the folders it reads beside it.
sway_executable() {
  local src
  src=$(dirname "$1")
  SWAY_PROG=$(mktemp -d /tmp/veltora-prog-XXXXXX)
  cp "$1" "$SWAY_PROG/veltora"
  for d in contenus icone polices; do
    [ -d "$src/$d" ] && cp -rL "$src/$d" "$SWAY_PROG/"
  done
  chmod -R a+rX "$SWAY_PROG"
}

# An X11 tool on the session's XWayland (xdotool, xwininfo), in the foreground: windows that
# bypass the window manager are not in sway's tree.
sway_x() { sway_env DISPLAY="$SWAY_DISPLAY" "$@"; }

sway_capture() {
  sway_env WAYLAND_DISPLAY="$SWAY_WAYLAND" grim "$SWAY_DIR/journal/capture.png" &&
    cp "$SWAY_DIR/journal/capture.png" "$1"
}
