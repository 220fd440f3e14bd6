#pragma once

#include "app/dataModels/member_info.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/members/member_list_page.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/routes/app_pages.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "support/shell_fixture.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/ui/virtual_list.h"
#include "support/form_page_driver.h"
#include "support/list_rows.h"
#include "support/shell_fixture.h"
#include "support/shown_widget.h"
#include "support/wait.h"

#include <QLineEdit>
#include <QToolButton>

namespace test {

// A member sub-page with a form (MemberListPage) opened from a member list inside the
// signed-in shell, with its form on the generic form page under that list.
template <class View, class Controller>
class MemberPageTest : public ShellScreenTest {
protected:
    using Json = nlohmann::ordered_json;
    using MemberInfo = ferrowin::models::member_info::MemberInfo;

    inline static const QString kList = QStringLiteral("/dashboard/active-expiring");
    inline static const QString kFormPage = kList + QStringLiteral("/common-area");

    Controller *pageController() const { return ferrowin::state::Registry::instance().find<Controller>(); }

    View *page() const { return ::test::shownChild<View>(*router.view()); }

    // The member of the demo club with this id, as the member lists hand it on.
    MemberInfo memberWithId(const std::string &id) const
    {
        const auto reply =
            server.call(QStringLiteral("common/getAll"),
                        {{"useModel", "MemberInfo"}, {"useWhere", {{"_id", id}}}, {"useLimit", 1}}, token);
        return MemberInfo::fromJson(reply.body["data"]["docs"].at(0));
    }

    // The live records of the collection for the member, in the order given.
    Json recordsOf(const char *model, const MemberInfo &member, const Json &sort) const
    {
        return server
            .call(QStringLiteral("common/getAll"),
                  {{"useModel", model},
                   {"useWhere", {{"$and", Json::array({{{"memberId", member.id().toStdString()}}, {{"status", 1}}})}}},
                   {"useSort", sort},
                   {"useLimit", 1000}},
                  token)
            .body["data"]["docs"];
    }

    View *openPage(const MemberInfo &member, int parentTab = 1)
    {
        router.offAllNamed(kList);
        // The list's own load ends before the log clears, so it never counts as the page's.
        expectRequestsSettled();
        server.reset();
        router.toNamed(
            pageRoute(),
            ferrowin::MemberPageArguments{kList, parentTab, QVariant::fromValue(member.toJson())}.toArguments());
        waitForPage();
        return page();
    }

    void waitForPage()
    {
        EXPECT_EVENTUALLY(router.current().name == pageRoute() && pageController()
                          && !pageController()->isPageLoading.get() && !pageController()->isLoadingTab1.get() && page()
                          && !global.isSubmitting.get());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }

    virtual QString pageRoute() const = 0;

    QWidget *row(int index) { return ::test::rowInView(page()->listArea()->list(), index); }

    ferrowin::commonArea::CommonAreaView *form() const
    {
        return ::test::shownChild<ferrowin::commonArea::CommonAreaView>(*router.view());
    }

    ferrowin::commonArea::CommonAreaView *waitForForm()
    {
        ferrowin::commonArea::CommonAreaView *page = ::test::waitForForm(router, kFormPage);
        settle();
        return page;
    }

    template <class Field = ferrowin::forms::Field>
    Field *field(const char *name) const
    {
        return form() ? form()->template findChild<Field *>(QString::fromLatin1(name)) : nullptr;
    }

    void type(const char *name, const QString &text)
    {
        QLineEdit *edit = field<ferrowin::forms::TextField>(name)->lineEdit();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }

    void save()
    {
        QTest::mouseClick(form()->template findChild<QToolButton *>(QStringLiteral("saveButton")), Qt::LeftButton);
        settle();
    }

    // What the open form's fields hold now, in field order.
    Json shownValues() const
    {
        form()->form()->save();
        return form()->form()->values().toJson();
    }

    // The layout check of the shell at each width; the form page's save button floats
    // over the form on purpose.
    void expectPageLayoutSound()
    {
        if (ferrowin::commonArea::CommonAreaView *shown = form())
            ::test::declareOverlay(shown->template findChild<QToolButton *>(QStringLiteral("saveButton")));
        expectShellLayoutSound([] { settle(); });
    }

    // Sent body keys in order, each compared on its own so that a fault names its key.
    static void expectSameKeys(const Json &sent, const Json &expected)
    {
        ASSERT_EQ(sent.size(), expected.size()) << sent.dump();
        auto key = sent.begin();
        for (auto want = expected.begin(); want != expected.end(); ++want, ++key) {
            EXPECT_EQ(key.key(), want.key());
            EXPECT_EQ(key.value().dump(), want.value().dump()) << want.key();
        }
    }
};

}  // namespace test
