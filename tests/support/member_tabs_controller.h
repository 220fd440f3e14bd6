#pragma once

#include "app/dataModels/member_info.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/server/api_utils.h"

#include <QLabel>
#include <QObject>

namespace test {

// A two-tab list as a screen writes it, over the demo club's members (tab 1) and
// enquiries (tab 2): each fetch builds on the tab's body with the search text as a
// "$regex" filter and the tab's page, and sends nothing once the last page is in.
class MemberTabsController : public QObject, public ferrowin::TabbedListController {
public:
    using MemberInfo = ferrowin::models::member_info::MemberInfo;

    explicit MemberTabsController(int pageSize)
    {
        totalTabs = 2;
        tab1Title.set(QStringLiteral("Members"));
        tab2Title.set(QStringLiteral("Enquiries"));
        tab1DataModel = ferrowin::listDecoder(ferrowin::models::member_info::memberInfoFromJson);
        tab2DataModel = tab1DataModel;
        fetchTab1 = {
            {"useModel", "MemberInfo"}, {"useSort", "memberNo"}, {"useLimit", pageSize}, {"useMessage", "Member Info"}};
        fetchTab2 = fetchTab1;
    }

    QWidget *tab1builder(QWidget *context, int index) override { return row(0, context, index); }
    QWidget *tab2builder(QWidget *context, int index) override { return row(1, context, index); }
    QCoro::Task<> fetchDataTab1() override { return fetchTab(0, 1); }
    QCoro::Task<> fetchDataTab2() override { return fetchTab(1, 2); }
    void myFormTab1(ferrowin::FormMode, const QString &) override {}
    QCoro::Task<> saveFormData1() override { co_return; }

    // Off: the fetches only count, for tests that set the tab's values themselves.
    bool sends = true;
    int fetches = 0;

private:
    QWidget *row(int tabIndex, QWidget *context, int index)
    {
        return ferrowin::listRowOrProgress(*this, tabIndex, context, index, [this, tabIndex](QWidget *parent, int at) {
            const auto &member = ferrowin::recordAt<MemberInfo>(tab(tabIndex)->data.get(), at);
            auto *label = new QLabel(member.memberName(), parent);
            label->setObjectName(QStringLiteral("memberRow"));
            return label;
        });
    }

    QCoro::Task<> fetchTab(int tabIndex, int status)
    {
        ++fetches;
        const auto members = tab(tabIndex);
        if (!sends || !members->moreData.get())
            co_return;
        Json body = members->fetchBody;
        Json where = {{"status", status}};
        if (!members->searchText.isEmpty())
            where["memberName"] = ferrowin::searchPattern(members->searchText);
        body["useWhere"] = where;
        body["usePage"] = members->usePage.get();
        co_await ferrowin::fetchBodyData(*this, tabIndex, body);
    }
};

}  // namespace test
