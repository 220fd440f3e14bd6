// Loaded into the real program (LD_PRELOAD) by the club-day end-to-end tests: it plays a
// day at the demo club through the screens' widgets, as the run named in E2E_SCENARIO:
//   frontDesk    the administrator's day at the front desk, from sign-in to sign-out
//   memberPages  every sub-page of the member named in E2E_MEMBER
//   limited      the limited login: its menus, and an edit it may not make
// Every step prints "E2E STEP <name> ok"; the first that does not end in time prints
// "E2E STEP <name> FAILED" with what the screen showed, and ends the run.

#include "steps.h"

#include <QToolButton>

#include <memory>

namespace {

using e2e::Step;
using e2e::Steps;

// Returns an empty string when the variable is unset, so a missing E2E_SCENARIO or contact simply
// flows on as empty text rather than failing here.
QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// --- Where the menus lead -----------------------------------------------------------

// The page a menu entry opens, by the object name of its view.
struct Page {
    // Key passed to pageShown, openSideEntry and the member-page steps; for a member's sub-pages
    // it is also the object name of the row action, so one string both opens the page and finds
    // it.
    QString id;
    // Object name searched among the descendants of every top-level window; several widgets may
    // share it, and only a visible one counts.
    QString view;
};

const QList<Page> &pages()
{
    // Function-local static, built on the first call and reused after that; ids are unique, so a
    // lookup matches at most one entry.
    static const QList<Page> all = {
        {QStringLiteral("home"), QStringLiteral("homePageView")},
        {QStringLiteral("registerEnquiry"), QStringLiteral("registerEnquiryView")},
        {QStringLiteral("renewedPending"), QStringLiteral("renewedPendingView")},
        {QStringLiteral("activeExpiring"), QStringLiteral("activeExpiringView")},
        {QStringLiteral("expiredNonactive"), QStringLiteral("expiredNonactiveView")},
        {QStringLiteral("paymentRecord"), QStringLiteral("paymentRecordView")},
        {QStringLiteral("birthday"), QStringLiteral("birthdayView")},
        {QStringLiteral("attendance"), QStringLiteral("attendanceView")},
        {QStringLiteral("generalNotes"), QStringLiteral("generalNotesView")},
        {QStringLiteral("artificialIntelligence"), QStringLiteral("artificialIntelligenceView")},
        {QStringLiteral("purpose"), QStringLiteral("purposeView")},
        {QStringLiteral("planExercise"), QStringLiteral("planExerciseView")},
        {QStringLiteral("packPayments"), QStringLiteral("packPaymentsView")},
        {QStringLiteral("loginControls"), QStringLiteral("loginControlsView")},
        {QStringLiteral("bizSettings"), QStringLiteral("bizSettingsView")},
        // A member's sub-pages, by the object name of the row action that opens them.
        {QStringLiteral("member-subscription"), QStringLiteral("memberSubscriptionView")},
        {QStringLiteral("member-workout"), QStringLiteral("memberWorkoutView")},
        {QStringLiteral("member-nutrition"), QStringLiteral("memberNutritionView")},
        {QStringLiteral("member-measurements"), QStringLiteral("memberMeasurementsView")},
        {QStringLiteral("member-attendance"), QStringLiteral("memberAttendanceView")},
        {QStringLiteral("member-media"), QStringLiteral("memberMediaView")},
        {QStringLiteral("member-accounts"), QStringLiteral("memberAccountsView")},
        {QStringLiteral("shareProfile"), QStringLiteral("printView")},
    };
    return all;
}

// Finds the table entry for the id, then walks every top-level window and returns the first
// visible widget with that entry's view name. An id missing from the table, or a page that exists
// but is hidden, gives nullptr.
QWidget *shownPage(const QString &id)
{
    for (const Page &page : pages()) {
        if (page.id != id)
            continue;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            for (QWidget *view : window->findChildren<QWidget *>(page.view)) {
                if (view->isVisible())
                    return view;
            }
        }
    }
    return nullptr;
}

Step pageShown(const QString &id)
{
    // The id is captured by value, so the step stays valid after the caller's string is gone; for
    // "home" the step is named "home shown". A step for an id missing from pages() can never
    // finish.
    return {id + QStringLiteral(" shown"), [id] { return shownPage(id) != nullptr; }};
}

// --- The shell ------------------------------------------------------------------------

QWidget *topTab(const QString &title)
{
    // Looks only inside the visible top tab bar, passing an empty object name and the tab's title.
    // If the bar is not shown, no button is found.
    return e2e::shownNamedIn<QToolButton>(e2e::visibleWidget(QStringLiteral("topTabBar")), {}, title);
}

QWidget *sideEntry(const QString &id)
{
    // Object names follow a fixed prefix plus the page id; "attendance" gives
    // "sideMenuEntry_attendance". Only a visible entry is returned, so entries of a folded group
    // are not found.
    return e2e::visibleWidget(QStringLiteral("sideMenuEntry_") + id);
}

