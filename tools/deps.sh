# Installs the Debian packages that are missing, and only those:
#   velcorin_ensure_deps run    what building and starting a calculator needs
#   velcorin_ensure_deps test   that, and what the tests and benchmarks need
#                               (the end-to-end tests drive the programs in
#                               tmux and look at processes with ps; the
#                               sources' format is checked with clang-format)
velcorin_ensure_deps() {
  local pkgs="g++ cmake ninja-build libncurses-dev libgmp-dev"
  case "${1:-test}" in
    run) ;;
    test) pkgs="$pkgs libgtest-dev googletest libbenchmark-dev tmux ncurses-term procps clang-format git" ;;
    *) echo "velcorin_ensure_deps: run or test, not $1" >&2; return 2 ;;
  esac
  local missing=""
  for p in $pkgs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
  done
  if [ -n "$missing" ]; then
    echo "Installing:$missing" >&2
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    # Another apt run (a second checkout installing at the same time) holds
    # apt's locks for a while: wait for it instead of failing.
    local try
    for try in 1 2 3 4 5 6 7 8 9 10; do
      $sudo apt-get -o DPkg::Lock::Timeout=300 update -qq && break
      echo "apt-get update failed (try $try of 10); trying again in 10 s" >&2
      sleep 10
    done
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq $missing
  fi
}
