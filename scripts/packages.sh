# ensure_packages NAME...: installs the Debian packages that are not installed yet.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# first_available NAME...: the first of the named packages that the release has, for a
# component whose package name changes between releases (kded5, kded6).
first_available() {
  local p attempt sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  for attempt in listed updated; do
    for p in "$@"; do
      if apt-cache show --no-all-versions "$p" >/dev/null 2>&1; then
        echo "$p"
        return
      fi
    done
    # A fresh machine may have no package lists yet.
    [ "$attempt" = updated ] || $sudo apt-get update -qq
  done
  echo "first_available: the release has none of: $*" >&2
  return 1
}

# ensure_packages_the_release_has NAME...: installs those of the named packages that the release
# has, for a component that only newer releases carry (labwc).
ensure_packages_the_release_has() {
  local p available=()
  for p in "$@"; do
    if first_available "$p" >/dev/null 2>&1; then
      available+=("$p")
    fi
  done
  ((${#available[@]} == 0)) || ensure_packages "${available[@]}"
}
