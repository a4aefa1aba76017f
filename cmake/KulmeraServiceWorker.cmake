# cmake -DPAGE_DIR=... -DFILES=a|b|... -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -P KulmeraServiceWorker.cmake
# Writes the page's service worker: the files it keeps (relative to the page, and the page's
# own address "./") and a version made of their digests, so that a new build replaces them.
string(REPLACE "|" ";" _files "${FILES}")
set(_list "\"./\"")
set(_digests "")
foreach(file IN LISTS _files)
    file(RELATIVE_PATH _relative "${PAGE_DIR}" "${file}")
    file(SHA256 "${file}" _digest)
    string(APPEND _digests "${_relative} ${_digest}\n")
    string(APPEND _list ", \"${_relative}\"")
endforeach()
string(SHA256 _version "${_digests}")
string(SUBSTRING "${_version}" 0 16 KULMERA_PAGE_VERSION)
set(KULMERA_PAGE_FILES "${_list}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
