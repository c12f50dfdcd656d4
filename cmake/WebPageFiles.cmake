# Run after linking the browser build (cmake -P, with SRC = web/, OUT = the build folder): copies
# the manifest and icons beside waxline.html and writes sw.js with a version made from the build's
# own files, so every new build gets a cache of its own.
set(hashes "")
foreach(name waxline.html waxline.js waxline.wasm waxline.data)
  file(SHA256 ${OUT}/${name} h)
  string(APPEND hashes ${h})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(COPY ${SRC}/manifest.webmanifest ${SRC}/icons DESTINATION ${OUT})
file(READ ${SRC}/sw.js worker)
string(REPLACE "@WX_BUILD_VERSION@" ${version} worker "${worker}")
file(WRITE ${OUT}/sw.js "${worker}")
