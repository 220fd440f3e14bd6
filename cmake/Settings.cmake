# Settings fixed at build time. Each one is compiled into the settings unit and can be
# overridden at run time by the environment variable FERROWIN_<NAME>.
set(FERROWIN_BUILD_SETTINGS "")
function(ferrowin_setting name type default doc)
  set(FERROWIN_${name} "${default}" CACHE ${type} "${doc}")
  set(FERROWIN_BUILD_SETTINGS ${FERROWIN_BUILD_SETTINGS} ${name} PARENT_SCOPE)
endfunction()
ferrowin_setting(SERVER_ADDRESS STRING "http://127.0.0.1:8710" "Club server origin (scheme and host, no trailing slash)")
ferrowin_setting(REPORTING_ADDRESS STRING "" "Crash-report address (DSN form: https://KEY@HOST/PROJECT); empty turns reporting off")
ferrowin_setting(UPDATE_ARCHIVE_ADDRESS STRING "" "Origin of the update archive")
ferrowin_setting(AI_ADDRESS STRING "https://generativelanguage.googleapis.com" "Origin of the generative-AI service; empty leaves the assistant unconfigured")
ferrowin_setting(AI_AVATAR_ADDRESS STRING "" "Image address of the assistant's avatar in the chat; empty shows its initial")
ferrowin_setting(DEMO_MASTER_CONTACT STRING "" "Demo account: master contact")
ferrowin_setting(DEMO_USER_CONTACT STRING "" "Demo account: user contact")
ferrowin_setting(DEMO_PASSWORD STRING "" "Demo account: password")
ferrowin_setting(REQUEST_TIMEOUT_MS STRING "60000" "Transfer time-out of every server request, in milliseconds")
ferrowin_setting(ICON_FONT_DIR PATH "${CMAKE_SOURCE_DIR}/.cache/icon-fonts" "Folder holding the icon fonts fetched by scripts/setup")
ferrowin_setting(SUPPORT_PHONE STRING "" "Support line called from the side menu: +, dial code and number; empty leaves the call button off")
ferrowin_setting(SUPPORT_WHATSAPP STRING "" "Support WhatsApp number: dial code and number, digits only; empty makes the home page's chat button say the chat is not set up")
ferrowin_setting(WHATSAPP_CHAT_ADDRESS STRING "https://wa.me" "Origin of the messaging service's click-to-chat page")

# The settings unit is C++ text, so each value goes into it as a string literal that holds
# exactly its characters: a quote or a backslash in an address or a password must neither
# break the unit nor change what it says. build_settings.cpp.in names the setting
# FERROWIN_<NAME> as @FERROWIN_<NAME>_LITERAL@, quotes included.
function(ferrowin_cxx_string_literal out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE "\r" "\\r" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()
foreach(setting IN LISTS FERROWIN_BUILD_SETTINGS)
  ferrowin_cxx_string_literal(FERROWIN_${setting}_LITERAL "${FERROWIN_${setting}}")
endforeach()
