# The browser build (emscripten): its libraries come from a prefix of static builds
# (scripts/web/deps.sh), whose SDL2_mixer names its target for the static library
# only; the code links it by the usual name.
set(CMAKE_FIND_PACKAGE_TARGETS_GLOBAL ON)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
if(NOT TARGET SDL2_mixer::SDL2_mixer AND TARGET SDL2_mixer::SDL2_mixer-static)
  add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)
endif()
