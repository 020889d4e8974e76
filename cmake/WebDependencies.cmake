# The libraries of the web build, compiled with emscripten from Debian's own sources.
#
# The sources are fetched once into ${BJ_WEB_DEPS_DIR}/src (apt-get source, see
# web/fetch-debian-source.sh). zlib, minizip and tinyxml2 are a few files each and are
# compiled as targets of this build; the SDL stack and freetype are configured and installed
# once into ${BJ_WEB_DEPS_DIR}/prefix by their own CMake builds, whose stamps keep a later
# build from configuring them again. Every library is given by path: on an emscripten link
# line `-lSDL2` would mean emscripten's SDL2 port, a download.
#
# Defines the targets the native build finds on the system: ZLIB::ZLIB, PkgConfig::MINIZIP,
# tinyxml2::tinyxml2, SDL2::SDL2, SDL2_image::SDL2_image, SDL2_mixer::SDL2_mixer and
# SDL2_ttf::SDL2_ttf.
include(ExternalProject)

set(BJ_WEB_DEPS_DIR ${CMAKE_BINARY_DIR}/deps)
set(BJ_WEB_SOURCES ${BJ_WEB_DEPS_DIR}/src)
set(BJ_WEB_PREFIX ${BJ_WEB_DEPS_DIR}/prefix)

foreach(package zlib minizip tinyxml2 freetype libwebp libsdl2 libsdl2-image libsdl2-mixer
                libsdl2-ttf)
  if(NOT EXISTS ${BJ_WEB_SOURCES}/${package})
    message(STATUS "Fetching the Debian source package ${package}")
    execute_process(
      COMMAND ${CMAKE_SOURCE_DIR}/web/fetch-debian-source.sh ${package} ${BJ_WEB_SOURCES}
      RESULT_VARIABLE fetched)
    if(NOT fetched EQUAL 0)
      message(FATAL_ERROR "Cannot fetch ${package}: run web/install-debian-packages.sh as root")
    endif()
  endif()
endforeach()

# Third-party code is not ours to warn about.
set(BJ_WEB_THIRD_PARTY_FLAGS -w)

set(zlib_dir ${BJ_WEB_SOURCES}/zlib)
add_library(web_zlib STATIC
  ${zlib_dir}/adler32.c ${zlib_dir}/compress.c ${zlib_dir}/crc32.c ${zlib_dir}/deflate.c
  ${zlib_dir}/gzclose.c ${zlib_dir}/gzlib.c ${zlib_dir}/gzread.c ${zlib_dir}/gzwrite.c
  ${zlib_dir}/infback.c ${zlib_dir}/inffast.c ${zlib_dir}/inflate.c ${zlib_dir}/inftrees.c
  ${zlib_dir}/trees.c ${zlib_dir}/uncompr.c ${zlib_dir}/zutil.c)
target_include_directories(web_zlib SYSTEM PUBLIC ${zlib_dir})
target_compile_options(web_zlib PRIVATE ${BJ_WEB_THIRD_PARTY_FLAGS})
add_library(ZLIB::ZLIB ALIAS web_zlib)

set(minizip_dir ${BJ_WEB_SOURCES}/minizip)
add_library(web_minizip STATIC ${minizip_dir}/ioapi.c ${minizip_dir}/zip.c ${minizip_dir}/unzip.c)
target_include_directories(web_minizip SYSTEM PUBLIC ${minizip_dir})
target_compile_options(web_minizip PRIVATE ${BJ_WEB_THIRD_PARTY_FLAGS})
target_link_libraries(web_minizip PUBLIC web_zlib)
add_library(PkgConfig::MINIZIP ALIAS web_minizip)

set(tinyxml2_dir ${BJ_WEB_SOURCES}/tinyxml2)
add_library(web_tinyxml2 STATIC ${tinyxml2_dir}/tinyxml2.cpp)
target_include_directories(web_tinyxml2 SYSTEM PUBLIC ${tinyxml2_dir})
target_compile_options(web_tinyxml2 PRIVATE ${BJ_WEB_THIRD_PARTY_FLAGS})
add_library(tinyxml2::tinyxml2 ALIAS web_tinyxml2)

