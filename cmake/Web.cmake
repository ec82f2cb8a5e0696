# Libraries of the browser build, built by scripts/web from Debian source
# packages into TAMBORO_WEB_PREFIX, under the target names the desktop build
# gets from pkg-config. Static archives are linked by path: emscripten turns
# -lSDL2_mixer and the like into downloads of its own ports.
set(TAMBORO_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser")
if(NOT EXISTS "${TAMBORO_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TAMBORO_WEB_PREFIX='${TAMBORO_WEB_PREFIX}' holds no libSDL2.a: build with scripts/web")
endif()
set(TAMBORO_WEB_INCLUDE ${TAMBORO_WEB_PREFIX}/include)

function(web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${ARGN})
    list(APPEND libs ${TAMBORO_WEB_PREFIX}/lib/lib${l}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TAMBORO_WEB_INCLUDE};${TAMBORO_WEB_INCLUDE}/SDL2"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()
# Each names what it needs after itself, for the linker's single pass.
web_library(PkgConfig::SDL2 SDL2)
web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype SDL2)
web_library(PkgConfig::SDL2_IMAGE SDL2_image SDL2)
web_library(PkgConfig::SDL2_MIXER SDL2_mixer SDL2)
web_library(PkgConfig::SQLITE3 sqlite3)
web_library(PkgConfig::TINYXML tinyxml)
target_compile_definitions(PkgConfig::TINYXML INTERFACE TIXML_USE_STL)
# Header-only: the Debian package's headers, copied into the prefix.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TAMBORO_WEB_INCLUDE}")
# No threads in the browser build.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# The bridge's JNI types only; nothing calls into Java here.
set(TAMBORO_JNI_INCLUDE_DIR ${TAMBORO_WEB_INCLUDE}/jni)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/engine/platform/WebCompat.h")
# Clang's -Wall adds these; GCC, which the desktop build uses, does not.
add_compile_options(-Wno-overloaded-virtual -Wno-unused-private-field)
