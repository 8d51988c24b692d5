#!/usr/bin/env bash
# Checks what a user installs: a staging install validated by the desktop's own tools, the file
# type as a desktop database built from our package sees it, the manual pages, then the Debian
# package (contents, computed dependencies) installed into a throw-away root and run from there.
# Usage: tools/installation.sh [build-folder]   (a configured and built release folder)
set -euo pipefail
cd "$(dirname "$0")/.."
construction=$(realpath "${1:-build}")
id=fr.virol.virol
type=application/x-virol-modele

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
echec() { echo "FAIL: $*" >&2; exit 1; }
etape() { echo "-- $*"; }

etape "staging install"
scene=$travail/scene
DESTDIR=$scene cmake --install "$construction" --prefix /usr >/dev/null
usr=$scene/usr
for f in bin/virol bin/virol-check share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/mime/packages/virol.xml share/icons/hicolor/scalable/apps/$id.svg; do
  [ -s "$usr/$f" ] || echec "the staging install lacks $f"
done
for t in 16 22 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${t}x$t/apps/$id.png
  file "$png" | grep -q "PNG image data, $t x $t," || echec "$png is no $t x $t PNG"
done

etape "guide and examples"
# Every page and picture the guide names is there, and each example is a model the checker reads.
guide=$usr/share/virol/guide
[ -s "$guide/index.html" ] || echec "the staging install lacks the guide"
for page in "$guide"/*.html; do
  while read -r cible; do
    [ -s "$guide/$cible" ] || echec "$(basename "$page") names $cible, which is not installed"
  done < <(grep -o '\(href\|src\)="[^"]*"' "$page" | sed 's/^[a-z]*="//; s/"$//; s/#.*//' | grep -v -e '^$' -e '^https\?:' | sort -u)
