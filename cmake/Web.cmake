# The browser build: Debian's emscripten through its toolchain file, beside a native build
# that draws the asset pack. Produces ${BJ_WEB_SITE_DIR}: index.html, index.js, index.wasm,
# index.data and the two picture sets' packages (the asset pack and the fonts, preloaded into
# the browser's file system).
include(ExternalProject)

# emcc's JavaScript passes load Debian's node modules (acorn); a node that is not Debian's
# does not look in Debian's module folder.
set(BJ_WEB_NODE_PATH /usr/share/nodejs)
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK
             "${CMAKE_COMMAND} -E env NODE_PATH=${BJ_WEB_NODE_PATH}")
find_program(BJ_NODE NAMES node nodejs REQUIRED NO_CMAKE_FIND_ROOT_PATH)
# emscripten 3.1.6 output would try node's own fetch() to read its wasm.
set(BJ_NODE_COMMAND ${BJ_NODE} --no-experimental-fetch)

include(${CMAKE_CURRENT_LIST_DIR}/SourceDependencies.cmake)

if(BJ_BUILD_TESTS)
  enable_testing()
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# The asset pack, drawn by the native tool: a native build of this source tree in
# ${CMAKE_BINARY_DIR}/native that builds only the tool.
set(BJ_NATIVE_DIR ${CMAKE_BINARY_DIR}/native)
set(BJ_NATIVE_ASSETGEN ${BJ_NATIVE_DIR}/tools/assetgen/assetgen)
# Under make the nested build shares the outer build's jobs; `cmake --build` would run alone.
if(CMAKE_GENERATOR MATCHES "Makefiles")
  set(BJ_NATIVE_BUILD_COMMAND $(MAKE) assetgen)
else()
  set(BJ_NATIVE_BUILD_COMMAND ${CMAKE_COMMAND} --build ${BJ_NATIVE_DIR} --target assetgen)
