#pragma once

#include <QString>
#include <chrono>

// Values fixed when the program is built. Every one of them can be replaced at run
// time by the environment variable FERROWIN_<NAME>, which is how tests and the local
// trial point the client at the stand-in server.
namespace ferrowin::settings {

QString serverAddress();                     // FERROWIN_SERVER_ADDRESS
QString reportingAddress();                  // FERROWIN_REPORTING_ADDRESS
QString updateArchiveAddress();              // FERROWIN_UPDATE_ARCHIVE_ADDRESS
QString aiAddress();                         // FERROWIN_AI_ADDRESS
QString aiAvatarAddress();                   // FERROWIN_AI_AVATAR_ADDRESS
QString demoMasterContact();                 // FERROWIN_DEMO_MASTER_CONTACT
QString demoUserContact();                   // FERROWIN_DEMO_USER_CONTACT
QString demoPassword();                      // FERROWIN_DEMO_PASSWORD, a secret (secrets.h)
QString iconFontDirectory();                 // FERROWIN_ICON_FONT_DIR
QString supportPhoneNumber();                // FERROWIN_SUPPORT_PHONE
QString supportWhatsAppNumber();             // FERROWIN_SUPPORT_WHATSAPP
QString whatsAppChatAddress();               // FERROWIN_WHATSAPP_CHAT_ADDRESS
std::chrono::milliseconds requestTimeout();  // FERROWIN_REQUEST_TIMEOUT_MS
// (A request's total deadline is bounds::kRequestDeadline, or FERROWIN_REQUEST_DEADLINE_MS:
// services::requestDeadline.)

// The installed release of this program.
QString installedVersion();

// Derived addresses.
QString apiAddress(const QString &endpoint);  // serverAddress + "/ferrowin/_api/" + endpoint
QString mediaAddress();                       // serverAddress + "/ferrowin/_media/"
QString speedTestAddress();                   // serverAddress + "/5mb.zip"

}  // namespace ferrowin::settings