# The CMake builds, installed into the prefix in order; each finds the ones before it there.
set(BJ_WEB_DEP_ARGS
  -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX=${BJ_WEB_PREFIX}
  -DCMAKE_FIND_ROOT_PATH=${BJ_WEB_PREFIX}
  -DCMAKE_PREFIX_PATH=${BJ_WEB_PREFIX}
  -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS=${BJ_WEB_THIRD_PARTY_FLAGS})

function(bj_web_dependency name package)
  ExternalProject_Add(${name}
    SOURCE_DIR ${BJ_WEB_SOURCES}/${package}
    BINARY_DIR ${BJ_WEB_DEPS_DIR}/build/${package}
    STAMP_DIR ${BJ_WEB_DEPS_DIR}/stamp/${package}
    CMAKE_ARGS ${BJ_WEB_DEP_ARGS} ${ARGN}
    BUILD_BYPRODUCTS ${BJ_WEB_BYPRODUCTS}
    USES_TERMINAL_CONFIGURE ON)
endfunction()

set(BJ_WEB_BYPRODUCTS ${BJ_WEB_PREFIX}/lib/libSDL2.a ${BJ_WEB_PREFIX}/lib/libSDL2main.a)
bj_web_dependency(web_sdl2_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF)
set(BJ_WEB_BYPRODUCTS ${BJ_WEB_PREFIX}/lib/libfreetype.a)
# freetype's own copy of zlib would clash with the one above at link time: it uses that one.
bj_web_dependency(web_freetype_build freetype
  -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR=${zlib_dir} -DZLIB_LIBRARY=$<TARGET_FILE:web_zlib>
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON)
# The page's pictures are WebP (cmake/WebSite.cmake): the decoder only, without threads.
set(BJ_WEB_BYPRODUCTS ${BJ_WEB_PREFIX}/lib/libwebp.a)
bj_web_dependency(web_libwebp_build libwebp
  -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF
  -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF
  -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF
  -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF)
set(BJ_WEB_BYPRODUCTS ${BJ_WEB_PREFIX}/lib/libSDL2_image.a)
bj_web_dependency(web_sdl2_image_build libsdl2-image
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF
  -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_SVG=OFF)
set(BJ_WEB_BYPRODUCTS ${BJ_WEB_PREFIX}/lib/libSDL2_mixer.a)
bj_web_dependency(web_sdl2_mixer_build libsdl2-mixer
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON)
set(BJ_WEB_BYPRODUCTS ${BJ_WEB_PREFIX}/lib/libSDL2_ttf.a)
bj_web_dependency(web_sdl2_ttf_build libsdl2-ttf
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF)
ExternalProject_Add_StepDependencies(web_freetype_build configure web_zlib)
ExternalProject_Add_StepDependencies(web_sdl2_image_build configure web_sdl2_build
                                     web_libwebp_build)
ExternalProject_Add_StepDependencies(web_sdl2_mixer_build configure web_sdl2_build)
ExternalProject_Add_StepDependencies(web_sdl2_ttf_build configure web_sdl2_build
                                     web_freetype_build)

# Imported libraries by path. The include directory must exist when the targets are defined.
# Not system directories: emscripten's sysroot has an SDL.h of its own, which must not win.
file(MAKE_DIRECTORY ${BJ_WEB_PREFIX}/include/SDL2 ${BJ_WEB_PREFIX}/include/freetype2)
function(bj_web_library target file build)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${BJ_WEB_PREFIX}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES "${BJ_WEB_PREFIX}/include/SDL2;${BJ_WEB_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${ARGN}"
    SYSTEM OFF)
  add_dependencies(${target} ${build})
endfunction()
bj_web_library(SDL2::SDL2 libSDL2.a web_sdl2_build)
bj_web_library(web_freetype libfreetype.a web_freetype_build web_zlib)
bj_web_library(web_libwebp libwebp.a web_libwebp_build)
bj_web_library(SDL2_image::SDL2_image libSDL2_image.a web_sdl2_image_build SDL2::SDL2
               web_libwebp)
bj_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a web_sdl2_mixer_build SDL2::SDL2)
bj_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a web_sdl2_ttf_build SDL2::SDL2 web_freetype)