// The ids of the side menu's entries, in their order, with the groups opened.
QStringList sideEntries()
{
    // Stays empty when the side menu is not shown, which keeps the "menus listed" step unfinished.
    QStringList ids;
    QWidget *menu = e2e::visibleWidget(QStringLiteral("sideMenu"));
    if (!menu)
        return ids;
    // findChildren returns descendants whether visible or not, so entries of folded groups are
    // listed too. Buttons named with the "sideMenuGroupHeader_" prefix do not match. mid() strips
    // the 14-character prefix, leaving the page id.
    for (QWidget *entry : menu->findChildren<QPushButton *>()) {
        if (entry->objectName().startsWith(u"sideMenuEntry_"))
            ids << entry->objectName().mid(int(qstrlen("sideMenuEntry_")));
    }
    return ids;
}

QStringList topTabs()
{
    // Unlike the side menu, only visible buttons whose names start with "tab" count. Each is
    // reported by its accessible name rather than its text.
    QStringList titles;
    if (QWidget *bar = e2e::visibleWidget(QStringLiteral("topTabBar"))) {
        for (QToolButton *tab : bar->findChildren<QToolButton *>()) {
            if (tab->objectName().startsWith(u"tab") && tab->isVisible())
                titles << tab->accessibleName();
        }
    }
    return titles;
}

Steps signIn(const QString &userContact)
{
    // Three steps in a fixed order: the introduction is passed first, then the login view is
    // filled, and the last step waits for the shell. The contact is captured by value.
    return {
        {QStringLiteral("introduction passed"), [] { return e2e::passIntroduction(); }},
        {QStringLiteral("sign in"),
         [userContact] { return e2e::signInAs(e2e::visibleWidget(QStringLiteral("loginView")), userContact); }},
        {QStringLiteral("shell shown"), [] { return e2e::shellShown(); }},
    };
}

Steps openTopTab(const QString &title, const QString &id)
{
    return {{QStringLiteral("open the top tab ") + title, [title] { return e2e::click(topTab(title)); }},
            pageShown(id)};
}

Steps openSideEntry(const QString &id)
{
    // Shared through the pointer, so every try of the lambda below uses the same pacing state
    // between calls.
    auto pace = std::make_shared<e2e::Pace>();
    return {{QStringLiteral("open the side menu entry ") + id,
             [id, pace] {
                 // A visible entry is clicked, and the step ends on what click reports; the page
                 // check follows as its own step.
                 if (QWidget *entry = sideEntry(id))
                     return e2e::click(entry);
                 // An entry of a folded group: open the group first.
                 QWidget *menu = e2e::visibleWidget(QStringLiteral("sideMenu"));
                 // With no menu, the loop runs over an empty list. The group name is cut from
                 // every button, but it is only used after the prefix test has passed. A header is
                 // clicked only while its body is hidden and the pace allows, so an open group is
                 // not folded again.
                 for (QPushButton *header : menu ? menu->findChildren<QPushButton *>() : QList<QPushButton *>()) {
                     const QString group = header->objectName().mid(int(qstrlen("sideMenuGroupHeader_")));
                     if (header->objectName().startsWith(u"sideMenuGroupHeader_")
                         && !e2e::shownIn(menu, QStringLiteral("sideMenuGroupBody_") + group) && pace->due())
                         e2e::click(header);
                 }
                 // This path never finishes the step: the next try finds the entry once its group
                 // has opened.
                 return false;
             }},
            pageShown(id)};
}

// Prints what the menus offer, for the test to compare, and opens every entry.
Steps everyMenuEntry()
{
    Steps steps;
    // Waits until both menus have something to list, then prints each one as a single comma-joined
    // line for the test to compare with what it expects.
    steps.push_back({QStringLiteral("menus listed"), [] {
                         const QStringList side = sideEntries();
                         const QStringList top = topTabs();
                         if (side.isEmpty() || top.isEmpty())
                             return false;
                         e2e::report("E2E SIDE MENU %s\n", side.join(u','));
                         e2e::report("E2E TOP MENU %s\n", top.join(u','));
                         return true;
                     }});
    // Each title is matched through topTab against the tab's accessible name. Each id must be one
    // of the pages() ids so that its pageShown step can finish.
    const std::pair<const char *, const char *> tabs[] = {
        {"Home", "home"},
        {"Register/Enquiry", "registerEnquiry"},
        {"Renewed/Pending", "renewedPending"},
        {"Active/Expiring", "activeExpiring"},
        {"Expired/Non-Active", "expiredNonactive"},
    };
    for (const auto &[title, id] : tabs)
        append(steps, openTopTab(QString::fromLatin1(title), QString::fromLatin1(id)));
    // The side entries this login sees, as listed above.
    const QStringList wanted = env("E2E_SIDE_ENTRIES").split(u',', Qt::SkipEmptyParts);
    for (const QString &id : wanted)
        append(steps, openSideEntry(id));
    return steps;
}

