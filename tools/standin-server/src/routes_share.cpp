/*
 * Builds member documents and messages and takes media uploads. getPdf gets a title and text lines
 * from documentLines, renders them with renderPdf and returns the bytes as a Buffer-style JSON
 * object, optionally sending an e-mail; sendSms spends one unit of the business smsLimit per
 * WhatsApp message written by messageText; upload stores Base64 file data in one of two media
 * folders under a generated name. Records named by id in the body are fetched through required,
 * which refuses when one is missing, and money and day format values for display.
 */
#include "api.h"
#include "api_error.h"
#include "crypto.h"
#include "dates.h"
#include "json_util.h"
#include "memberships.h"
#include "pdf.h"

#include <cstdio>

namespace standin {
namespace {

// 10 << 20 is 10,485,760 bytes, compared with the decoded size, not the Base64 text.
constexpr std::size_t kMaxUploadBytes = 10u << 20;

// A value that is not a number prints as 0.00; 1234.5 prints as 1234.50.
std::string money(const Json &value)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", value.is_number() ? value.get<double>() : 0.0);
    return buffer;
}

std::string day(const Json &value)
{
    return dates::toText(dayOf(value));
}

// Refuses with the collection named in the message, e.g. "No GymPackage record with this id".
const Json &required(const Club &club, const std::string &collection, const std::string &id)
{
    const Json *doc = club.findById(collection, id);
    if (!doc)
        refuse("No " + collection + " record with this id");
    return *doc;
}

// Every kind starts with the member's name, regNo and contact, so selectedId must name a member
// even before the kind is checked; title is set as an out parameter.
std::vector<std::string> documentLines(const Club &club, const Json &body, std::string &title)
{
    const std::string kind = textOf(body, "selectedType");
    const Json &member = required(club, "MemberInfo", textOf(body, "selectedId"));
    std::vector<std::string> lines = {
        "Member: " + textOf(member, "memberName") + " (" + textOf(member, "regNo") + ")",
        "Contact: +" + textOf(member, "countryCode") + " " + textOf(member, "memberContact"),
    };
    if (kind == "profile") {
        title = "Member Profile";
        lines.push_back("Date of birth: " + day(memberOf(member, "memberDob")));
        lines.push_back("Joined: " + day(memberOf(member, "memberEntryDate")));
        lines.push_back("Address: " + textOf(member, "memberAddress"));
    } else if (kind == "transaction") {
        title = "Payment Receipt";
        const Json &entry = required(club, "MemberTransaction", textOf(body, "transactionId"));
        lines.push_back("Date: " + day(memberOf(entry, "transDate")));
        lines.push_back("Amount: " + money(memberOf(entry, "transAmount")) + " (" + textOf(entry, "transType") + ")");
        lines.push_back("Remarks: " + textOf(entry, "transDescription"));
        lines.push_back("Balance: " + money(memberOf(body, "nowBalance")));
    } else if (kind == "subscription") {
        title = "Subscription Invoice";
        const Json &subscription = required(club, "MemberSubscription", textOf(body, "subscriptionId"));
        const Json *package = club.findById("GymPackage", textOf(subscription, "subsPackage"));
        lines.push_back("Invoice: " + textOf(subscription, "invNumberDisplay"));
        // A subscription whose package no longer exists shows "-".
        lines.push_back("Package: " + (package ? textOf(*package, "packageName") : std::string("-")));
        lines.push_back("From " + day(memberOf(subscription, "subsActivation")) + " to "
                        + day(memberOf(subscription, "subsExpiry")));
        lines.push_back("Net payable: " + money(memberOf(subscription, "subsNetPayable"))
                        + ", paid: " + money(memberOf(subscription, "subsPaidAmount"))
                        + ", balance: " + money(memberOf(subscription, "subsBalanceAmount")));
    } else if (kind == "workout" || kind == "nutrition") {
        // Both kinds read one Purpose plan; nutrition prints each day's free text, workout looks
        // up the ExercisePlan ids in that day's list.
        title = kind == "workout" ? "Workout Plan" : "Diet Chart";
        const Json &plan = required(club, "Purpose", textOf(body, "purposeId"));
        lines.push_back("Plan: " + textOf(plan, "purposeName"));
        for (const char *weekday : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}) {
            if (kind == "nutrition") {
                lines.push_back(std::string(weekday) + ": " + textOf(plan, std::string("nutrition") + weekday));
                continue;
            }
            std::string names;
            // Ids that are not strings or name no plan are skipped; ids [a, b] with b missing
            // print only a's name, and a day left with none prints "Rest".
            for (const Json &id : memberOf(plan, std::string("workout") + weekday)) {
                const Json *exercisePlan =
                    id.is_string() ? club.findById("ExercisePlan", id.get<std::string>()) : nullptr;
                if (exercisePlan)
                    names += (names.empty() ? "" : ", ") + textOf(*exercisePlan, "exercisePlanName");
            }
            lines.push_back(std::string(weekday) + ": " + (names.empty() ? "Rest" : names));
        }
    } else {
        refuse("Unknown document \"" + kind + "\"");
    }
    return lines;
}

