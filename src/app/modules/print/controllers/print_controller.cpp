/*
 * Runs the print page from its route arguments. onReady reads the document map, works out the
 * return route, the preview actions and the file name, and starts the first fetch; layoutHelper
 * then fills usePdf. printDocument and saveCopy use those bytes, while serverEmail and serverSMS
 * have the server send the same arguments on. Views follow isLoading and lastError. Each coroutine
 * holds a Lifeline and returns without touching members once the controller is gone after a wait.
 */
#include "app/modules/print/controllers/print_controller.h"

#include "app/lockedFiles/export/print_arguments.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/widgets/banners.h"
#include "platform/json/json_text.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/dialogs.h"
#include "platform/services/document_printer.h"
#include "platform/services/pickers.h"
#include "platform/state/async.h"

#include <QDebug>
#include <QSaveFile>

namespace ferrowin::print {
namespace {

using Json = nlohmann::ordered_json;

// The text form of an argument: a text as it is, an absent key as "null", anything else
// as its JSON.
QString textOf(const Json &map, const char *key)
{
    // For example, {"callBack":"home"} gives "home" and a missing key gives "null", so callers
    // compare with "null" rather than test for emptiness.
    const auto found = map.find(key);
    if (found == map.end())
        return QStringLiteral("null");
    if (found->is_string())
        return found->get<QString>();
    return json::dumpText(*found);
}

}  // namespace

PrintController::PrintController(QObject *parent) : state::Controller(parent) {}

void PrintController::onReady()
{
    const std::optional<Json> document = printDocumentOf(arguments());
    // Without a document the page leaves for home at once, and isLoading keeps its initial true.
    if (!document) {
        backToHome();
        return;
    }
    printArguments = *document;
    callBack = textOf(printArguments, "callBack");
    if (const auto given = printArguments.find("parentCallback"); given != printArguments.end() && given->is_object()) {
        parentCallback = routeArgumentsOf(*given);
    } else {
        // When "parentCallback" holds no object, the return route's arguments are taken out of the
        // callBack text itself.
        TabCallback split = splitTabCallback(callBack);
        callBack = std::move(split.route);
        parentCallback = std::move(split.arguments);
    }
    const QString contact = useContact();
    // An absent "useContact" reads as "null", so both that and an empty value leave WhatsApp out;
    // e-mail is always offered, after it.
    if (!contact.isEmpty() && contact != u"null")
        previewActions.append(PreviewAction::WhatsApp);
    previewActions.append(PreviewAction::Email);
    // A "selectedType" of "Invoice" gives "Invoice.pdf"; without the key the name is "null.pdf".
    pdfName = textOf(printArguments, "selectedType") + QStringLiteral(".pdf");
    // Started, not awaited: onReady returns while the fetch runs.
    async::spawn(layoutHelper());
}

QCoro::Task<> PrintController::layoutHelper()
{
    const async::Lifeline life(this);
    isLoading.set(true);
    QString failure;
    try {
        QByteArray pdf = co_await getPdfBuffer(printArguments);
        // Checked before the write, since the controller may have been destroyed during the wait.
        if (life.gone())
            co_return;
        usePdf = std::move(pdf);
    } catch (const ApiError &error) {
        // The failure road has shown the server's message already.
        failure = QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        failure = QStringLiteral("The document could not be read.");
        services::CrashReporter::instance().captureException(error, QStringLiteral("print document"));
        myMaterialBanner(failure, BannerType::Error);
    }
    if (life.gone())
        co_return;
    // lastError is set before isLoading turns false because the view redraws on isLoading and
    // reads lastError then.
    lastError.set(failure);
    isLoading.set(false);
}

QByteArray PrintController::generatePdf() const
{
    return usePdf.value_or(QByteArray());
}

QString PrintController::useEmail() const
{
    const QString address = textOf(printArguments, "useEmail");
    return address == u"null" ? QString() : address;
}

QString PrintController::useContact() const
{
    return textOf(printArguments, "useContact");
}

QCoro::Task<> PrintController::serverEmail(QString address)
{
    const async::Lifeline life(this);
    isLoading.set(true);
    // A copy, so the e-mail keys never reach printArguments and later fetches do not mail again.
    Json body = printArguments;
    body["useThisEmail"] = address;
    body["sendEmail"] = true;
    // The server's confirmation is what counts; the document in the reply is not used.
    const ApiResult reply = co_await tryJsonApi(QStringLiteral("share/getPdf"), HttpVerb::Post, std::move(body));
    if (life.gone())
        co_return;
    // The same order as in layoutHelper: the error first, then the loading flag the view follows.
    lastError.set(reply ? QString() : QStringLiteral("The e-mail could not be sent."));
    isLoading.set(false);
    if (reply)
        myMaterialBanner(QStringLiteral("Email Sent"), BannerType::Success);
}

QCoro::Task<> PrintController::serverSMS()
{
    const async::Lifeline life(this);
    // Built before the wait: GCC 12 destroys a temporary argument of co_await twice.
    services::ConfirmationQuestion question{.title = QStringLiteral("Are you sure?"),
                                            .message = QStringLiteral("Send WhatsApp to +") + useContact(),
                                            .confirmLabel = QStringLiteral("Send"),
                                            .cancelLabel = QStringLiteral("Cancel"),
                                            .safeDefault = true};
    const bool send = co_await services::confirmationDialogs().confirm(std::move(question));
    // A refusal or a destroyed controller ends here without any request.
    if (life.gone() || !send)
        co_return;
    // The page stays usable while the message goes out.
    async::spawn(sendSms(printArguments));
}

QCoro::Task<> PrintController::printDocument()
{
    // Does nothing before a document has been fetched.
    if (usePdf)
        co_await services::documentPrinter().print(*usePdf, pdfName);
}

QCoro::Task<> PrintController::saveCopy()
{
    if (!usePdf)
        co_return;
    // Copied before the picker's wait, so a fetch that finishes meanwhile does not change what
    // gets saved.
    const QByteArray pdf = *usePdf;
    services::FileQuestion question;
    question.caption = QStringLiteral("Save a copy");
    question.nameFilters = QStringList{QStringLiteral("PDF documents (*.pdf)")};
    question.suggestedName = pdfName;
    const QString path = co_await services::filePickers().pickSaveFile(std::move(question));
    // An empty path means the user cancelled the picker.
    if (path.isEmpty())
        co_return;
    QSaveFile file(path);
    // QSaveFile writes beside the target and replaces it only on commit, so a failed open, a short
    // write or a failed commit leaves any existing file as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit()) {
        myMaterialBanner(QStringLiteral("File Saved : ") + path, BannerType::Success);
        co_return;
    }
    myMaterialBanner(QStringLiteral("The file could not be saved: ") + file.errorString(), BannerType::Error);
}

void PrintController::goBack()
{
    replaceRoute(callBack, parentCallback);
}

}  // namespace ferrowin::print