// --- The members list -----------------------------------------------------------------

QWidget *membersList()
{
    // The members list is the registerEnquiry page; every list helper below returns null while
    // that page is hidden.
    return shownPage(QStringLiteral("registerEnquiry"));
}

// The list's tab (0 members, 1 enquiries) shown.
Steps openListTab(int tab)
{
    // The first step ends at once when the list is already shown; otherwise it ends on the click
    // of the Register/Enquiry tab.
    return {
        {QStringLiteral("members list open"),
         [] { return membersList() != nullptr || e2e::click(topTab(QStringLiteral("Register/Enquiry"))); }},
        {QStringLiteral("list tab %1 shown").arg(tab),
         [tab] {
             // The list may still be appearing after the tab click, so a missing list just means
             // "not yet".
             QWidget *list = membersList();
             if (!list)
                 return false;
             // A tab counts as shown when its display area is visible: tab 1 looks for
             // "tabDisplayArea1" and clicks "tabBarTab1" until it appears.
             if (e2e::shownIn(list, QStringLiteral("tabDisplayArea%1").arg(tab)))
                 return true;
             e2e::click(e2e::shownIn(list, QStringLiteral("tabBarTab%1").arg(tab)));
             return false;
         }},
    };
}

QWidget *memberRow(const QString &name)
{
    // Rows are looked for only inside tab 0's display area, so a member on the enquiries tab is
    // not found here.
    return e2e::shownRowIn(e2e::shownIn(membersList(), QStringLiteral("tabDisplayArea0")), QStringLiteral("memberRow"),
                           name);
}

// The member's row found through the search and opened, its actions showing.
Steps findMember(const QString &name)
{
    Steps steps = openListTab(0);
    // Ends as soon as the row is shown. Otherwise the name is typed and Return pressed only when
    // the search field does not already hold it, so later tries wait for results instead of
    // retyping.
    steps.push_back({QStringLiteral("search for ") + name, [name] {
                         if (memberRow(name))
                             return true;
                         auto *search = e2e::shownIn<QLineEdit>(membersList(), QStringLiteral("searchTab0"));
                         if (!search || search->text() == name)
                             return false;
                         e2e::retype(search, name);
                         QTest::keyClick(search, Qt::Key_Return);
                         return false;
                     }});
    auto pace = std::make_shared<e2e::Pace>();
    // Clicks the expand button, paced by the shared Pace, until the row's actions are shown; a row
    // not yet listed keeps the step waiting.
    steps.push_back({QStringLiteral("row of ") + name + QStringLiteral(" opened"), [name, pace] {
                         QWidget *row = memberRow(name);
                         if (!row)
                             return false;
                         if (e2e::shownIn(row, QStringLiteral("memberActions")))
                             return true;
                         if (pace->due())
                             e2e::click(e2e::shownIn(row, QStringLiteral("expandButton")));
                         return false;
                     }});
    return steps;
}

Steps openMemberPage(const QString &name, const QString &action)
{
    Steps steps = findMember(name);
    // The action string is both the object name of the button inside the row and the pages() id
    // checked next.
    steps.push_back({QStringLiteral("open ") + action + QStringLiteral(" of ") + name,
                     [name, action] { return e2e::click(e2e::shownIn(memberRow(name), action)); }});
    // With a name like "member-media", the page looked for is "memberMediaView".
    steps.push_back(pageShown(action));
    return steps;
}

Steps backToTheList(const QString &action)
{
    // Done only when the list is back and the sub-page is gone. Otherwise it clicks the page's own
    // back button, or the Register/Enquiry tab when the page has none.
    return {{QStringLiteral("back from ") + action, [action] {
                 if (membersList() && !shownPage(action))
                     return true;
                 QWidget *page = shownPage(action);
                 if (QWidget *back = e2e::shownIn(page, QStringLiteral("backButton")))
                     e2e::click(back);
                 else
                     e2e::click(topTab(QStringLiteral("Register/Enquiry")));
                 return false;
             }}};
}

// --- Forms ----------------------------------------------------------------------------

Step formShown(const QString &what)
{
    // `what` only names the step; any open form page ends it, whatever its kind.
    return {what + QStringLiteral(" form shown"), [] { return e2e::formPage() != nullptr; }};
}

Step fill(const QString &field, const QString &text)
{
    // typeIntoField and writeIntoField are different helpers, so fill and write are not
    // interchangeable for a field.
    return {QStringLiteral("type ") + field, [field, text] { return e2e::typeIntoField(field, text); }};
}

Step write(const QString &field, const QString &text)
{
    // Used for the description and remarks fields, which the steps always fill through this helper
    // rather than fill.
    return {QStringLiteral("write ") + field, [field, text] { return e2e::writeIntoField(field, text); }};
}

Step choose(const QString &field, const QString &label)
{
    // The label is the entry shown in the field, not an object name; the step ends on what
    // chooseInField reports.
    return {QStringLiteral("choose ") + label + QStringLiteral(" in ") + field,
            [field, label] { return e2e::chooseInField(field, label); }};
}

