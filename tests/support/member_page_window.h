#pragma once

#include "app/dataModels/member_info.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "platform/navigation/router.h"
#include "platform/state/registry.h"
#include "platform/ui/virtual_list.h"
#include "support/form_page_driver.h"
#include "support/layout_check.h"
#include "support/list_rows.h"
#include "support/screen_window_client.h"

#include <QCoreApplication>
#include <QStringList>
#include <QToolButton>

#include <algorithm>
#include <string>

namespace test {

// A member list that a member's page reloads after a save.
class ReloadedMemberList : public QObject, public ferrowin::MemberListController {
public:
    int reloads = 0;
    void initPageData() override { ++reloads; }
    QWidget *tab1builder(QWidget *, int) override { return nullptr; }
    QCoro::Task<> fetchDataTab1() override { co_return; }
    void myFormTab1(ferrowin::FormMode, const QString &) override {}
    QCoro::Task<> saveFormData1() override { co_return; }
};

// A member's page under the register/enquiry list in the shown window, for a member the
// demo club gains before each test; the page's forms open on the generic form page under
// that list. Record is the page's row record, Row the card that shows one.
template <class View, class Controller, class Record, class Row>
class MemberPageWindowClient : public ScreenWindowClient {
protected:
    inline static const QString kList = QStringLiteral("/dashboard/register-enquiry");
    inline static const QString kFormPage = kList + QStringLiteral("/common-area");
    inline static const QString kHome = QStringLiteral("/dashboard/home-page");

    explicit MemberPageWindowClient(QString pageRoute)
        : ScreenWindowClient(PicturesAtEnd::NotAwaited), m_pageRoute(std::move(pageRoute))
    {}

    void arrange() override { member = addMember(QStringLiteral("Meera Iyer")); }

    Json call(const char *endpoint, const Json &body, const char *method = "POST") const
    {
        const auto reply = server.call(QString::fromLatin1(endpoint), body, token, QString::fromLatin1(method));
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.body.value("data", Json());
    }

    Json addMember(const QString &name) const
    {
        return call("common/insertOne", {{"useModel", "MemberInfo"},
                                         {"useData",
                                          {{"memberName", name.toStdString()},
                                           {"memberContact", "9811122233"},
                                           {"countryCode", "91"},
                                           {"memberEmail", "meera@example.com"},
                                           {"regNo", "FW-0777"},
                                           {"status", 1}}}});
    }

    QString methodId(const char *name) const
    {
        const Json docs =
            call("common/getAll", {{"useModel", "PaymentMethod"}, {"useWhere", {{"methodName", name}}}})["docs"];
        return docs.empty() ? QString() : QString::fromStdString(docs.at(0).value("_id", ""));
    }

    // The member's live records of the model.
    size_t storedRecords(const char *model) const
    {
        const Json where = {{"$and", Json::array({{{"memberId", member.value("_id", "")}}, {{"status", 1}}})}};
        return call("common/getAll", {{"useModel", model}, {"useWhere", where}, {"useLimit", 100}})["docs"].size();
    }

    // Once a save has ended, what the desk does when the form is still open: Save again,
    // as the screen offers it.
    void saveAgainWhileOffered(const char *endpoint)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (router.current().name != kFormPage || !formPage())
            return;
        const size_t sent = server.requestsTo(QString::fromLatin1(endpoint)).size();
        save();
        EXPECT_EVENTUALLY(server.requestsTo(QString::fromLatin1(endpoint)).size() > sent && !global.isSubmitting.get());
    }

    // After a save whose reply was lost once the server had stored the record, and what
    // the desk did next: the server holds one record of the model for the member, the form
    // has given way to the member's page, which shows it, and the desk read that it was
    // saved.
    void expectFoundStoredOnce(const char *model)
    {
        EXPECT_EQ(storedRecords(model), 1u);
        EXPECT_EQ(router.current().name, m_pageRoute);
        ASSERT_NE(waitForPage(), nullptr);
        // Later banners may follow it (the member's notice has gone out).
        const auto saved = std::find_if(banners.banners.begin(), banners.banners.end(), [](const auto &banner) {
            return banner.message == QStringLiteral("The server's reply was lost, but the record was saved.");
        });
        ASSERT_NE(saved, banners.banners.end());
        EXPECT_EQ(saved->type, ferrowin::BannerType::Success);
    }

