# Lays out the asset pack as the APK holds it, for the Android start-up to copy
# (jni/AndroidStartup.h):
#   cmake -DPACK=<asset folder> -DFONT_DIR=<folder> -DOUT=<folder> -P cmake/AndroidAssetPack.cmake
# OUT is made afresh: the pack, the two DejaVu fonts the engine's labels name (from FONT_DIR)
# under fonts/ (a phone has no /usr/share/fonts), and
# the index asset-pack.txt. Its first line is "asset pack <version>", the version a hash of
# every file's path, size and bytes, so that any change to the pack makes the phone copy it
# again; then one line "<size> <path>" per file, in path order.
if(NOT PACK OR NOT FONT_DIR OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DPACK=<asset folder> -DFONT_DIR=<folder> -DOUT=<folder> -P ${CMAKE_SCRIPT_MODE_FILE}")
endif()
file(REMOVE_RECURSE ${OUT})
file(COPY ${PACK}/ DESTINATION ${OUT})
file(COPY ${FONT_DIR}/DejaVuSans.ttf ${FONT_DIR}/DejaVuSans-Oblique.ttf DESTINATION ${OUT}/fonts)
file(GLOB_RECURSE files RELATIVE ${OUT} LIST_DIRECTORIES false ${OUT}/*)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "the asset pack ${PACK} is empty")
endif()
set(lines "")
set(fingerprint "")
foreach(path ${files})
  if(path MATCHES "\n")
    message(FATAL_ERROR "an asset's name holds a line break: ${path}")
  endif()
  file(SIZE ${OUT}/${path} size)
  file(SHA256 ${OUT}/${path} hash)
  string(APPEND lines "${size} ${path}\n")
  string(APPEND fingerprint "${size} ${path} ${hash}\n")
endforeach()
string(SHA256 version "${fingerprint}")
string(SUBSTRING ${version} 0 16 version)
file(WRITE ${OUT}/asset-pack.txt "asset pack ${version}\n${lines}")
