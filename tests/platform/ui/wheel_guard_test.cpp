/*
 * Tests the app-wide wheel guard. A wheel turned over a form control the user did not focus
 * scrolls the page and leaves the control's value alone. A control reached by Tab or by a click
 * takes the wheel and changes its value. Each case builds a fresh control and places it in
 * ScrolledForm, a page taller than its window, scrolled so that the page can move up or down. The
 * test then turns the wheel over the control's pointer widget and compares the held value and the
 * scroll bar position before and after.
 */
#include "platform/forms/date_field.h"
#include "platform/forms/fields.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/wheel_guard.h"
#include "support/wheel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ferrowin;

namespace {

// A control as a form holds it: the widget the pointer passes over, the one the focus
// goes to, and what it holds.
struct Control {
    // The widget placed in the form's layout, which then owns it.
    QWidget *field;
    // The widget the wheel is turned over; it may be an inner part of the field, such as its line
    // edit or combo box.
    QWidget *underPointer;
    // Reads the control's current value, for comparing before and after.
    std::function<QVariant()> value;
};

// make builds a new control for each test, because ScrolledForm takes ownership of the one it is
// given.
struct ControlCase {
    const char *name;
    std::function<Control()> make;
};

void PrintTo(const ControlCase &given, std::ostream *out)
{
    *out << given.name;
}

Control dropDown()
{
    auto *field = new forms::DropDownField(QStringLiteral("purposeOfJoining"), QStringLiteral("Purpose Of Joining"));
    field->setItems({{QStringLiteral("a"), QStringLiteral("Weight Loss")},
                     {QStringLiteral("b"), QStringLiteral("General Fitness")},
                     {QStringLiteral("c"), QStringLiteral("Muscle Gain")}});
    // "b" is the middle item, so one wheel notch in either direction would change the value if the
    // combo box took the wheel.
    field->setValue(QStringLiteral("b"));
    return {field, field->comboBox(), [field] { return field->value(); }};
}

Control dateField()
{
    auto *field = new forms::DateField(QStringLiteral("transDate"), QStringLiteral("Date"));
    field->setValue(QDate(2026, 2, 3));
    // The wheel goes over the date edit's inner line edit, where the pointer actually rests.
    return {field, field->dateEdit()->lineEdit(), [field] { return field->value(); }};
}

Control amountText()
{
    auto *field = new forms::TextField(QStringLiteral("transAmount"), QStringLiteral("Amount"));
    field->setValue(QStringLiteral("500"));
    return {field, field->lineEdit(), [field] { return field->value(); }};
}

Control spinBox()
{
    auto *box = new QSpinBox;
    box->setRange(0, 10);
    // Middle values, such as 5 of 0–10 here and tab 1 of 3 below, let both wheel directions show
    // any change in value.
    box->setValue(5);
    return {box, box, [box] { return box->value(); }};
}

Control qtDateEdit()
{
    auto *edit = new QDateEdit(QDate(2026, 2, 3));
    return {edit, edit, [edit] { return edit->date(); }};
}

Control slider()
{
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 10);
    slider->setValue(5);
    return {slider, slider, [slider] { return slider->value(); }};
}

Control tabBar()
{
    auto *bar = new QTabBar;
    for (const char *tab : {"Members", "Enquiries", "Expired"})
        bar->addTab(QString::fromLatin1(tab));
    bar->setCurrentIndex(1);
    return {bar, bar, [bar] { return bar->currentIndex(); }};
}

// A page taller than its window with the control half-way down, scrolled so that the
// control is in view and the page can move either way.
class ScrolledForm {
public:
    // 600 pixels of spacing above and below the control, in a 300-pixel window, make the page
    // scroll. ensureWidgetVisible with a 100-pixel margin scrolls the control into view, and
    // processEvents lets that scroll take effect before the test reads the scroll bar.
    explicit ScrolledForm(const Control &control) : m_control(control)
    {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        // The first focusable widget, so a Tab from it moves focus to the control.
        m_before = new QLineEdit;
        m_before->setObjectName(QStringLiteral("before"));
        column->addWidget(m_before);
        column->addSpacing(600);
        column->addWidget(control.field);
        column->addSpacing(600);
        m_area = new QScrollArea(&m_window);
        m_area->setWidgetResizable(true);
        m_area->setWidget(page);
        (new QVBoxLayout(&m_window))->addWidget(m_area);
        m_window.resize(360, 300);
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_area->ensureWidgetVisible(control.field, 0, 100);
        QCoreApplication::processEvents();
    }

