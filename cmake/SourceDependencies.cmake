# The libraries of the web and Android builds, compiled from Debian's own sources with the
# build's toolchain: emscripten's (the web), the NDK's (Android), or the host's
# (-DBJ_DEPENDENCIES_FROM_SOURCE=ON, which builds the desktop game on them, to try this
# superbuild where no NDK is at hand).
#
# The sources are fetched once into ${BJ_DEPS_DIR}/src (apt-get source, see
# web/fetch-debian-source.sh). zlib, minizip and tinyxml2 are a few files each and are
# compiled as targets of this build; the SDL stack, freetype, libwebp (the web's pictures) and
# libcurl (the tracking requests outside the browser) are configured and installed once into
# ${BJ_DEPS_DIR}/prefix by their own CMake builds, whose stamps keep a later build from
# configuring them again. Every library is given by path: on an emscripten link line
# `-lSDL2` would mean emscripten's SDL2 port, a download.
#
# SDL2 is a shared library outside the browser: on Android, SDL's activity loads libSDL2.so
# before libmain.so, and each keeps its own JNI_OnLoad.
#
# Defines the targets the native build finds on the system: ZLIB::ZLIB, PkgConfig::MINIZIP,
# tinyxml2::tinyxml2, SDL2::SDL2, SDL2_image::SDL2_image, SDL2_mixer::SDL2_mixer,
# SDL2_ttf::SDL2_ttf, and outside the browser CURL::libcurl.
include(ExternalProject)

# Outside the browser the static libraries, ours too, go into a shared one (libmain.so).
if(NOT EMSCRIPTEN)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

set(BJ_DEPS_DIR ${CMAKE_BINARY_DIR}/deps)
set(BJ_DEPS_SOURCES ${BJ_DEPS_DIR}/src)
set(BJ_DEPS_PREFIX ${BJ_DEPS_DIR}/prefix)

set(bj_deps_packages zlib minizip tinyxml2 freetype libsdl2 libsdl2-image libsdl2-mixer
                     libsdl2-ttf)
if(EMSCRIPTEN)
  list(APPEND bj_deps_packages libwebp)
else()
  list(APPEND bj_deps_packages curl)
endif()
foreach(package ${bj_deps_packages})
  if(NOT EXISTS ${BJ_DEPS_SOURCES}/${package})
    message(STATUS "Fetching the Debian source package ${package}")
    execute_process(
      COMMAND ${CMAKE_SOURCE_DIR}/web/fetch-debian-source.sh ${package} ${BJ_DEPS_SOURCES}
      RESULT_VARIABLE fetched)
    if(NOT fetched EQUAL 0)
      message(FATAL_ERROR "Cannot fetch ${package}: run web/install-debian-packages.sh as root")
    endif()
  endif()
endforeach()

# Third-party code is not ours to warn about.
set(BJ_DEPS_THIRD_PARTY_FLAGS -w)

set(zlib_dir ${BJ_DEPS_SOURCES}/zlib)
add_library(deps_zlib STATIC
  ${zlib_dir}/adler32.c ${zlib_dir}/compress.c ${zlib_dir}/crc32.c ${zlib_dir}/deflate.c
  ${zlib_dir}/gzclose.c ${zlib_dir}/gzlib.c ${zlib_dir}/gzread.c ${zlib_dir}/gzwrite.c
  ${zlib_dir}/infback.c ${zlib_dir}/inffast.c ${zlib_dir}/inflate.c ${zlib_dir}/inftrees.c
  ${zlib_dir}/trees.c ${zlib_dir}/uncompr.c ${zlib_dir}/zutil.c)
target_include_directories(deps_zlib SYSTEM PUBLIC ${zlib_dir})
target_compile_options(deps_zlib PRIVATE ${BJ_DEPS_THIRD_PARTY_FLAGS})
add_library(ZLIB::ZLIB ALIAS deps_zlib)