// Saves the open form; over once the form page has gone.
Steps saveAndLeave(const QString &what)
{
    // The flag splits the step into two phases and lasts across tries. Until saveForm reports
    // success, saving is retried. After that, the step only waits for the form page to close, so
    // the save is never sent twice.
    auto clicked = std::make_shared<bool>(false);
    return {{QStringLiteral("save ") + what, [clicked] {
                 if (*clicked)
                     return e2e::formPage() == nullptr;
                 *clicked = e2e::saveForm();
                 return false;
             }}};
}

Step addNewOn(const QString &id)
{
    return {QStringLiteral("add new on ") + id, [id] {
                // An already open form counts as done, so a retried step does not press the button
                // again and open a second form.
                return e2e::formPage() || e2e::click(e2e::shownIn(shownPage(id), QStringLiteral("addNewButton")));
            }};
}

// Picks an entry of a searchable drop-down field: opens its list, searches the name and
// takes the first row, as a user does with the keyboard.
Step chooseSearched(const QString &field, const QString &name)
{
    return {QStringLiteral("choose ") + name + QStringLiteral(" in ") + field, [field, name] {
                // While the drop-down's search field is open, it retypes the name and presses
                // Return only when retype reports success. It then returns false so the next try
                // checks the box once the list has closed.
                if (auto *search = qobject_cast<QLineEdit *>(e2e::visibleWidget(QStringLiteral("searchDropSearch")))) {
                    if (e2e::retype(search, name))
                        QTest::keyClick(search, Qt::Key_Return);
                    return false;
                }
                // The box is named after the field: "subsPackage" gives "subsPackageBox", looked
                // for inside that form field.
                QWidget *box = e2e::shownIn(e2e::formField(field), field + QStringLiteral("Box"));
                if (!box)
                    return false;
                // Done only when a visible label in the box reads exactly the chosen name.
                for (QLabel *shown : box->findChildren<QLabel *>()) {
                    if (shown->isVisible() && shown->text() == name)
                        return true;
                }
                // Otherwise it opens the drop-down list; the next try then finds its search field.
                e2e::click(box);
                return false;
            }};
}

// --- The front desk's day -------------------------------------------------------------

// An enquiry taken on the enquiries tab: its card and no subscription.
Steps registerEnquiry(const QString &name, const QString &contact)
{
    Steps steps = openListTab(1);
    steps.push_back(addNewOn(QStringLiteral("registerEnquiry")));
    steps.push_back(formShown(QStringLiteral("enquiry")));
    // The number goes into the "phoneNumber" line edit inside the contact field, not the field as
    // a whole; the step ends on what retype reports.
    steps.push_back({QStringLiteral("type the enquiry's contact"), [contact] {
                         return e2e::retype(
                             e2e::shownIn<QLineEdit>(e2e::formField(QStringLiteral("memberContactField")),
                                                     QStringLiteral("phoneNumber")),
                             contact);
                     }});
    steps.push_back(fill(QStringLiteral("memberName"), name));
    steps.push_back(fill(QStringLiteral("memberEnquiryResponse"), QStringLiteral("Will join after the trial")));
    // The package field is a searchable drop-down, so it is picked through chooseSearched rather
    // than choose.
    steps.push_back(chooseSearched(QStringLiteral("memberEnquiryPackage"), QStringLiteral("15-Day Trial")));
    append(steps, saveAndLeave(QStringLiteral("the enquiry")));
    return steps;
}

// The enquiry becomes a member: its number on a new member's form brings its details,
// and the saved member's subscription page follows.
Steps enquiryBecomesMember(const QString &name, const QString &contact)
{
    // Tab 0 is the members tab; the same add button there opens a member form instead of an
    // enquiry form.
    Steps steps = openListTab(0);
    steps.push_back(addNewOn(QStringLiteral("registerEnquiry")));
    steps.push_back(formShown(QStringLiteral("member")));
    steps.push_back({QStringLiteral("type the enquiry's contact on the member form"), [contact] {
                         return e2e::retype(
                             e2e::shownIn<QLineEdit>(e2e::formField(QStringLiteral("memberContactField")),
                                                     QStringLiteral("phoneNumber")),
                             contact);
                     }});
    // Only the name is checked. It appears once the typed number has brought in the enquiry's
    // details, so this step waits for that lookup.
    steps.push_back({QStringLiteral("the enquiry's details filled in"),
                     [name] { return e2e::fieldText(QStringLiteral("memberName")) == name; }});
    append(steps, saveAndLeave(QStringLiteral("the new member")));
    // After the member is saved, the program is expected to move on to the subscription page by
    // itself.
    steps.push_back(pageShown(QStringLiteral("member-subscription")));
    return steps;
}

