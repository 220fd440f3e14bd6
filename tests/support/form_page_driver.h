#pragma once

// Drives the generic form page the way a user does, for the screens that open their
// forms on it.

#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "platform/forms/fields.h"
#include "platform/navigation/router.h"
#include "support/shown_widget.h"
#include "support/wait.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace test {

template <typename W>
W *childNamed(QWidget *parent, const char *name)
{
    return parent ? parent->findChild<W *>(QString::fromLatin1(name)) : nullptr;
}

// The form page the window shows now, if any.
inline ferrowin::commonArea::CommonAreaView *shownFormPage(const QWidget &window)
{
    return ::test::shownChild<ferrowin::commonArea::CommonAreaView>(window);
}

// The form page once the router shows it at its route with its form built (a failure if it
// does not come).
inline ferrowin::commonArea::CommonAreaView *waitForForm(const ferrowin::nav::Router &router, const QString &route)
{
    EXPECT_EVENTUALLY(router.current().name == route && shownFormPage(*router.view())
                      && shownFormPage(*router.view())->form());
    return shownFormPage(*router.view());
}

// Taps a tab of the screen's tab bar as a user does.
inline void tapTab(QWidget *screen, int tab)
{
    auto *bar = childNamed<ferrowin::MyTabBar>(screen, "myTabBar");
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->tabButton(tab), Qt::LeftButton);
}

// Types into a text field of the page over what it held, key by key.
inline void retype(QWidget *page, const char *field, const QString &text)
{
    auto *textField = childNamed<ferrowin::forms::TextField>(page, field);
    ASSERT_NE(textField, nullptr) << field;
    QLineEdit *edit = textField->lineEdit();
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
}

// Picks the entry of a drop-down field of the page by its label.
inline void chooseEntry(QWidget *page, const char *field, const QString &label)
{
    auto *dropDown = childNamed<ferrowin::forms::DropDownField>(page, field);
    ASSERT_NE(dropDown, nullptr) << field;
    QComboBox *box = dropDown->comboBox();
    const int index = box->findText(label);
    ASSERT_GE(index, 0) << label.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

}  // namespace test