set(minizip_dir ${BJ_DEPS_SOURCES}/minizip)
add_library(deps_minizip STATIC ${minizip_dir}/ioapi.c ${minizip_dir}/zip.c ${minizip_dir}/unzip.c)
target_include_directories(deps_minizip SYSTEM PUBLIC ${minizip_dir})
target_compile_options(deps_minizip PRIVATE ${BJ_DEPS_THIRD_PARTY_FLAGS})
target_link_libraries(deps_minizip PUBLIC deps_zlib)
add_library(PkgConfig::MINIZIP ALIAS deps_minizip)

set(tinyxml2_dir ${BJ_DEPS_SOURCES}/tinyxml2)
add_library(deps_tinyxml2 STATIC ${tinyxml2_dir}/tinyxml2.cpp)
target_include_directories(deps_tinyxml2 SYSTEM PUBLIC ${tinyxml2_dir})
target_compile_options(deps_tinyxml2 PRIVATE ${BJ_DEPS_THIRD_PARTY_FLAGS})
add_library(tinyxml2::tinyxml2 ALIAS deps_tinyxml2)

# The CMake builds, installed into the prefix in order; each finds the ones before it there.
set(BJ_DEPS_ARGS
  -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX=${BJ_DEPS_PREFIX}
  -DCMAKE_FIND_ROOT_PATH=${BJ_DEPS_PREFIX}
  -DCMAKE_PREFIX_PATH=${BJ_DEPS_PREFIX}
  -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS=${BJ_DEPS_THIRD_PARTY_FLAGS})
if(NOT EMSCRIPTEN)
  # The static libraries go into a shared one (libmain.so on Android), and into lib/ whatever
  # the host's custom.
  list(APPEND BJ_DEPS_ARGS -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DCMAKE_INSTALL_LIBDIR=lib)
endif()
if(ANDROID)
  list(APPEND BJ_DEPS_ARGS -DANDROID_ABI=${ANDROID_ABI} -DANDROID_PLATFORM=${ANDROID_PLATFORM})
endif()

function(bj_source_dependency name package)
  ExternalProject_Add(${name}
    SOURCE_DIR ${BJ_DEPS_SOURCES}/${package}
    BINARY_DIR ${BJ_DEPS_DIR}/build/${package}
    STAMP_DIR ${BJ_DEPS_DIR}/stamp/${package}
    CMAKE_ARGS ${BJ_DEPS_ARGS} ${ARGN}
    BUILD_BYPRODUCTS ${BJ_DEPS_BYPRODUCTS}
    USES_TERMINAL_CONFIGURE ON)
endfunction()

if(EMSCRIPTEN)
  set(bj_sdl_file libSDL2.a)
  set(BJ_DEPS_BYPRODUCTS ${BJ_DEPS_PREFIX}/lib/libSDL2.a ${BJ_DEPS_PREFIX}/lib/libSDL2main.a)
  bj_source_dependency(deps_sdl2_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF)
else()
  set(bj_sdl_file libSDL2${CMAKE_SHARED_LIBRARY_SUFFIX})
  set(BJ_DEPS_BYPRODUCTS ${BJ_DEPS_PREFIX}/lib/${bj_sdl_file})
  bj_source_dependency(deps_sdl2_build libsdl2 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF)
endif()
set(BJ_DEPS_BYPRODUCTS ${BJ_DEPS_PREFIX}/lib/libfreetype.a)
# freetype's own copy of zlib would clash with the one above at link time: it uses that one.
bj_source_dependency(deps_freetype_build freetype
  -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR=${zlib_dir} -DZLIB_LIBRARY=$<TARGET_FILE:deps_zlib>
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON)
if(EMSCRIPTEN)
  # The page's pictures are WebP (cmake/WebSite.cmake): the decoder only, without threads.
  set(BJ_DEPS_BYPRODUCTS ${BJ_DEPS_PREFIX}/lib/libwebp.a)
  bj_source_dependency(deps_libwebp_build libwebp
    -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF
    -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF
    -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF
    -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF)
  set(bj_image_webp ON)
