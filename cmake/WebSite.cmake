# Steps of the web page's packaging, run as `cmake -DSTEP=... -P WebSite.cmake`.
#
# STEP=pack-assets: copies the asset pack from ASSETS to PACKED (without the pictures drawn at
# twice the detail, in "2x/": the page ships the design-size set) and stores every picture as the
# smallest of itself, a WebP of high quality (quality 85, sharp colour edges, lossless
# transparency) and a lossless WebP, under its own name: the engine's image loader reads a
# picture by its content, not its name. CONVERT is ImageMagick's convert.
#
# STEP=finish-site: into SITE, the service worker (SW_TEMPLATE) naming this build's files
# and a version made of their hashes, the manifest (MANIFEST) and the icons drawn with
# CONVERT in FONT.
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
                            -annotate +0+0 "21" ${SITE}/icon-${size}.png
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "Cannot draw the page's icon")
    endif()
  endforeach()
  configure_file(${MANIFEST} ${SITE}/manifest.webmanifest COPYONLY)
  set(names index.html index.js index.wasm index.data manifest.webmanifest icon-192.png
            icon-512.png)
  set(hashes "")
  set(BJ_SITE_FILES "'./'")
  foreach(name ${names})
    file(MD5 ${SITE}/${name} hash)
    string(APPEND hashes ${hash})
    string(APPEND BJ_SITE_FILES ", './${name}'")
  endforeach()
  string(MD5 BJ_SITE_VERSION "${hashes}")
  configure_file(${SW_TEMPLATE} ${SITE}/sw.js @ONLY)
else()
  message(FATAL_ERROR "WebSite.cmake: unknown STEP '${STEP}'")
endif()
