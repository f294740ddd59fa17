# How the web page is built, shared by scripts/web.sh, the web stage, the release and the web
# benchmark. Source it after lib.sh.

# What building the page needs: Debian's Emscripten (with its clang and node).
WEB_PACKAGES=(cmake make emscripten)

# Builds the page with Emscripten in DIR, as the release does (MinSizeRel); the page's folder is
# DIR/page. Further cmake options may follow. usage: build_web_page DIR [cmake options...]
# Emscripten's linker runs a node script that needs Debian's node-acorn, in /usr/share/nodejs,
# where a node not built by Debian (such as NodeSource's) does not look by itself: the tree's
# links, and nothing else, run with NODE_PATH naming it (kept in the tree, so that a build by hand
# with cmake --build works too).
build_web_page() {
    local dir="$1"
    shift
    build_tree "$dir" -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel "-DCMAKE_CXX_LINKER_LAUNCHER=env;NODE_PATH=/usr/share/nodejs" "$@"
}

# Zips the page's folder PAGE as FILE, in a folder NAME inside it, the same bytes wherever it is
# made: the files in name order, each with the time SOURCE_DATE_EPOCH and the mode 644, no owner
# or extra times (zip -X), times in UTC. usage: zip_web_page PAGE FILE NAME
zip_web_page() {
    local page="$1" file="$2" name="$3" staging
    staging="$(mktemp -d)"
    cp -r "$page" "$staging/$name"
    find "$staging/$name" -type d -exec chmod 755 {} +
    find "$staging/$name" -type f -exec chmod 644 {} +
    find "$staging/$name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    rm -f "$file"
    (cd "$staging" && find "$name" -print | LC_ALL=C sort | TZ=UTC zip -X -D -9 -q "$file" -@)
    rm -rf "$staging"
}