else()
  # The tracking requests: plain HTTP only (no TLS library is built), no curl tool.
  set(BJ_DEPS_BYPRODUCTS ${BJ_DEPS_PREFIX}/lib/libcurl.a)
  bj_source_dependency(deps_curl_build curl
    -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DCURL_ENABLE_SSL=OFF -DCURL_USE_LIBPSL=OFF
    -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DUSE_NGHTTP2=OFF -DCURL_BROTLI=OFF
    -DCURL_ZSTD=OFF -DENABLE_MANUAL=OFF -DCURL_DISABLE_LDAP=ON
    -DZLIB_INCLUDE_DIR=${zlib_dir} -DZLIB_LIBRARY=$<TARGET_FILE:deps_zlib>)
  ExternalProject_Add_StepDependencies(deps_curl_build configure deps_zlib)
  set(bj_image_webp OFF)
endif()
set(BJ_DEPS_BYPRODUCTS ${BJ_DEPS_PREFIX}/lib/libSDL2_image.a)
bj_source_dependency(deps_sdl2_image_build libsdl2-image
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF
  -DSDL2IMAGE_WEBP=${bj_image_webp} -DSDL2IMAGE_SVG=OFF)
set(BJ_DEPS_BYPRODUCTS ${BJ_DEPS_PREFIX}/lib/libSDL2_mixer.a)
bj_source_dependency(deps_sdl2_mixer_build libsdl2-mixer
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON)
set(BJ_DEPS_BYPRODUCTS ${BJ_DEPS_PREFIX}/lib/libSDL2_ttf.a)
bj_source_dependency(deps_sdl2_ttf_build libsdl2-ttf
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF)
ExternalProject_Add_StepDependencies(deps_freetype_build configure deps_zlib)
ExternalProject_Add_StepDependencies(deps_sdl2_image_build configure deps_sdl2_build)
if(EMSCRIPTEN)
  ExternalProject_Add_StepDependencies(deps_sdl2_image_build configure deps_libwebp_build)
endif()
ExternalProject_Add_StepDependencies(deps_sdl2_mixer_build configure deps_sdl2_build)
ExternalProject_Add_StepDependencies(deps_sdl2_ttf_build configure deps_sdl2_build
                                     deps_freetype_build)

# Imported libraries by path. The include directory must exist when the targets are defined.
# Not system directories: emscripten's sysroot has an SDL.h of its own, which must not win.
file(MAKE_DIRECTORY ${BJ_DEPS_PREFIX}/include/SDL2 ${BJ_DEPS_PREFIX}/include/freetype2)
function(bj_source_library target type file build)
  add_library(${target} ${type} IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${BJ_DEPS_PREFIX}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES "${BJ_DEPS_PREFIX}/include/SDL2;${BJ_DEPS_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${ARGN}"
    SYSTEM OFF)
  add_dependencies(${target} ${build})
endfunction()
if(EMSCRIPTEN)
  bj_source_library(SDL2::SDL2 STATIC ${bj_sdl_file} deps_sdl2_build)
else()
  # The Android Gradle plugin packages an imported shared library that libmain.so links.
  bj_source_library(SDL2::SDL2 SHARED ${bj_sdl_file} deps_sdl2_build)
  bj_source_library(CURL::libcurl STATIC libcurl.a deps_curl_build deps_zlib)
  set_property(TARGET CURL::libcurl APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS CURL_STATICLIB)
endif()
bj_source_library(deps_freetype STATIC libfreetype.a deps_freetype_build deps_zlib)
set(bj_image_libraries SDL2::SDL2)
if(EMSCRIPTEN)
  bj_source_library(deps_libwebp STATIC libwebp.a deps_libwebp_build)
  list(APPEND bj_image_libraries deps_libwebp)
endif()
bj_source_library(SDL2_image::SDL2_image STATIC libSDL2_image.a deps_sdl2_image_build
                  ${bj_image_libraries})
bj_source_library(SDL2_mixer::SDL2_mixer STATIC libSDL2_mixer.a deps_sdl2_mixer_build SDL2::SDL2)
bj_source_library(SDL2_ttf::SDL2_ttf STATIC libSDL2_ttf.a deps_sdl2_ttf_build SDL2::SDL2
                  deps_freetype)
