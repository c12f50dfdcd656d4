# wx_web_executable(target): links `target` as the browser build. WebGL 2 only, a heap that grows,
# the assets folder preloaded at /assets (its PNGs stored unpacked, web/pack_assets.mjs), IndexedDB-backed storage for the data folder and our own
# page (web/shell.html). Writes waxline.html, .js, .wasm and .data at the top of the build folder,
# beside them the assets the page fetches after its first frame (the font atlas's CJK rows),
# and beside them the web app manifest, its icons and the service worker (cmake/WebPageFiles.cmake),
# then the folder to publish, site/ (web/make_site.mjs).
#
# Header-only libraries reach em++ through the symlink folder of cmake/Dependencies.cmake: em++ does
# not search /usr/include, and giving it /usr/include breaks its own libc headers.
function(wx_web_executable target)
  set(shell ${PROJECT_SOURCE_DIR}/web/shell.html)
  set(assets ${PROJECT_SOURCE_DIR}/assets)
  set(packed_assets ${CMAKE_BINARY_DIR}/packed-assets)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${assets}/*)
  file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.js ${PROJECT_SOURCE_DIR}/web/*.mjs ${PROJECT_SOURCE_DIR}/web/*.webmanifest
       ${PROJECT_SOURCE_DIR}/web/icons/*)

  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME waxline
    SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LINK_DEPENDS "${shell};${asset_files};${page_files}")
  target_link_options(${target} PRIVATE
    -sUSE_GLFW=3
    -sMAX_WEBGL_VERSION=2
    -sMIN_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sFORCE_FILESYSTEM=1
    -sENVIRONMENT=web
    # Debian's Emscripten calls a page minifier that is not packaged; the page is small anyway.
    -sMINIFY_HTML=0
    # FS is reached from the page's tests (and the browser console) to inspect saved files; ccall
    # backs window.waxline (web/shell.html).
    -sEXPORTED_RUNTIME_METHODS=FS,ccall
    -lidbfs.js
    # The browser's own OpenAL over Web Audio: nothing to download.
    -lopenal
    "SHELL:--preload-file ${packed_assets}@/assets"
    "SHELL:--shell-file ${shell}")
  find_program(WX_NODE node REQUIRED)
  add_custom_command(TARGET ${target} PRE_LINK
    COMMAND ${WX_NODE} ${PROJECT_SOURCE_DIR}/web/pack_assets.mjs ${assets} ${packed_assets} ${CMAKE_BINARY_DIR}
            fonts/ui_atlas_cjk.png
    VERBATIM)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/web -DOUT=${CMAKE_BINARY_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/WebPageFiles.cmake
    COMMAND ${WX_NODE} ${PROJECT_SOURCE_DIR}/web/make_site.mjs ${CMAKE_BINARY_DIR}
    VERBATIM)
endfunction()
