# Steps of the web page's packaging, run as `cmake -DSTEP=... -P WebSite.cmake`.
#
# STEP=pack-assets: copies the asset pack from ASSETS to PACKED (without the pictures drawn at
# twice the detail, in "2x/": the page ships the design-size set) and stores every picture as the
# smallest of itself, a WebP of high quality (quality 85, sharp colour edges, lossless
# transparency) and a lossless WebP, under its own name: the engine's image loader reads a
# picture by its content, not its name. CONVERT is ImageMagick's convert.
#
# STEP=finish-site: into SITE, the manifest (MANIFEST) and the icons drawn with CONVERT in
# FONT, then the build's list of files: their sizes and SHA-256 hashes, and a version made of
# them. The page (index.html) gets the list of the files it loads, the service worker
# (SW_TEMPLATE) the list of all. The same sources give the same bytes: the icons carry no
# dates and the asset pack's id in index.js is made from its content, not drawn at random.
# The step may run again on a finished site: it writes the same lists.
cmake_minimum_required(VERSION 3.16)

if(STEP STREQUAL "pack-assets")
  file(REMOVE_RECURSE ${PACKED})
  file(COPY ${ASSETS}/ DESTINATION ${PACKED} PATTERN 2x EXCLUDE)
  file(GLOB_RECURSE pictures ${PACKED}/*.png)
  set(before 0)
  set(after 0)
  foreach(picture ${pictures})
    file(SIZE ${picture} size)
    math(EXPR before "${before} + ${size}")
    # Two candidates: lossy colour with lossless transparency (photographs, felt, cards),
    # and wholly lossless (the fonts' pages, mostly transparency and flat colour).
    set(candidates "")
    execute_process(COMMAND ${CONVERT} ${picture} -quality 85 -define webp:method=6
                            -define webp:use-sharp-yuv=true -define webp:alpha-quality=100
                            -define webp:exact=true webp:${picture}.lossy.webp
                    RESULT_VARIABLE failed)
    if(NOT failed)
      list(APPEND candidates ${picture}.lossy.webp)
    endif()
    execute_process(COMMAND ${CONVERT} ${picture} -define webp:lossless=true
                            -define webp:exact=true webp:${picture}.lossless.webp
                    RESULT_VARIABLE failed)
    if(NOT failed)
      list(APPEND candidates ${picture}.lossless.webp)
    endif()
    foreach(candidate ${candidates})
      file(SIZE ${candidate} packed_size)
      if(packed_size LESS size)
        file(RENAME ${candidate} ${picture})
        set(size ${packed_size})
      else()
        file(REMOVE ${candidate})
      endif()
    endforeach()
    math(EXPR after "${after} + ${size}")
  endforeach()
  message(STATUS "Pictures of the web page: ${before} bytes drawn, ${after} bytes packed")
elseif(STEP STREQUAL "finish-site")
  foreach(size 192 512)
    math(EXPR radius "${size} / 6")
    math(EXPR last "${size} - 1")
    math(EXPR points "${size} * 9 / 16")
    execute_process(COMMAND ${CONVERT} -size ${size}x${size} xc:none -fill "#0b2a16"
                            -draw "roundrectangle 0,0,${last},${last},${radius},${radius}"
                            -font ${FONT} -pointsize ${points} -fill "#e8c860" -gravity center
                            -annotate +0+0 "21" -define png:exclude-chunks=date,time
                            ${SITE}/icon-${size}.png
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "Cannot draw the page's icon")
    endif()
  endforeach()
  configure_file(${MANIFEST} ${SITE}/manifest.webmanifest COPYONLY)

  # The asset pack's id, which the packager draws at random, from the pack's hash; its name,
  # which the packager gives as the path from the build's folder, as the site's file name.
  file(READ ${SITE}/index.js script)
  if(script MATCHES "var PACKAGE_NAME=\"([^\"]*)\"")
    set(package_path "${CMAKE_MATCH_1}")
    string(REPLACE "\"${package_path}\"" "\"index.data\"" script "${script}")
    string(REPLACE "datafile_${package_path}\"" "datafile_index.data\"" script "${script}")
  endif()
  file(SHA256 ${SITE}/index.data data_hash)
  string(REGEX REPLACE "^(........)(....)(....)(....)(............).*" "\\1-\\2-\\3-\\4-\\5"
         package_id "${data_hash}")
  string(REGEX REPLACE "\"package_uuid\": *\"[^\"]*\"" "\"package_uuid\":\"${package_id}\""
         fixed "${script}")
  if(NOT fixed MATCHES "\"package_uuid\":\"${package_id}\"")
    message(FATAL_ERROR "No asset pack id in index.js")
  endif()
  file(READ ${SITE}/index.js script)
  if(NOT fixed STREQUAL script)
    file(WRITE ${SITE}/index.js "${fixed}")
  endif()

  # The page's list is written between its markers; the version covers the page without it.
  set(page_pattern "/\\* the build's files: \\*/[^;]*;")
  file(READ ${SITE}/index.html page)
  string(REGEX REPLACE "${page_pattern}" "/* the build's files: */ null;" bare_page "${page}")
  if(bare_page STREQUAL page AND NOT page MATCHES "${page_pattern}")
    message(FATAL_ERROR "No place for the list of files in index.html")
  endif()
  string(SHA256 version_input "${bare_page}")
  foreach(name index.js index.wasm index.data manifest.webmanifest icon-192.png icon-512.png)
    file(SIZE ${SITE}/${name} size)
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND version_input " ${name} ${size} ${hash}")
    set(entry_${name} "\"${name}\": { \"size\": ${size}, \"sha256\": \"${hash}\" }")
  endforeach()
  string(SHA256 version "${version_input}")
  string(SUBSTRING ${version} 0 16 BJ_SITE_VERSION)
  string(REGEX REPLACE "${page_pattern}"
         "/* the build's files: */ { \"version\": \"${BJ_SITE_VERSION}\", \"files\": { ${entry_index.js}, ${entry_index.wasm}, ${entry_index.data} } };"
         page "${bare_page}")
  file(WRITE ${SITE}/index.html "${page}")

  file(SIZE ${SITE}/index.html size)
  file(SHA256 ${SITE}/index.html hash)
  set(BJ_SITE_FILES "\"index.html\": { \"size\": ${size}, \"sha256\": \"${hash}\" }")
  foreach(name index.js index.wasm index.data manifest.webmanifest icon-192.png icon-512.png)
    string(APPEND BJ_SITE_FILES ",\n  ${entry_${name}}")
  endforeach()
  configure_file(${SW_TEMPLATE} ${SITE}/sw.js @ONLY)
else()
  message(FATAL_ERROR "WebSite.cmake: unknown STEP '${STEP}'")
endif()
