# Unity builds by folder: the sources of one folder (a screen's module counts as one
# folder, bindings, controllers and views together) compile as one unit, so the Qt, JSON
# and coroutine templates they share are instantiated once per folder instead of once per
# file, while a change in one screen rebuilds that screen's unit alone. A folder larger
# than FERROWIN_UNITY_GROUP_SIZE files is split into several units so that a build still
# has work for every core. FERROWIN_UNITY=OFF compiles file by file.
option(FERROWIN_UNITY "Compile each folder's sources as one unit" ON)
set(FERROWIN_UNITY_GROUP_SIZE 10 CACHE STRING "Largest number of sources in one unity unit")

function(ferrowin_unity_by_folder target)
  if(NOT FERROWIN_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  set(counts "")
  foreach(source IN LISTS ARGN)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    get_filename_component(folder ${relative} DIRECTORY)
    string(REGEX REPLACE "^(src/app/modules/[^/]+)/.*$" "\\1" folder "${folder}")
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR part "${count_${key}} / ${FERROWIN_UNITY_GROUP_SIZE}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${key}_${part}")
  endforeach()
endfunction()
