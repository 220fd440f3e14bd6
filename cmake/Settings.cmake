# Settings fixed at build time. Each one is compiled into the settings unit and can be
# overridden at run time by the environment variable FERROWIN_<NAME>.
set(FERROWIN_SERVER_ADDRESS "http://127.0.0.1:8710" CACHE STRING "Club server origin (scheme and host, no trailing slash)")
set(FERROWIN_REPORTING_ADDRESS "" CACHE STRING "Crash-report address (DSN form: https://KEY@HOST/PROJECT); empty turns reporting off")
set(FERROWIN_UPDATE_ARCHIVE_ADDRESS "" CACHE STRING "Origin of the update archive")
set(FERROWIN_AI_ADDRESS "" CACHE STRING "Address of the generative-AI service")
set(FERROWIN_DEMO_MASTER_CONTACT "" CACHE STRING "Demo account: master contact")
set(FERROWIN_DEMO_USER_CONTACT "" CACHE STRING "Demo account: user contact")
set(FERROWIN_DEMO_PASSWORD "" CACHE STRING "Demo account: password")
set(FERROWIN_REQUEST_TIMEOUT_MS "60000" CACHE STRING "Transfer time-out of every server request, in milliseconds")
set(FERROWIN_ICON_FONT_DIR "${CMAKE_SOURCE_DIR}/build/icon-fonts" CACHE PATH "Folder holding the icon fonts fetched by scripts/setup")
set(FERROWIN_SUPPORT_PHONE "" CACHE STRING "Support line called from the side menu: +, dial code and number; empty leaves the call button off")
set(FERROWIN_SUPPORT_WHATSAPP "" CACHE STRING "Support WhatsApp number: dial code and number, digits only; empty leaves the home page's chat button off")
set(FERROWIN_WHATSAPP_CHAT_ADDRESS "https://wa.me" CACHE STRING "Origin of the messaging service's click-to-chat page")
