#pragma once

#include "platform/navigation/navigator.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

namespace ferrowin::print {

// One document that the server renders as PDF, described entirely by the route's
// arguments (sent unchanged as the body of "share/getPdf"): shown, printed, saved as a
// copy, mailed or sent by WhatsApp through the server, then left for the page it came
// from.
class PrintController final : public state::Controller {
    Q_OBJECT
public:
    // The page's own actions after print and save: WhatsApp (only with "useContact") and
    // e-mail, in this order.
    enum class PreviewAction { WhatsApp, Email };

    explicit PrintController(QObject *parent = nullptr);

    // The document map as received, in its key order.
    nlohmann::ordered_json printArguments = nlohmann::ordered_json::object();
    // The return route and its arguments.
    QString callBack;
    nav::RouteArguments parentCallback;
    // The last document fetched; none until a fetch has succeeded.
    std::optional<QByteArray> usePdf;
    // A fetch or an e-mail request runs.
    state::Observable<bool> isLoading{true};
    // Why the last fetch or e-mail failed; "" after one that succeeded.
    state::Observable<QString> lastError;
    QList<PreviewAction> previewActions;
    // "selectedType" followed by ".pdf".
    QString pdfName;

    // Fetches the document anew. The loading state ends whatever the outcome: a failure
    // keeps the last document.
    QCoro::Task<> layoutHelper();
    // The bytes of the last document; empty before the first one.
    QByteArray generatePdf() const;
    // The address the e-mail dialog starts with.
    QString useEmail() const;
    // The dial code and number of the WhatsApp action, as the argument holds them.
    QString useContact() const;

    // Has the server mail the document to address; "Email Sent" once it confirms.
    QCoro::Task<> serverEmail(QString address);
    // Asks, then has the server send the document by WhatsApp; not awaited.
    QCoro::Task<> serverSMS();
    // The system's print dialog with the document.
    QCoro::Task<> printDocument();
    // Saves a copy where the user chooses.
    QCoro::Task<> saveCopy();
    // Replaces the page by the return route.
    void goBack();

protected:
    void onReady() override;
};

}  // namespace ferrowin::print