// A package with the tax added, part paid in cash; the balance the form shows is kept.
Steps sellSubscription(const QString &paid, const std::shared_ptr<QString> &balance)
{
    Steps steps;
    steps.push_back(addNewOn(QStringLiteral("member-subscription")));
    steps.push_back(formShown(QStringLiteral("subscription")));
    steps.push_back(chooseSearched(QStringLiteral("subsPackage"), QStringLiteral("Half-Yearly Pro")));
    // Compared as exact text, so the field must show "900.0" with that formatting.
    steps.push_back({QStringLiteral("the tax is added"),
                     [] { return e2e::fieldText(QStringLiteral("subsGstPrice")) == QStringLiteral("900.0"); }});
    steps.push_back(fill(QStringLiteral("subsDiscountPrice"), QStringLiteral("0")));
    steps.push_back(fill(QStringLiteral("subsPaidAmount"), paid));
    steps.push_back(choose(QStringLiteral("subsPaymentMethod"), QStringLiteral("Cash")));
    // Written on every try into the string shared with payTheBalance; the step ends once the field
    // shows any text.
    steps.push_back({QStringLiteral("read the balance"), [balance] {
                         *balance = e2e::fieldText(QStringLiteral("subsBalanceAmount"));
                         return !balance->isEmpty();
                     }});
    append(steps, saveAndLeave(QStringLiteral("the subscription")));
    // Saving returns to the subscription page and not to the members list.
    steps.push_back(pageShown(QStringLiteral("member-subscription")));
    return steps;
}

// The page's title as it is read out (the title draws itself to fit).
QString pageTitle(const QString &id)
{
    // Empty when either the page or its title is not shown, which the ledger checks below treat as
    // not yet.
    QWidget *title = e2e::shownIn(shownPage(id), QStringLiteral("pageTitle"));
    return title ? title->accessibleName() : QString();
}

// The balance paid on the member's ledger, which then stands at nothing.
Steps payTheBalance(const QString &name, const std::shared_ptr<QString> &balance)
{
    Steps steps = openMemberPage(name, QStringLiteral("member-accounts"));
    // A title holding '[' is taken as a ledger that owes something.
    steps.push_back({QStringLiteral("the ledger owes something"), [] {
                         const QString title = pageTitle(QStringLiteral("member-accounts"));
                         return title.contains(u'[');
                     }});
    steps.push_back(addNewOn(QStringLiteral("member-accounts")));
    steps.push_back(formShown(QStringLiteral("payment")));
    // The balance is read through the pointer when the step runs, not when it is built. All steps
    // are built before any runs, when the string is still empty.
    steps.push_back({QStringLiteral("type transAmount"),
                     [balance] { return e2e::typeIntoField(QStringLiteral("transAmount"), *balance); }});
    steps.push_back(choose(QStringLiteral("transPaymentMethod"), QStringLiteral("Cash")));
    steps.push_back(write(QStringLiteral("transDescription"), QStringLiteral("Balance paid")));
    append(steps, saveAndLeave(QStringLiteral("the payment")));
    // A ledger that is square shows no balance beside its title.
    steps.push_back({QStringLiteral("the ledger is square"), [] {
                         QWidget *ledger = shownPage(QStringLiteral("member-accounts"));
                         const QString title = pageTitle(QStringLiteral("member-accounts"));
                         // Also requires a listed row and a non-empty title, so a page still
                         // drawing, with no title yet, does not pass as square.
                         return e2e::shownIn(ledger, QStringLiteral("ledgerRow")) && !title.isEmpty()
                                && !title.contains(u'[');
                     }});
    append(steps, backToTheList(QStringLiteral("member-accounts")));
    return steps;
}

// Today's attendance: the member found and marked present.
Steps markAttendance(const QString &name)
{
    Steps steps = openSideEntry(QStringLiteral("attendance"));
    // Both steps below capture a copy of this lambda, so each looks the row up afresh on every
    // try.
    const auto row = [name] {
        return e2e::shownRowIn(shownPage(QStringLiteral("attendance")), QStringLiteral("attendanceMemberRow"), name);
    };
    steps.push_back({QStringLiteral("search the attendance for ") + name, [name, row] {
                         if (row())
                             return true;
                         auto *search = e2e::shownIn<QLineEdit>(shownPage(QStringLiteral("attendance")),
                                                                QStringLiteral("searchTab0"));
                         // The name is typed and Return pressed only when the search field holds
                         // something else, so later tries wait for results.
                         if (search && search->text() != name) {
                             e2e::retype(search, name);
                             QTest::keyClick(search, Qt::Key_Return);
                         }
                         return false;
                     }});
    steps.push_back({QStringLiteral("tap the attendance row"), [row] {
                         QWidget *shown = row();
                         if (!shown)
                             return false;
                         // Clicks 24 pixels in from the row's right edge, halfway down: a 400×60
                         // row is clicked at (376, 30). The step ends once the click is sent.
                         QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(shown->width() - 24, shown->height() / 2));
                         return true;
                     }});
    steps.push_back(
        {QStringLiteral("confirm present"), [] { return e2e::confirm(QStringLiteral("Mark Attendance!")); }});
    steps.push_back({QStringLiteral("attendance list back"),
                     [row] { return !e2e::visibleWidget(QStringLiteral("confirmationDialog")) && row(); }});
    return steps;
}