    // After a save that stored nothing and got no reply: the form stays as typed, and the
    // desk read that saving again is safe.
    void expectNothingStoredAndFormKept(const char *model)
    {
        EXPECT_EQ(storedRecords(model), 0u);
        EXPECT_EQ(router.current().name, kFormPage);
        EXPECT_NE(formPage(), nullptr);
        ASSERT_FALSE(banners.banners.empty());
        EXPECT_EQ(banners.banners.back().message,
                  QStringLiteral("The record was not saved. You can press Save again."));
        EXPECT_EQ(banners.banners.back().type, ferrowin::BannerType::Error);
    }

    // The arguments the member list opens the page with.
    ferrowin::nav::RouteArguments pageArguments(int parentTab = 0) const
    {
        const Json profile = ferrowin::models::member_info::MemberInfo::fromJson(member).toJson();
        return {{QStringLiteral("parentBase"), kList},
                {QStringLiteral("parentTab"), parentTab},
                {QStringLiteral("useProfileData"), QVariant::fromValue(profile)}};
    }

    // The page opened over the member list, once its first load is over.
    View *openPage(ferrowin::nav::RouteArguments arguments)
    {
        router.offAllNamed(kHome);
        router.toNamed(kList);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        router.toNamed(m_pageRoute, arguments);
        return waitForPage();
    }

    View *waitForPage()
    {
        EXPECT_EVENTUALLY(page() && controller() && !controller()->isPageLoading.get()
                          && !controller()->isLoadingTab1.get() && !global.isSubmitting.get());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page();
    }

    View *page() const { return shownOn<View>(m_pageRoute); }

    Controller *controller() const { return ferrowin::state::Registry::instance().find<Controller>(); }

    QStringList rowIds() const
    {
        QStringList ids;
        for (const auto &record : controller()->tab1Data.get())
            ids.append(static_cast<const Record &>(*record).id());
        return ids;
    }

    // The card of the row at index, scrolled into view.
    Row *row(int index) const
    {
        ferrowin::ui::VirtualList *list = page() ? page()->listArea()->list() : nullptr;
        if (!list || index < 0)
            return nullptr;
        // The list takes the loaded records in on its next redraw.
        EXPECT_EVENTUALLY(list->rowCount() > index);
        return list->rowCount() > index ? qobject_cast<Row *>(::test::rowInView(list, index)) : nullptr;
    }

    Row *rowOf(const std::string &id) const { return row(rowIds().indexOf(QString::fromStdString(id))); }

    ferrowin::commonArea::CommonAreaView *waitForForm() { return ::test::waitForForm(router, kFormPage); }

    ferrowin::commonArea::CommonAreaView *formPage() const { return ::test::shownFormPage(window); }

    template <typename W>
    W *field(const char *name) const
    {
        return ::test::childNamed<W>(formPage(), name);
    }

    void type(const char *name, const QString &typed) { ::test::retype(formPage(), name, typed); }

    void save() { QTest::mouseClick(::test::childNamed<QToolButton>(formPage(), "saveButton"), Qt::LeftButton); }

    // At each width class, the pages filling the window; the form page's save button
    // floats over the form on purpose.
    void expectLayoutSound()
    {
        if (ferrowin::commonArea::CommonAreaView *form = formPage())
            ::test::declareOverlay(form->findChild<QToolButton *>(QStringLiteral("saveButton")));
        ::test::expectLayoutSound(&window, [this] { router.view()->resize(window.size()); });
    }

    Json member;

private:
    QString m_pageRoute;
};

}  // namespace test
