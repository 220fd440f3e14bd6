#pragma once

#include "support/shell_fixture.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "platform/state/registry.h"
#include "support/form_page_driver.h"
#include "support/list_search.h"
#include "support/shown_widget.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QToolButton>

namespace test {

// A screen of one list inside the signed-in shell, its forms on the generic form page.
template <class View, class Controller>
class ShellListScreenTest : public ShellScreenTest {
protected:
    explicit ShellListScreenTest(QString route) : m_route(std::move(route)) {}

    Controller *listController() const { return ferrowin::state::Registry::instance().find<Controller>(); }

    View *screen() const { return ::test::shownChild<View>(*router.view()); }

    auto reads() const { return server.requestsTo(QStringLiteral("common/getAll")); }

    // Until the list has asked for a page since the server's log was last reset and has
    // taken the reply in.
    void waitForList()
    {
        EXPECT_EVENTUALLY(router.current().name == m_route && listController() && screen() && !reads().empty()
                          && !listController()->isLoadingTab1.get() && !global.isSubmitting.get());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }

    View *openScreen()
    {
        server.reset();
        router.offAllNamed(m_route);
        waitForList();
        return screen();
    }

    void search(const QString &text)
    {
        ::test::searchFor(screen()->listArea()->searchField(), text);
        waitForList();
    }

    ferrowin::commonArea::CommonAreaView *form() const { return ::test::shownFormPage(*router.view()); }

    void type(const char *field, const QString &text) { ::test::retype(form(), field, text); }

private:
    QString m_route;
};

}  // namespace test
