# The layers of src/ as the build sees them. Each library names its folder
# here; its link dependencies are the only edges. drovenne_layer_check()
# writes them out and checks every include of src/ against them, so the
# dependency lists in src/CMakeLists.txt are the one table of what may
# include what.

function(drovenne_layer target dir)
  cmake_parse_arguments(ARG "RECURSE" "" "" ${ARGN})
  set_target_properties(${target} PROPERTIES DROVENNE_LAYER_DIR "${dir}" DROVENNE_LAYER_RECURSE "${ARG_RECURSE}")
  set_property(GLOBAL APPEND PROPERTY DROVENNE_LAYERS ${target})
endfunction()

# Direct dependencies on the project's own targets; imported ones (SDL, glm,
# ...) are not layers.
function(drovenne_own_deps target out)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(deps ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(deps ${target} LINK_LIBRARIES)
  endif()
  set(own)
  foreach(dep IN LISTS deps)
    if(TARGET ${dep})
      get_target_property(imported ${dep} IMPORTED)
      if(NOT imported)
        list(APPEND own ${dep})
      endif()
    endif()
  endforeach()
  set(${out} ${own} PARENT_SCOPE)
endfunction()

# One line per target: name, folder (empty for a target that shares one),
# whether subfolders belong to it, and its direct dependencies.
function(drovenne_layer_check)
  get_property(pending GLOBAL PROPERTY DROVENNE_LAYERS)
  set(done)
  set(table "")
  while(pending)
    list(POP_FRONT pending target)
    if(target IN_LIST done)
      continue()
    endif()
    list(APPEND done ${target})
    get_target_property(dir ${target} DROVENNE_LAYER_DIR)
    get_target_property(recurse ${target} DROVENNE_LAYER_RECURSE)
    if(NOT dir)
      set(dir "")
    endif()
    if(recurse)
      set(recurse 1)
    else()
      set(recurse 0)
    endif()
    drovenne_own_deps(${target} deps)
    list(APPEND pending ${deps})
    list(JOIN deps "," deps)
    string(APPEND table "${target}\t${dir}\t${recurse}\t${deps}\n")
  endwhile()
  set(table_file ${CMAKE_BINARY_DIR}/layers.tsv)
  file(CONFIGURE OUTPUT ${table_file} CONTENT "${table}" @ONLY)

  set(checker ${CMAKE_SOURCE_DIR}/tools/check-layers.py)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)
  set(stamp ${CMAKE_BINARY_DIR}/layers.ok)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${checker} ${table_file} ${CMAKE_SOURCE_DIR}/src
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${checker} ${table_file} ${sources}
    COMMENT "Checking that includes point down the layers"
    VERBATIM)
  add_custom_target(drovenne_layers ALL DEPENDS ${stamp})
endfunction()