// The rendered title has the business name and " - " in front when a business record exists.
Reply getPdf(Call &call)
{
    const Club &club = call.requireClub();
    std::string title;
    const std::vector<std::string> lines = documentLines(club, call.body, title);
    const Json *business = club.business();
    const std::string pdf = renderPdf((business ? textOf(*business, "businessName") + " - " : "") + title, lines);
    Json bytes = Json::array();
    // Each byte goes in as 0 to 255 through unsigned char, giving the type/data array form of a
    // Buffer.
    for (unsigned char c : pdf)
        bytes.push_back(static_cast<int>(c));
    std::string message = "Document Ready";
    // sendEmail needs useThisEmail; the attachment is named after selectedType, e.g.
    // "profile.pdf".
    if (flagOf(call.body, "sendEmail")) {
        const std::string to = textOf(call.body, "useThisEmail");
        if (to.empty())
            refuse("An e-mail address is required");
        call.send("email", to, title, {{"attachment", textOf(call.body, "selectedType") + ".pdf"}});
        message = "Mail Sent Successfully";
    }
    return {{{"pdfServerBuffer", {{"type", "Buffer"}, {"data", std::move(bytes)}}}}, message};
}

// Expiring and Expired read the subscription's expiry date, or "-" when it is not found; any other
// kind falls back to a generic line naming the kind.
std::string messageText(const Club &club, const Json &body)
{
    const std::string kind = textOf(body, "selectedType");
    const std::string name = textOf(body, "useName");
    if (kind == "followUp")
        return "Dear " + name + ", thank you for visiting us. We would be glad to see you again.";
    if (kind == "Expiring" || kind == "Expired") {
        const Json *subscription = club.findById("MemberSubscription", textOf(body, "subscriptionId"));
        const std::string until = subscription ? day(memberOf(*subscription, "subsExpiry")) : std::string("-");
        return "Dear " + name + ", your membership " + (kind == "Expiring" ? "expires on " : "expired on ") + until
               + ". Please renew it.";
    }
    if (kind == "clearDues")
        return "Dear " + name + ", an amount of " + money(memberOf(body, "useBalance")) + " is due. Please clear it.";
    if (kind == "transaction")
        return "Dear " + name + ", we received your payment. Balance due: " + money(memberOf(body, "nowBalance")) + ".";
    return "Dear " + name + ", your " + kind + " document is ready.";
}

// Refuses an empty contact, a missing business record or an smsLimit of zero or less; otherwise
// the limit drops by one, e.g. 5 to 4, before the message goes out.
Reply sendSms(Call &call)
{
    Club &club = call.requireClub();
    const std::string to = textOf(call.body, "useContact");
    if (to.empty())
        refuse("No contact to send to");
    const Json *business = club.business();
    if (!business || integerOf(*business, "smsLimit") <= 0)
        refuse("Low WhatsApp Balance");
    (*club.editBusiness())["smsLimit"] = integerOf(*business, "smsLimit") - 1;
    call.send("whatsapp", to, messageText(club, call.body), {{"selectedType", textOf(call.body, "selectedType")}});
    return {nullptr, "Message Sent Successfully"};
}

Reply upload(Call &call)
{
    Club &club = call.requireClub();
    // The folder is the text after the endpoint's last '/', so "common/media/documents" gives
    // "documents"; only profilePicture and documents are accepted.
    const std::string folder = call.endpoint.substr(call.endpoint.rfind('/') + 1);
    if (folder != "profilePicture" && folder != "documents")
        refuse("Unknown media folder \"" + folder + "\"");
    std::string name = textOf(call.body, "fileName");
    std::string bytes;
    if (!isSafeName(name) || name.find('.') == std::string::npos)
        refuse("\"fileName\" must be a plain file name with an extension");
    // Data that fails to decode or decodes to nothing is refused.
    if (!crypto::base64Decode(textOf(call.body, "fileData"), bytes) || bytes.empty())
        refuse("\"fileData\" must be Base64");
    if (bytes.size() > kMaxUploadBytes)
        refuse("The file is too large");
    // Stored under a name of its own that nobody can guess; two uploads of one name keep both.
    std::string stored = unguessableMediaName(name);
    // A fresh name is drawn until none of the folder's media has it.
    while (club.media(folder, stored))
        stored = unguessableMediaName(name);
    club.putMedia(folder, stored, std::move(bytes));
    name = std::move(stored);
    // The reply carries the stored name, not the name the client sent.
    return {name, "File Uploaded Successfully"};
}

}  // namespace

void addShareRoutes(Api &api)
{
    api.add("share/getPdf", "POST", Access::Token, getPdf);
    api.add("share/sendSms", "POST", Access::Token, sendSms);
    api.add("common/media/", "POST", Access::Token, upload);
}

}  // namespace standin
