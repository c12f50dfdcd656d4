# Run after linking the browser build (cmake -P, with SRC = web/, OUT = the build folder): writes
# the files' sizes into the page, copies the manifest and icons beside waxline.html and writes
# sw.js with a version made from the build's own files, so every new build gets a cache of its own.
# The page's loading bar counts the files as decoded, whatever compression the host serves (not the
# assets fetched after the first frame).
set(sizes "")
foreach(name waxline.js waxline.wasm waxline.data)
  file(SIZE ${OUT}/${name} size)
  string(APPEND sizes "'${name}': ${size}, ")
endforeach()
string(REGEX REPLACE ", $" "" sizes "${sizes}")
file(READ ${OUT}/waxline.html page)
string(REPLACE "@WX_FILE_SIZES@" "{${sizes}}" page "${page}")
file(WRITE ${OUT}/waxline.html "${page}")
set(hashes "")
foreach(name waxline.html waxline.js waxline.wasm waxline.data ui_atlas_cjk.png)
  file(SHA256 ${OUT}/${name} h)
  string(APPEND hashes ${h})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(COPY ${SRC}/manifest.webmanifest ${SRC}/icons DESTINATION ${OUT})
file(READ ${SRC}/sw.js worker)
string(REPLACE "@WX_BUILD_VERSION@" ${version} worker "${worker}")
file(WRITE ${OUT}/sw.js "${worker}")