Steps addMeasurement(const QString &name)
{
    Steps steps = openMemberPage(name, QStringLiteral("member-measurements"));
    steps.push_back(addNewOn(QStringLiteral("member-measurements")));
    steps.push_back(formShown(QStringLiteral("measurement")));
    // Units are typed as part of the text, exactly as given.
    steps.push_back(fill(QStringLiteral("measureWeight"), QStringLiteral("71.5 kg")));
    steps.push_back(fill(QStringLiteral("measureWaist"), QStringLiteral("33 in")));
    append(steps, saveAndLeave(QStringLiteral("the measurement")));
    // Any measurement row counts; the values typed are not checked.
    steps.push_back({QStringLiteral("the measurement listed"), [] {
                         return e2e::shownIn(shownPage(QStringLiteral("member-measurements")),
                                             QStringLiteral("measurementRow"))
                                != nullptr;
                     }});
    append(steps, backToTheList(QStringLiteral("member-measurements")));
    return steps;
}

// A picture chosen in the file dialog, uploaded and saved with its remarks.
Steps addPicture(const QString &name, const QString &file)
{
    Steps steps = openMemberPage(name, QStringLiteral("member-media"));
    steps.push_back(addNewOn(QStringLiteral("member-media")));
    steps.push_back(formShown(QStringLiteral("media")));
    steps.push_back(
        {QStringLiteral("open the picture dialog"),
         [] { return e2e::click(e2e::shownIn<QPushButton>(e2e::formPage(), QStringLiteral("uploadImageButton"))); }});
    // The path comes from E2E_PICTURE; the step ends on what answerFileDialog reports.
    steps.push_back({QStringLiteral("choose the picture"), [file] { return e2e::answerFileDialog(file); }});
    // Waits for the uploaded-image area to appear in the form before the remarks are written.
    steps.push_back({QStringLiteral("the picture uploaded"),
                     [] { return e2e::shownIn(e2e::formPage(), QStringLiteral("uploadedImageArea")) != nullptr; }});
    steps.push_back(write(QStringLiteral("remarks"), QStringLiteral("Signed membership form")));
    append(steps, saveAndLeave(QStringLiteral("the picture")));
    steps.push_back({QStringLiteral("the picture listed"), [] {
                         return e2e::shownIn(shownPage(QStringLiteral("member-media")), QStringLiteral("mediaRow"))
                                != nullptr;
                     }});
    append(steps, backToTheList(QStringLiteral("member-media")));
    return steps;
}

// A workout plan from one of the club's preset goals, its days copied.
Steps addWorkoutPlan(const QString &name, const QString &goal)
{
    Steps steps = openMemberPage(name, QStringLiteral("member-workout"));
    steps.push_back(addNewOn(QStringLiteral("member-workout")));
    steps.push_back(formShown(QStringLiteral("workout plan")));
    steps.push_back(choose(QStringLiteral("memberPurpose"), goal));
    // Choosing a goal is expected to copy its name into purposeName; this step waits for that
    // copy.
    steps.push_back({QStringLiteral("the goal's name taken"),
                     [goal] { return e2e::fieldText(QStringLiteral("purposeName")) == goal; }});
    append(steps, saveAndLeave(QStringLiteral("the workout plan")));
    steps.push_back({QStringLiteral("the workout plan listed"), [goal] {
                         // The plan row must carry the goal's name; a row for another goal does
                         // not count.
                         return e2e::shownNamedIn(shownPage(QStringLiteral("member-workout")),
                                                  QStringLiteral("planRow"), goal)
                                != nullptr;
                     }});
    append(steps, backToTheList(QStringLiteral("member-workout")));
    return steps;
}

Steps addNote(const QString &title)
{
    Steps steps = openSideEntry(QStringLiteral("generalNotes"));
    steps.push_back(addNewOn(QStringLiteral("generalNotes")));
    steps.push_back(formShown(QStringLiteral("note")));
    steps.push_back(fill(QStringLiteral("noteTitle"), title));
    append(steps, saveAndLeave(QStringLiteral("the note")));
    steps.push_back({QStringLiteral("the note listed"), [title] {
                         // Only a note row with the same title counts, so an earlier note with
                         // another title does not end the step.
                         return e2e::shownNamedIn(shownPage(QStringLiteral("generalNotes")), QStringLiteral("noteRow"),
                                                  title)
                                != nullptr;
                     }});
    return steps;
}

