# korvane_engine(TARGET): the engine, model/ and files/, as a static library
# of that name (standard C++ and the header-only RapidJSON, from the
# system's include folder). The main build's korvane_core and the fuzz
# build's instrumented engine are both made here, from the one source list.
include(${CMAKE_CURRENT_LIST_DIR}/KorvaneSources.cmake)
get_filename_component(KORVANE_ENGINE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

function(korvane_engine target)
  korvane_sources(sources ${KORVANE_ENGINE_ROOT}/model/*.cpp ${KORVANE_ENGINE_ROOT}/files/*.cpp)
  add_library(${target} STATIC ${sources})
  # Every include names its folder from the source root ("model/entry.h").
  target_include_directories(${target} PUBLIC ${KORVANE_ENGINE_ROOT})
  find_package(RapidJSON REQUIRED)
endfunction()
