#include "platform/ui/phone_field.h"
#include "platform/ui/searchable_drop_down.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using ferrowin::ui::PhoneField;
using ferrowin::ui::PhoneNumber;

namespace {

class PhoneFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(900, 700);
        field = new PhoneField(QStringLiteral("Master Contact"), QStringLiteral("9876543210"), &window);
        field->setGeometry(20, 20, 400, 80);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The countries the list shows for a search, by the names it speaks.
    QStringList found(const QString &query)
    {
        ferrowin::ui::SearchableDropDown *selector = field->countrySelector();
        selector->openPopup();
        QLineEdit *search = selector->searchBox();
        if (!search)
            return {QStringLiteral("(the list did not open)")};
        search->setText(query);
        QStringList shown;
        QListWidget *list = selector->choiceList();
        for (int row = 0; row < list->count(); ++row) {
            if (!list->item(row)->isHidden())
                shown << list->item(row)->data(Qt::AccessibleTextRole).toString();
        }
        selector->closePopup();
        return shown;
    }

    QWidget window;
    PhoneField *field = nullptr;
};

// Each row of the country list says the country's name and dial code, and the search finds
// a country by its name or by its code, with or without the plus sign.
TEST_F(PhoneFieldTest, TheCountryListIsSearchedByNameOrDialCode)
{
    const struct {
        const char *query;
        QStringList includes;
        QStringList excludes;
    } cases[] = {
        {"united arab", {QStringLiteral("United Arab Emirates +971")}, {QStringLiteral("India +91")}},
        {"+971", {QStringLiteral("United Arab Emirates +971")}, {QStringLiteral("United States +1")}},
        {"971", {QStringLiteral("United Arab Emirates +971")}, {}},
        {"india", {QStringLiteral("India +91")}, {QStringLiteral("United Arab Emirates +971")}},
        // A code shared by several countries lists each of them by its name.
        {"+1", {QStringLiteral("United States +1"), QStringLiteral("Canada +1"), QStringLiteral("Jamaica +1")}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        const QStringList shown = found(QString::fromLatin1(c.query));
        for (const QString &wanted : c.includes)
            EXPECT_TRUE(shown.contains(wanted)) << shown.join(u',').left(400).toStdString();
        for (const QString &unwanted : c.excludes)
            EXPECT_FALSE(shown.contains(unwanted)) << unwanted.toStdString();
    }
    EXPECT_GT(found(QString()).size(), 200);
}

// A number typed or pasted with "+" and its dial code chooses its country, the one that
// the number itself belongs to where several share the code, and keeps the national
// number; the closed selector then shows the whole code.
TEST_F(PhoneFieldTest, ANumberInInternationalFormChoosesItsCountry)
{
    const struct {
        const char *name;
        const char *entered;
        bool typed;
        PhoneNumber expected;
        const char *shown;
    } cases[] = {
        {"pasted UAE", "+971501234567", false, {QStringLiteral("AE"), QStringLiteral("501234567")}, "+971"},
        {"typed UAE", "+971501234567", true, {QStringLiteral("AE"), QStringLiteral("501234567")}, "+971"},
        {"Canada of +1", "+15062345678", false, {QStringLiteral("CA"), QStringLiteral("5062345678")}, "+1"},
        {"United States of +1", "+12015550123", true, {QStringLiteral("US"), QStringLiteral("2015550123")}, "+1"},
        {"India", "+919876543210", false, {QStringLiteral("IN"), QStringLiteral("9876543210")}, "+91"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        field->setValue({QStringLiteral("IN"), QString()});
        QLineEdit *number = field->numberEdit();
        if (c.typed) {
            number->setFocus();
            QTest::keyClicks(number, QString::fromLatin1(c.entered));
        } else {
            number->setText(QString::fromLatin1(c.entered));
        }
        EXPECT_EQ(field->value().isoCode, c.expected.isoCode);
        EXPECT_EQ(field->value().nationalNumber, c.expected.nationalNumber);
        EXPECT_TRUE(field->errorText().isEmpty()) << field->errorText().toStdString();
        QApplication::processEvents();
        auto *chosen = field->countrySelector()->findChild<QLabel *>(QStringLiteral("phoneCountryChosen"));
        ASSERT_NE(chosen, nullptr);
        EXPECT_TRUE(chosen->text().endsWith(QString::fromLatin1(c.shown))) << chosen->text().toStdString();
        EXPECT_GE(chosen->width(), chosen->sizeHint().width()) << "the closed selector cuts the code";
    }
}

// A number with a plus sign that names no mobile number stays as entered and is refused.
TEST_F(PhoneFieldTest, AnUnknownInternationalNumberStaysAndIsRefused)
{
    field->numberEdit()->setText(QStringLiteral("+97150"));
    EXPECT_EQ(field->value().isoCode, QStringLiteral("IN"));
    EXPECT_EQ(field->errorText(), QStringLiteral("Invalid mobile phone number"));
}

}  // namespace