endif()
ExternalProject_Add(native_assetgen
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${BJ_NATIVE_DIR}
  STAMP_DIR ${CMAKE_BINARY_DIR}/native-stamp
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBJ_BUILD_TESTS=OFF -DBJ_BUILD_BENCH=OFF
  BUILD_COMMAND ${BJ_NATIVE_BUILD_COMMAND}
  BUILD_BYPRODUCTS ${BJ_NATIVE_ASSETGEN}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
set(BJ_WEB_ASSETS_STAMP ${CMAKE_BINARY_DIR}/assets.stamp)
add_custom_command(
  OUTPUT ${BJ_WEB_ASSETS_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/assets
  COMMAND ${BJ_NATIVE_ASSETGEN} --out ${CMAKE_BINARY_DIR}/assets
  COMMAND ${CMAKE_COMMAND} -E touch ${BJ_WEB_ASSETS_STAMP}
  DEPENDS ${BJ_NATIVE_ASSETGEN} native_assetgen
  COMMENT "Drawing the asset pack with the native tool"
  VERBATIM)
add_custom_target(assets ALL DEPENDS ${BJ_WEB_ASSETS_STAMP})

# The asset pack as the page downloads it: pictures as WebP (cmake/WebSite.cmake).
find_program(BJ_CONVERT convert NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(BJ_WEB_PACKED_ASSETS ${CMAKE_BINARY_DIR}/packed-assets)
set(BJ_WEB_PACKED_STAMP ${CMAKE_BINARY_DIR}/packed-assets.stamp)
add_custom_command(
  OUTPUT ${BJ_WEB_PACKED_STAMP}
  COMMAND ${CMAKE_COMMAND} -DSTEP=pack-assets -DASSETS=${CMAKE_BINARY_DIR}/assets
          -DPACKED=${BJ_WEB_PACKED_ASSETS} -DCONVERT=${BJ_CONVERT}
          -P ${CMAKE_CURRENT_LIST_DIR}/WebSite.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${BJ_WEB_PACKED_STAMP}
  DEPENDS ${BJ_WEB_ASSETS_STAMP} ${CMAKE_CURRENT_LIST_DIR}/WebSite.cmake
  COMMENT "Packing the asset pack for the web page"
  VERBATIM)
add_custom_target(packed_assets DEPENDS ${BJ_WEB_PACKED_STAMP})
# After the pack is drawn, so that its rule never runs twice at once.
add_dependencies(packed_assets assets)

set(BJ_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# SDL's Web Audio code calls two of emscripten's JavaScript helpers that nothing else pulls
# in. Their names begin with '$', which a Makefile link line cannot carry: a response file.
set(BJ_WEB_AUDIO_FLAGS ${CMAKE_BINARY_DIR}/web-audio-flags.rsp)
file(WRITE ${BJ_WEB_AUDIO_FLAGS}
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]\n")

# emscripten's packager, for the packages beside the one emcc links into index.js.
set(BJ_FILE_PACKAGER ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
find_program(BJ_PYTHON NAMES python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)

# Makes `target` the web page in `site_dir`: main loop through the browser, saves in IndexedDB
# (web/pre.js), the asset pack at /assets and the fonts at their desktop paths, sound through
# SDL's Web Audio. The asset pack comes in three packages: index.data (all but the pictures
# drawn at two details) and one for each of the two picture sets, pictures-1x and pictures-2x
# (a loader script and its data each), of which the page loads the one its screen uses.
function(bj_web_page target site_dir)
  set(fonts ${BJ_DEJAVU_FONT})
  get_filename_component(font_dir ${BJ_DEJAVU_FONT} DIRECTORY)
  list(APPEND fonts ${font_dir}/DejaVuSans-Oblique.ttf)
  set(preload "SHELL:--preload-file ${BJ_WEB_PACKED_ASSETS}/common@/assets")
  set(picture_packages "")
  foreach(picture_set 1x 2x)
    set(mount /assets)
    if(picture_set STREQUAL "2x")
      set(mount /assets/2x)
    endif()
    set(package ${site_dir}/pictures-${picture_set})
    add_custom_command(
      OUTPUT ${package}.data ${package}.js
      COMMAND ${CMAKE_COMMAND} -E make_directory ${site_dir}
      COMMAND ${CMAKE_COMMAND} -E chdir ${site_dir} ${BJ_PYTHON} ${BJ_FILE_PACKAGER}
              pictures-${picture_set}.data --no-node --js-output=pictures-${picture_set}.js
              --preload ${BJ_WEB_PACKED_ASSETS}/${picture_set}@${mount}
      DEPENDS ${BJ_WEB_PACKED_STAMP}
      COMMENT "Packaging the ${picture_set} pictures of ${target}"
      VERBATIM)
    list(APPEND picture_packages ${package}.data ${package}.js)
  endforeach()
  add_custom_target(${target}_pictures DEPENDS ${picture_packages})
  add_dependencies(${target}_pictures packed_assets)
  foreach(font ${fonts})
    list(APPEND preload "SHELL:--preload-file ${font}@${font}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index
    SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${site_dir})
  target_link_options(${target} PRIVATE
    ${preload}
    --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
    --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
    -lidbfs.js
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    # The renderer uses no WebGL extension; enabling every one the browser has, as a new
    # context otherwise does, is a long wait at start-up.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    @${BJ_WEB_AUDIO_FLAGS}
    -sMINIFY_HTML=0)
  # The site's last step runs after the link: its worker's template and the step itself too.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js ${BJ_WEB_PACKED_STAMP}
    ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake)
  add_dependencies(${target} packed_assets ${target}_pictures)
  # The installable app: manifest, icons and the service worker of this build's files.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSTEP=finish-site -DSITE=${site_dir}
            -DSW_TEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
            -DMANIFEST=${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
            -DCONVERT=${BJ_CONVERT} -DFONT=${BJ_DEJAVU_FONT}
            -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
    VERBATIM)
endfunction()

# A unit-test program run under node, on the machine's own files (the tests make temporary
# directories and read the asset pack from the build tree). One CTest test per program: a
# node start per case would cost more than the cases.
function(bj_web_test target)
  # Tests include these headers directly; on the desktop they are system headers.
  target_link_libraries(${target} PRIVATE SDL2::SDL2 tinyxml2::tinyxml2 PkgConfig::MINIZIP)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node
                      -sEXIT_RUNTIME=1)
  add_test(NAME ${target} COMMAND ${BJ_NODE_COMMAND} $<TARGET_FILE:${target}>)
endfunction()
