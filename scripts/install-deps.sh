#!/usr/bin/env bash
# Installs the Debian packages Tickora needs to build, test and run, and the
# locales the tests build their number formats from. Idempotent and quiet when
# everything is already present. With --test it also installs what only the
# tests need: a window manager (openbox), which the tests of window placement
# and stacking start on their virtual screen, the desktop's own reader and
# validator of application-menu entries (gio, desktop-file-validate),
# clang, which checks each header alone (scripts/check-headers.py), and lld,
# which links the tested build's programs (scripts/test.sh). With
# --run (scripts/run.sh) it also installs openbox and xprop, with which the
# run starts a window manager on a screen that has none. With
# --fuzz it also installs clang and its libFuzzer runtime for scripts/fuzz.sh,
# with --graph Graphviz
# for scripts/dependency-graph.sh (the build and the tests need neither), and
# with --measure xdotool and ImageMagick, with which scripts/measure-live.sh
# closes the promotion and takes its screenshot.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build g++ ccache pkg-config
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libgtk-3-dev
  libcurlpp-dev libcurl4-openssl-dev rapidjson-dev libfmt-dev libboost-dev zlib1g-dev libdeflate-dev
  simstring-dev libxlsxwriter-dev libcpp-httplib-dev libssl-dev openssl
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth locales fonts-dejavu-extra
  python3 clang-format
)
for arg in "$@"; do
  case "$arg" in
    --test) PACKAGES+=(openbox desktop-file-utils libglib2.0-bin clang lld) ;;
    --run) PACKAGES+=(openbox x11-utils) ;;
    --fuzz) PACKAGES+=(clang libclang-rt-14-dev) ;;
    --graph) PACKAGES+=(graphviz) ;;
    --measure) PACKAGES+=(xdotool imagemagick) ;;
    *) echo "unknown argument: $arg" >&2; exit 2 ;;
  esac
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Number texts follow the user's locale; tests build en_US and id_ID formats.
need_locales=0
for loc in en_US.utf8 id_ID.utf8; do
  if ! locale -a 2>/dev/null | grep -qx "$loc"; then
    need_locales=1
  fi
done
if [ $need_locales -eq 1 ]; then
  for loc in "en_US.UTF-8 UTF-8" "id_ID.UTF-8 UTF-8"; do
    if ! grep -qx "$loc" /etc/locale.gen 2>/dev/null; then
      echo "$loc" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
  done
  $SUDO locale-gen >/dev/null
fi