    QScrollBar *scrollBar() const { return m_area->verticalScrollBar(); }
    QLineEdit *before() const { return m_before; }

private:
    // Declared first, so it is destroyed last. The scroll area, the page and the control are its
    // children.
    QWidget m_window;
    Control m_control;
    QScrollArea *m_area;
    QLineEdit *m_before;
};

class WheelOverControlTest : public ::testing::TestWithParam<ControlCase> {
protected:
    // The guard is installed before each parameterized case.
    void SetUp() override { ui::installWheelGuard(); }
};

TEST_P(WheelOverControlTest, ScrollsThePageAndLeavesAControlNobodyFocused)
{
    const Control control = GetParam().make();
    ScrolledForm form(control);
    const QVariant held = control.value();
    const int top = form.scrollBar()->value();
    // The position must be strictly inside the range, so that a notch in either direction can move
    // the page.
    ASSERT_GT(top, 0);
    ASSERT_LT(top, form.scrollBar()->maximum());

    ::test::turnWheel(control.underPointer, -120);
    EXPECT_EQ(control.value(), held) << "one notch down";
    EXPECT_GT(form.scrollBar()->value(), top);
    EXPECT_FALSE(control.underPointer->hasFocus()) << "the wheel gives no focus";

    const int lower = form.scrollBar()->value();
    ::test::turnWheel(control.underPointer, 120);
    EXPECT_EQ(control.value(), held) << "one notch up";
    EXPECT_LT(form.scrollBar()->value(), lower);
}

INSTANTIATE_TEST_SUITE_P(Table, WheelOverControlTest,
                         ::testing::Values(ControlCase{"dropDown", dropDown}, ControlCase{"date", dateField},
                                           ControlCase{"amountText", amountText}, ControlCase{"spinBox", spinBox},
                                           ControlCase{"qtDateEdit", qtDateEdit}, ControlCase{"slider", slider},
                                           ControlCase{"tabBar", tabBar}),
                         [](const ::testing::TestParamInfo<ControlCase> &info) {
                             return std::string(info.param.name);
                         });

// A control the user went to on purpose, by Tab or by a click, takes the wheel as its own.
TEST(WheelOverFocusedControlTest, ChangesTheValueOfAControlReachedByTabOrClick)
{
    // Installed by hand because this plain TEST has no fixture.
    ui::installWheelGuard();
    const Control choice = dropDown();
    ScrolledForm byTab(choice);
    byTab.before()->setFocus(Qt::OtherFocusReason);
    // Tab from the line edit before the control moves focus to the combo box, as a user going
    // there on purpose would.
    QTest::keyClick(byTab.before(), Qt::Key_Tab);
    ASSERT_TRUE(choice.underPointer->hasFocus());
    const int top = byTab.scrollBar()->value();
    ::test::turnWheel(choice.underPointer, -120);
    // With focus, one notch down moves the choice from "b" to "c", and the page stays where it
    // was.
    EXPECT_EQ(choice.value(), QVariant(QStringLiteral("c")));
    EXPECT_EQ(byTab.scrollBar()->value(), top);

    const Control number = spinBox();
    ScrolledForm byClick(number);
    // The cast matches spinBox(), which puts the QSpinBox itself in field.
    auto *box = static_cast<QSpinBox *>(number.field);
    // A click on the spin box's inner line edit gives the box focus, so one notch up raises 5 to
    // 6.
    QTest::mouseClick(box->findChild<QLineEdit *>(), Qt::LeftButton);
    ASSERT_TRUE(box->hasFocus());
    ::test::turnWheel(number.underPointer, 120);
    EXPECT_EQ(number.value(), QVariant(6));
}

}  // namespace
