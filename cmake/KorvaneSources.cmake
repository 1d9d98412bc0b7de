# korvane_sources(VAR PATTERN...): the files matching the patterns, globbed
# again whenever the build runs. A pattern without a match stops the
# configuration, so a renamed folder cannot make a library or a test suite
# vanish without a word.
function(korvane_sources var)
  set(all)
  foreach(pattern IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${pattern})
    if(NOT found)
      message(FATAL_ERROR "No sources match ${pattern}")
    endif()
    list(APPEND all ${found})
  endforeach()
  set(${var} ${all} PARENT_SCOPE)
endfunction()
