#pragma once

#include <QWidget>

namespace ferrowin {

class NetworkIssueController;

// The logo and a waiting text, the network's fault in the error colour; nothing reacts
// to input.
class NetworkIssueView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kWaitingText = QStringLiteral("Getting things ready.");
    static inline const QString kNetworkIssueText =
        QStringLiteral("Network issue detected. Please try again using a different network connection.");

    explicit NetworkIssueView(const NetworkIssueController &controller, QWidget *parent = nullptr);
};

}  // namespace ferrowin
