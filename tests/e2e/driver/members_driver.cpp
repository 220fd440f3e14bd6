// Loaded into the real program (LD_PRELOAD) by the end-to-end test: after signing in at
// the demo club it opens the members list, searches for the name in E2E_SEARCH, opens the
// first row found and its profile document on the print page. It prints one
// "E2E RESULT:" line; the exit code is 0 once the document is shown.

#include "driver_support.h"

#include <QToolButton>

namespace {

class Driver : public e2e::SignInDriver {
protected:
    void afterShell() override
    {
        if (QWidget *print = e2e::visibleWidget(QStringLiteral("printView"))) {
            if (e2e::visibleWidget(QStringLiteral("pdfPreview")))
                e2e::finish(0, "print page shown");
            else if (e2e::visibleWidget(QStringLiteral("printError")))
                e2e::finish(5, "the print page shows an error");
            (void)print;
            return;
        }
        QWidget *list = e2e::visibleWidget(QStringLiteral("registerEnquiryView"));
        if (!list) {
            if (auto *tab = e2e::visibleNamed<QToolButton>(QStringLiteral("Register/Enquiry"))) {
                e2e::step("open the members list");
                QTest::mouseClick(tab, Qt::LeftButton);
            }
            return;
        }
        QWidget *members = e2e::inside<QWidget>(list, QStringLiteral("tabDisplayArea0"));
        auto *search = members ? members->findChild<QLineEdit *>() : nullptr;
        const QString wanted = qEnvironmentVariable("E2E_SEARCH");
        // The search row shows once the first page is in.
        if (!search || !search->isVisible())
            return;
        if (!m_searched) {
            e2e::step("search");
            QTest::keyClicks(search, wanted);
            QTest::keyClick(search, Qt::Key_Return);
            m_searched = true;
            return;
        }
        QWidget *row = e2e::visibleWidget(QStringLiteral("memberRow"));
        // A row's name begins with its member's name.
        if (!row
            || (row->accessibleName() != wanted && !row->accessibleName().startsWith(wanted + QStringLiteral(", "))))
            return;
        if (auto *share = e2e::inside<QToolButton>(row, QStringLiteral("shareProfile")); share && share->isVisible()) {
            e2e::step("open the profile document");
            QTest::mouseClick(share, Qt::LeftButton);
        } else if (auto *expand = e2e::inside<QToolButton>(row, QStringLiteral("expandButton"))) {
            e2e::step("open the row");
            QTest::mouseClick(expand, Qt::LeftButton);
        }
    }

private:
    bool m_searched = false;
};

void startDriver()
{
    new Driver;  // lives until the program ends
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
