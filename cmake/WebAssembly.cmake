# Builds with Emscripten: the core and Form1's rules for the web page, and their tests, which
# node runs.

# Long entries and pastes need more than the 16 MiB a module starts with.
add_link_options(-sALLOW_MEMORY_GROWTH=1)

# The tests run under node. Emscripten 3.1.6's loader takes node's own fetch (node 18 and later)
# for a browser's and fails to fetch the module by its file name, so node runs them without it;
# emcmake's --experimental-wasm-threads is unknown to node 20.
find_program(QUELMIRA_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUELMIRA_NODE} --no-experimental-fetch)

# The built page's folder: window/web assembles it.
set(QUELMIRA_PAGE_DIR ${PROJECT_BINARY_DIR}/page)