// The day's payments on the payment record, the member's among them, and the record's
// spreadsheet saved; its path is printed for the test to read.
Steps findPaymentAndSheet(const QString &name)
{
    Steps steps = openSideEntry(QStringLiteral("paymentRecord"));
    steps.push_back({QStringLiteral("the payment record lists ") + name, [name] {
                         QWidget *record = shownPage(QStringLiteral("paymentRecord"));
                         // Rows match when their accessible name starts with the member's name
                         // followed by a space, so "Ann" does not match a row for "Anna". With no
                         // record page, the list is empty.
                         for (QWidget *row : record ? record->findChildren<QWidget *>(QStringLiteral("paymentRow"))
                                                    : QList<QWidget *>()) {
                             if (row->isVisible() && row->accessibleName().startsWith(name + u' '))
                                 return true;
                         }
                         // When no row matches, the record is scrolled and the step retried, for
                         // rows further down.
                         e2e::scrollOn(record);
                         return false;
                     }});
    steps.push_back({QStringLiteral("open the payment record's drawer"), [] {
                         QWidget *record = shownPage(QStringLiteral("paymentRecord"));
                         // The drawer counts as open when the download button is shown; until then
                         // the filter button is clicked again on each try.
                         if (e2e::shownIn(record, QStringLiteral("downloadExcel")))
                             return true;
                         e2e::click(e2e::shownIn(record, QStringLiteral("filterButton")));
                         return false;
                     }});
    steps.push_back({QStringLiteral("download the payment sheet"), [] {
                         return e2e::click(
                             e2e::shownIn(shownPage(QStringLiteral("paymentRecord")), QStringLiteral("downloadExcel")));
                     }});
    steps.push_back({QStringLiteral("the payment sheet saved"), [] {
                         // Only a toast that starts with the prefix counts. Everything after its
                         // 13 characters is printed as the saved sheet's path.
                         const QString said = e2e::shownToast();
                         const QString saved = QStringLiteral("File Saved : ");
                         if (!said.startsWith(saved))
                             return false;
                         e2e::report("E2E PAYMENT SHEET %s\n", said.mid(saved.size()));
                         return true;
                     }});
    return steps;
}

// The member among a status list's tab, found through that tab's search.
Steps findInStatusList(const QString &title, const QString &id, int tab, const QString &name)
{
    // A page already open is not opened afresh: that would start it again on its first tab.
    Steps steps = {{QStringLiteral("open the top tab ") + title,
                    [title, id] { return shownPage(id) || e2e::click(topTab(title)); }},
                   pageShown(id)};
    // Used in step names, for example "renewedPending tab 1".
    const QString where = id + QStringLiteral(" tab %1").arg(tab);
    // Looks up the tab's display area afresh on every call, so a redrawn page is found again.
    const auto area = [id, tab] { return e2e::shownIn(shownPage(id), QStringLiteral("tabDisplayArea%1").arg(tab)); };
    steps.push_back({where + QStringLiteral(" shown"), [id, tab, area] {
                         if (area())
                             return true;
                         e2e::click(e2e::shownIn(shownPage(id), QStringLiteral("tabBarTab%1").arg(tab)));
                         return false;
                     }});
    // Both the row and the search field are looked for inside that tab's own area. Tab 1 uses
    // "searchTab1".
    steps.push_back({QStringLiteral("find ") + name + QStringLiteral(" on ") + where, [tab, name, area] {
                         if (e2e::shownRowIn(area(), QStringLiteral("statusMemberRow"), name))
                             return true;
                         // As with the other searches, the name is retyped only when the field
                         // holds something else.
                         auto *search = e2e::shownIn<QLineEdit>(area(), QStringLiteral("searchTab%1").arg(tab));
                         if (search && search->text() != name) {
                             e2e::retype(search, name);
                             QTest::keyClick(search, Qt::Key_Return);
                         }
                         return false;
                     }});
    return steps;
}

// The second theme, a dark one, from the side menu's options.
Steps changeTheme()
{
    // The options button goes through clickSoon rather than click, and the theme is then picked by
    // its menu text.
    return {
        {QStringLiteral("open the theme options"),
         [] { return e2e::clickSoon(e2e::visibleWidget(QStringLiteral("themeListButton"))); }},
        {QStringLiteral("choose Theme 2 (D)"), [] { return e2e::chooseFromMenu(QStringLiteral("Theme 2 (D)")); }},
    };
}

Steps signOut()
{
    // The last step waits for the shell to go, which ends the run's steps after the confirmation.
    return {
        {QStringLiteral("sign out"),
         [] { return e2e::click(e2e::visibleWidget(QStringLiteral("sideSignOutButton"))); }},
        {QStringLiteral("confirm the sign-out"), [] { return e2e::confirm(QStringLiteral("Are you sure?")); }},
        {QStringLiteral("shell gone"), [] { return !e2e::shellShown(); }},
    };
}

