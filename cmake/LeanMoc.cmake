# moc reads every header that a header includes and that it finds in the include folders it
# is given, and CMake gives it the compiler's own folders too. There it reads the standard
# library and the JSON and HTTP libraries behind each of our headers: 13 s a header in the
# optimised tree instead of half a second, for the same output, and most of the time before
# the client's own code could start compiling. So AUTOMOC runs moc through a small wrapper
# that leaves the compiler's folders out; Qt's folders and the project's own stay, so Qt's
# macros and the project's read as before.
get_target_property(FERROWIN_MOC_EXECUTABLE Qt6::moc LOCATION)
set(FERROWIN_MOC_SKIPPED_INCLUDES_QUOTED "")
foreach(folder IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  string(APPEND FERROWIN_MOC_SKIPPED_INCLUDES_QUOTED " \"${folder}\"")
endforeach()
set(FERROWIN_LEAN_MOC ${CMAKE_BINARY_DIR}/lean-moc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/lean_moc.sh.in ${FERROWIN_LEAN_MOC} @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
  WORLD_EXECUTE)

# Every target of a folder and of its subfolders that runs AUTOMOC runs it through the wrapper.
function(ferrowin_use_lean_moc folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${FERROWIN_LEAN_MOC})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    ferrowin_use_lean_moc(${subfolder})
  endforeach()
endfunction()
