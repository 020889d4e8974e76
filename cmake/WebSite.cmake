# Steps of the web page's packaging, run as `cmake -DSTEP=... -P WebSite.cmake`.
#
# STEP=pack-assets: copies the asset pack from ASSETS to PACKED in three parts, one package of
# the page each: "common" (what every screen reads: layouts, fonts, sounds, and the pictures
# drawn at one detail only), "1x" (the design-size pictures that have a twin drawn at twice the
# detail) and "2x" (those twins, the pack's "2x/"). A screen downloads "common" and one of the
# two picture sets. Every picture is stored as the smallest of itself, a WebP of high quality
# (quality 85, sharp colour edges, lossless transparency) and a lossless WebP, under its own
# name: the engine's image loader reads a picture by its content, not its name. CONVERT is
# ImageMagick's convert.
#
# STEP=finish-site: into SITE, the manifest (MANIFEST) and the icons drawn with CONVERT in
# FONT, then the build's list of files: their sizes and SHA-256 hashes, which picture set each
# belongs to, and a version made of them. The page (index.html) gets the list of the files it
# may load, the service worker (SW_TEMPLATE) the list of all. The same sources give the same
# bytes: the icons carry no dates and the packages' ids in their loaders (index.js,
# pictures-1x.js, pictures-2x.js) are made from their content, not drawn at random. The step
# may run again on a finished site: it writes the same lists.
cmake_minimum_required(VERSION 3.16)

# The packages of the site: each package's loader and data, and the picture set of each
# picture package.
set(common_files index.js index.wasm index.data manifest.webmanifest icon-192.png icon-512.png)
set(picture_sets 1x 2x)

# Stores the picture `picture` as the smallest of its forms (above); adds its sizes before and
# after to the variables `before` and `after`.
function(pack_picture picture)
  file(SIZE ${picture} size)
  math(EXPR drawn "${before} + ${size}")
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
  math(EXPR packed "${after} + ${size}")
  set(before ${drawn} PARENT_SCOPE)
  set(after ${packed} PARENT_SCOPE)
endfunction()

if(STEP STREQUAL "pack-assets")
  file(REMOVE_RECURSE ${PACKED})
  file(COPY ${ASSETS}/ DESTINATION ${PACKED}/common PATTERN 2x EXCLUDE)
  file(COPY ${ASSETS}/2x/ DESTINATION ${PACKED}/2x)
  file(GLOB_RECURSE twins RELATIVE ${PACKED}/2x ${PACKED}/2x/*)
  foreach(twin ${twins})
    if(NOT EXISTS ${PACKED}/common/${twin})
      message(FATAL_ERROR "The picture 2x/${twin} has no design-size twin in the asset pack")
    endif()
    get_filename_component(folder ${PACKED}/1x/${twin} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(RENAME ${PACKED}/common/${twin} ${PACKED}/1x/${twin})
  endforeach()
  foreach(part common 1x 2x)
    file(GLOB_RECURSE pictures ${PACKED}/${part}/*.png)
    set(before 0)
    set(after 0)
    foreach(picture ${pictures})
      pack_picture(${picture})
    endforeach()
    file(GLOB_RECURSE files ${PACKED}/${part}/*)
    set(total 0)
    foreach(name ${files})
      file(SIZE ${name} size)
      math(EXPR total "${total} + ${size}")
    endforeach()
    message(STATUS "The web page's ${part} files: ${total} bytes (pictures: ${before} bytes drawn, ${after} bytes packed)")
  endforeach()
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

  # Each package's id, which the packager draws at random, from the hash of its data; the
  # common package's name, which the packager gives as the path from the build's folder, as
  # the site's file name.
  set(packages index)
  foreach(picture_set ${picture_sets})
    list(APPEND packages pictures-${picture_set})
  endforeach()
  foreach(package ${packages})
    file(READ ${SITE}/${package}.js script)
    if(script MATCHES "var PACKAGE_NAME=\"([^\"]*)\"")
      set(package_path "${CMAKE_MATCH_1}")
      string(REPLACE "\"${package_path}\"" "\"${package}.data\"" script "${script}")
      string(REPLACE "datafile_${package_path}\"" "datafile_${package}.data\"" script "${script}")
    endif()
    file(SHA256 ${SITE}/${package}.data data_hash)
    string(REGEX REPLACE "^(........)(....)(....)(....)(............).*" "\\1-\\2-\\3-\\4-\\5"
           package_id "${data_hash}")
    string(REGEX REPLACE "\"package_uuid\": *\"[^\"]*\"" "\"package_uuid\":\"${package_id}\""
           fixed "${script}")
    if(NOT fixed MATCHES "\"package_uuid\":\"${package_id}\"")
      message(FATAL_ERROR "No package id in ${package}.js")
    endif()
    file(READ ${SITE}/${package}.js script)
    if(NOT fixed STREQUAL script)
      file(WRITE ${SITE}/${package}.js "${fixed}")
    endif()
  endforeach()

  # The page's list is written between its markers; the version covers the page without it.
  set(page_pattern "/\\* the build's files: \\*/[^;]*;")
  file(READ ${SITE}/index.html page)
  string(REGEX REPLACE "${page_pattern}" "/* the build's files: */ null;" bare_page "${page}")
  if(bare_page STREQUAL page AND NOT page MATCHES "${page_pattern}")
    message(FATAL_ERROR "No place for the list of files in index.html")
  endif()
  string(SHA256 version_input "${bare_page}")
  # The files the page loads: the game's three, and each picture set's two, marked with it.
  set(page_names index.js index.wasm index.data)
  set(all_names ${common_files})
  foreach(picture_set ${picture_sets})
    set(set_of_pictures-${picture_set}.js ${picture_set})
    set(set_of_pictures-${picture_set}.data ${picture_set})
    list(APPEND page_names pictures-${picture_set}.js pictures-${picture_set}.data)
    list(APPEND all_names pictures-${picture_set}.js pictures-${picture_set}.data)
  endforeach()
  foreach(name ${all_names})
    file(SIZE ${SITE}/${name} size)
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND version_input " ${name} ${size} ${hash}")
    set(pictures "")
    if(DEFINED set_of_${name})
      set(pictures ", \"pictures\": \"${set_of_${name}}\"")
    endif()
    set(entry_${name} "\"${name}\": { \"size\": ${size}, \"sha256\": \"${hash}\"${pictures} }")
  endforeach()
  string(SHA256 version "${version_input}")
  string(SUBSTRING ${version} 0 16 BJ_SITE_VERSION)
  set(page_files "")
  foreach(name ${page_names})
    if(page_files)
      string(APPEND page_files ", ")
    endif()
    string(APPEND page_files "${entry_${name}}")
  endforeach()
  string(REGEX REPLACE "${page_pattern}"
         "/* the build's files: */ { \"version\": \"${BJ_SITE_VERSION}\", \"files\": { ${page_files} } };"
         page "${bare_page}")
  file(WRITE ${SITE}/index.html "${page}")

  file(SIZE ${SITE}/index.html size)
  file(SHA256 ${SITE}/index.html hash)
  set(BJ_SITE_FILES "\"index.html\": { \"size\": ${size}, \"sha256\": \"${hash}\" }")
  foreach(name ${all_names})
    string(APPEND BJ_SITE_FILES ",\n  ${entry_${name}}")
  endforeach()
  configure_file(${SW_TEMPLATE} ${SITE}/sw.js @ONLY)
else()
  message(FATAL_ERROR "WebSite.cmake: unknown STEP '${STEP}'")
endif()