Steps frontDesk()
{
    // The same name and number are used for the enquiry, the member it becomes and every later
    // search.
    const QString name = env("E2E_ENQUIRY_NAME");
    const QString contact = env("E2E_ENQUIRY_CONTACT");
    // The whole day is built here as one flat list, in order, before any step runs.
    Steps steps = signIn(env("FERROWIN_DEMO_USER_CONTACT"));
    append(steps, everyMenuEntry());
    append(steps, registerEnquiry(name, contact));
    append(steps, enquiryBecomesMember(name, contact));
    // Starts empty. sellSubscription fills it and payTheBalance reads it, both at run time.
    const auto balance = std::make_shared<QString>();
    append(steps, sellSubscription(env("E2E_PAID"), balance));
    // Sold today with a balance: a new subscription and a pending payment.
    append(steps, findInStatusList(QStringLiteral("Renewed/Pending"), QStringLiteral("renewedPending"), 0, name));
    // The page opened for tab 0 is still shown, so this call does not reopen it and only moves to
    // tab 1.
    append(steps, findInStatusList(QStringLiteral("Renewed/Pending"), QStringLiteral("renewedPending"), 1, name));
    append(steps, payTheBalance(name, balance));
    // After the balance is paid, the member is expected on the active tab.
    append(steps, findInStatusList(QStringLiteral("Active/Expiring"), QStringLiteral("activeExpiring"), 0, name));
    append(steps, markAttendance(name));
    append(steps, addMeasurement(name));
    append(steps, addPicture(name, env("E2E_PICTURE")));
    append(steps, addWorkoutPlan(name, QStringLiteral("Muscle Gain")));
    append(steps, addNote(env("E2E_NOTE")));
    append(steps, findPaymentAndSheet(name));
    append(steps, changeTheme());
    append(steps, signOut());
    return steps;
}

// --- A member's sub-pages -------------------------------------------------------------

Steps memberPages()
{
    // Each sub-page is opened from the members list and left again before the next. Every opening
    // starts with the search in findMember, which leaves a field that already holds the name
    // untouched.
    const QString name = env("E2E_MEMBER");
    Steps steps = signIn(env("FERROWIN_DEMO_USER_CONTACT"));
    for (const char *action : {"member-subscription", "member-workout", "member-nutrition", "member-measurements",
                               "member-attendance", "member-media", "member-accounts", "shareProfile"}) {
        append(steps, openMemberPage(name, QString::fromLatin1(action)));
        append(steps, backToTheList(QString::fromLatin1(action)));
    }
    return steps;
}

// --- The limited login ----------------------------------------------------------------

QWidget *enquiryRow(const QString &name)
{
    // Looks only inside tab 1's display area, where enquiry rows are listed.
    return e2e::shownRowIn(e2e::shownIn(membersList(), QStringLiteral("tabDisplayArea1")), QStringLiteral("enquiryRow"),
                           name);
}

// Editing an enquiry is refused on the spot: a warning, and no form.
Steps editRefused(const QString &name)
{
    Steps steps = openListTab(1);
    // The name is typed and Return pressed only when the search field holds something else.
    steps.push_back({QStringLiteral("search the enquiries for ") + name, [name] {
                         if (enquiryRow(name))
                             return true;
                         auto *search = e2e::shownIn<QLineEdit>(membersList(), QStringLiteral("searchTab1"));
                         if (search && search->text() != name) {
                             e2e::retype(search, name);
                             QTest::keyClick(search, Qt::Key_Return);
                         }
                         return false;
                     }});
    steps.push_back({QStringLiteral("open the enquiry's options"), [name] {
                         // The row's options button goes through clickSoon, and Edit is then
                         // picked from the menu that opens.
                         return e2e::clickSoon(e2e::shownIn(enquiryRow(name), QStringLiteral("optionsButton")));
                     }});
    steps.push_back({QStringLiteral("choose Edit"), [] { return e2e::chooseFromMenu(QStringLiteral("Edit")); }});
    steps.push_back({QStringLiteral("the edit is refused"),
                     [] { return e2e::shownToast() == QStringLiteral("Limited Access!") && !e2e::formPage(); }});
    return steps;
}

Steps limited()
{
    // Uses a different contact variable from the demo administrator, so this run signs in as the
    // limited login.
    Steps steps = signIn(env("E2E_USER_CONTACT"));
    append(steps, everyMenuEntry());
    append(steps, editRefused(env("E2E_ENQUIRY_NAME")));
    return steps;
}

void startDriver()
{
    // An unset or unknown scenario yields an empty list of steps.
    const QString scenario = env("E2E_SCENARIO");
    Steps steps = scenario == u"frontDesk"     ? frontDesk()
                  : scenario == u"memberPages" ? memberPages()
                  : scenario == u"limited"     ? limited()
                                               : Steps{};
    if (steps.empty()) {
        // The zero-delay timer runs the finish once the event loop is going, not inside the
        // application's constructor; the run ends with code 2.
        QTimer::singleShot(0, [] { e2e::finish(2, "no such run"); });
        return;
    }
    new e2e::StepRunner(std::move(steps));  // lives until the program ends
}

}  // namespace

// Registers startDriver to run when the QCoreApplication is constructed, so the preloaded library
// starts itself without any call from the program.
Q_COREAPP_STARTUP_FUNCTION(startDriver)
