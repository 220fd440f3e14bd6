# `cmake --install <tree> --prefix <folder>` lays out a tree that runs wherever it is put:
#   bin/ferrowin                         the client
#   lib/ferrowin/libferrowin_*.so        its on-demand libraries (and the layers, in a tree
#                                        whose layers are shared libraries), which the client
#                                        looks for relative to its own folder
#   share/ferrowin/icon-fonts/...        the npm icon fonts, found the same way
# The fonts of Debian's packages stay where those packages put them.
set(FERROWIN_INSTALL_LIBRARY_DIR lib/ferrowin)

install(TARGETS ferrowin RUNTIME DESTINATION bin)
install(TARGETS ferrowin_phone_rules ferrowin_charts ferrowin_pdf ferrowin_spreadsheets
  LIBRARY DESTINATION ${FERROWIN_INSTALL_LIBRARY_DIR})

get_target_property(ferrowin_layer_type ferrowin_app TYPE)
if(ferrowin_layer_type STREQUAL "SHARED_LIBRARY")
  set(ferrowin_layers ferrowin_settings ferrowin_platform ferrowin_records ferrowin_app)
  install(TARGETS ${ferrowin_layers} LIBRARY DESTINATION ${FERROWIN_INSTALL_LIBRARY_DIR})
  set_target_properties(ferrowin PROPERTIES INSTALL_RPATH "$ORIGIN/../${FERROWIN_INSTALL_LIBRARY_DIR}")
  set_target_properties(${ferrowin_layers} PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()

# The same files under the same names as in the npm packages, each with its licence.
foreach(font IN ITEMS
    @mdi/font/fonts/materialdesignicons-webfont.ttf @mdi/font/LICENSE
    @fortawesome/fontawesome-free/webfonts/fa-solid-900.ttf @fortawesome/fontawesome-free/LICENSE.txt)
  get_filename_component(folder ${font} DIRECTORY)
  install(FILES ${FERROWIN_ICON_FONT_DIR}/node_modules/${font}
    DESTINATION share/ferrowin/icon-fonts/node_modules/${folder})
endforeach()
