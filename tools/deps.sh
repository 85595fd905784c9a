# Installs the Debian packages the build and the tests need, only those missing.
velcorin_ensure_deps() {
  local pkgs="g++ cmake ninja-build libncurses-dev libgmp-dev libgtest-dev googletest libbenchmark-dev tmux ncurses-term"
  local missing=""
  for p in $pkgs; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
  done
  if [ -n "$missing" ]; then
    echo "Installing:$missing" >&2
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
  fi
}