done
ls "$guide"/images/*.png >/dev/null 2>&1 || echec "the guide's pictures are not installed"
exemples=("$usr"/share/virol/exemples/*.mod)
[ -s "${exemples[0]}" ] || echec "the staging install lacks the examples"
for e in "${exemples[@]}"; do
  statut=0
  "$usr/bin/virol-check" "$e" >/dev/null || statut=$?
  [ "$statut" -le 1 ] || echec "the installed example $(basename "$e") cannot be read"
done

etape "desktop entry and store entry"
bureau=$usr/share/applications/$id.desktop
# Its hints too: each one is a menu or a desktop that shows the entry wrongly.
avis=$(desktop-file-validate "$bureau" 2>&1) || echec "the desktop entry is invalid: $avis"
[ -z "$avis" ] || echec "the desktop entry is not clean: $avis"
grep -qx "Exec=virol %f" "$bureau" || echec "the desktop entry does not start virol on a file"
grep -qx "MimeType=$type;" "$bureau" || echec "the desktop entry does not claim $type"
grep -qx "Icon=$id" "$bureau" || echec "the desktop entry names another icon"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml"
grep -q "<url type=\"help\">" "$usr/share/metainfo/$id.metainfo.xml" || echec "the store entry does not link the guide"

etape "file type"
# A database of the shared types plus ours, as a desktop would build it.
mime=$travail/donnees/mime
mkdir -p "$mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$usr/share/mime/packages/virol.xml" "$mime/packages/"
XDG_DATA_DIRS=$travail/donnees update-mime-database "$mime"
grep -qx "50:$type:\*\.mod" "$mime/globs2" || echec "no *.mod glob of default weight for $type"
type_de() { XDG_DATA_HOME=$travail/rien XDG_DATA_DIRS=$travail/donnees gio info -a standard::content-type "$1" |
  sed -n 's/^ *standard::content-type: //p'; }
attendu() {
  local vu
  vu=$(type_de "$1")
  [ "$vu" = "$2" ] || echec "$(basename "$1") is seen as '$vu', not $2"
}
printf '[Modele]\r\nPatron 0 numero=9\r\nPatron 0 libelles=AABB\r\nPatron 0 valeur=A-<<A+<<B-<<B+\r\n' >"$travail/m.mod"
printf '[Vue]\nlargeur=3\n\n[Modele]\nPatron 0 numero=9\n' >"$travail/autres_sections.mod"
cp "$travail/m.mod" "$travail/modele_sans_extension"
# A tracker module: its signature at offset 1080.
{ head -c 1080 /dev/zero; printf 'M.K.'; head -c 2048 /dev/zero; } >"$travail/musique.mod"
# A .mod that no content rule recognises must not fall to us either.
head -c 4096 /dev/zero | tr '\0' '\001' >"$travail/inconnu.mod"
attendu "$travail/m.mod" "$type"
attendu "$travail/autres_sections.mod" "$type"
attendu "$travail/modele_sans_extension" "$type"
attendu "$travail/musique.mod" audio/x-mod
[ "$(type_de "$travail/inconnu.mod")" != "$type" ] || echec "an unknown binary .mod is taken for a model"

etape "manual pages"
manuels=()
for source in doc/*.1; do
  manuels+=("share/man/man1/$(basename "$source").gz")
done
[ ${#manuels[@]} -gt 0 ] || echec "no manual page in doc/"
for m in "${manuels[@]}"; do
  page=$usr/$m
  texte=$(MANWIDTH=80 man --warnings -l "$page" 2>"$travail/man.err")
  [ ! -s "$travail/man.err" ] || { cat "$travail/man.err"; echec "$(basename "$page") renders with warnings"; }
  grep -q '^NOM' <<<"$texte" || echec "$(basename "$page") has no section NOM"
done

etape "Debian package"
rm -f "$construction"/virol_*.deb
(cd "$construction" && cpack -G DEB) >"$travail/cpack.log" 2>&1 || { cat "$travail/cpack.log"; echec "cpack failed"; }
paquets=("$construction"/virol_*.deb)
[ ${#paquets[@]} -eq 1 ] && [ -f "${paquets[0]}" ] || echec "cpack made no single .deb"
deb=${paquets[0]}
controle=$(dpkg-deb -I "$deb")
for dependance in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6svg6 libqt6printsupport6; do
  grep -q "^ Depends:.*\b$dependance (>=" <<<"$controle" || echec "the package does not depend on $dependance"
done
contenu=$(dpkg-deb -c "$deb")
for f in ./usr/bin/virol ./usr/bin/virol-check ./usr/share/applications/$id.desktop \
  ./usr/share/mime/packages/virol.xml ./usr/share/metainfo/$id.metainfo.xml \
  ./usr/share/icons/hicolor/256x256/apps/$id.png ./usr/share/virol/guide/index.html \
  ./usr/share/virol/guide/images/regnes-graphe.png ./usr/share/virol/exemples/regnes.mod "${manuels[@]/#/./usr/}"; do
  grep -q " $f\$" <<<"$contenu" || echec "the package lacks $f"
done

etape "install into a throw-away root"
# The machine's package database, so that dpkg checks the dependencies against Debian's own
# packages; empty file lists keep it from warning about each of them.
racine=$travail/racine
mkdir -p "$racine/var/lib/dpkg/info" "$racine/var/lib/dpkg/updates"
cp /var/lib/dpkg/status "$racine/var/lib/dpkg/status"
dpkg-query -W -f='${binary:Package}\n' | while read -r p; do : >"$racine/var/lib/dpkg/info/$p.list"; done
racine_root=()
[ "$(id -u)" -eq 0 ] || racine_root=(--force-not-root)
dpkg --root="$racine" "${racine_root[@]}" --log=/dev/null -i "$deb" >"$travail/dpkg.log" 2>&1 ||
  { cat "$travail/dpkg.log"; echec "dpkg refused the package"; }
dpkg --root="$racine" -s virol | grep -qx "Status: install ok installed" || echec "virol is not installed"
sortie=$("$racine/usr/bin/virol-check" "$travail/m.mod") || echec "the installed virol-check failed"
[ "$(ls "$racine"/usr/share/virol/exemples/*.mod | wc -l)" -eq "${#exemples[@]}" ] ||
  echec "the package does not hold every example"
[ -n "$sortie" ] || echec "the installed virol-check printed nothing"
# The installed program starts on a model, as the desktop starts it, and keeps running until
# it is stopped.
QT_QPA_PLATFORM=offscreen "$racine/usr/bin/virol" "$travail/m.mod" >"$travail/virol.log" 2>&1 &
programme=$!
sleep 3
kill -0 "$programme" 2>/dev/null || { cat "$travail/virol.log"; echec "the installed virol ended by itself"; }
kill "$programme"
wait "$programme" 2>/dev/null || true

echo "installation checks passed"
