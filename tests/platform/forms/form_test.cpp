#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/forms/validators.h"
#include "platform/services/input_bounds.h"
#include "platform/ui/keyboard_focus.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace v = ferrowin::forms::validators;
using ferrowin::forms::CheckboxField;
using ferrowin::forms::DropDownField;
using ferrowin::forms::Field;
using ferrowin::forms::Form;
using ferrowin::forms::FormKey;
using ferrowin::forms::MultiLineTextField;
using ferrowin::forms::TextField;
using ferrowin::forms::ValidationMode;

namespace {

// A staff form as the screens build one: a drop-down, two texts and a tick box in a
// scrolling page, the texts far down so that scrolling to them shows.
class StaffFormTest : public ::testing::Test {
protected:
    StaffFormTest()
    {
        auto *layout = new QVBoxLayout(form);
        level = new DropDownField(QStringLiteral("accessLevel"), QStringLiteral("Staff Access Level"), {v::required()});
        level->setItems(
            {{QStringLiteral("a1"), QStringLiteral("Admin")}, {QStringLiteral("a2"), QStringLiteral("Desk")}});
        layout->addWidget(level);
        auto *spacer = new QWidget;
        spacer->setMinimumHeight(1500);
        layout->addWidget(spacer);
        name = new TextField(QStringLiteral("staffName"), QStringLiteral("Name"), {v::required()});
        layout->addWidget(name);
        contact =
            new TextField(QStringLiteral("staffContact"), QStringLiteral("Contact"), {v::numeric(), v::minLength(6)});
        layout->addWidget(contact);
        removeLogin = new CheckboxField(QStringLiteral("removeLogin"), QStringLiteral("Remove All Logins"));
        layout->addWidget(removeLogin);

        page.setWidget(form);
        page.setWidgetResizable(true);
        page.resize(400, 300);
        page.show();
    }

    FormKey key;
    QScrollArea page;
    Form *form = new Form(key);
    DropDownField *level;
    TextField *name;
    TextField *contact;
    CheckboxField *removeLogin;
};

}  // namespace

TEST_F(StaffFormTest, KeyReachesTheFormAndSavedValuesKeepTheFieldOrder)
{
    EXPECT_EQ(key.currentForm(), form);
    EXPECT_EQ(FormKey().currentForm(), nullptr);

    name->setValue(QStringLiteral("Asha"));
    contact->setValue(QStringLiteral("9876543210"));
    level->setValue(QStringLiteral("a2"));
    ASSERT_TRUE(form->saveAndValidate());

    EXPECT_EQ(form->values().toJson().dump(),
              R"({"accessLevel":"a2","staffName":"Asha","staffContact":"9876543210","removeLogin":false})");
}

TEST_F(StaffFormTest, InvalidFieldsShowTheirFirstFailingMessageAndTheFirstGetsTheFocus)
{
    name->setValue(QStringLiteral("Asha"));
    contact->setValue(QStringLiteral("12ab"));
    EXPECT_FALSE(form->saveAndValidate());

    EXPECT_EQ(level->errorText(), "This field cannot be empty.");
    EXPECT_EQ(contact->errorText(), "Value must be numeric.");
    EXPECT_EQ(name->errorText(), "");
    EXPECT_TRUE(form->findChild<QLabel *>(QStringLiteral("accessLevelError"))->isVisible());
    EXPECT_EQ(page.focusWidget(), level->comboBox());

    // Once the level is chosen the contact is the first invalid field: it gets the focus
    // and the page scrolls down to it.
    level->setValue(QStringLiteral("a1"));
    contact->setValue(QStringLiteral("12345"));
    EXPECT_FALSE(form->validate());
    EXPECT_EQ(contact->errorText(), "Value must have a length greater than or equal to 6.");
    EXPECT_EQ(page.focusWidget(), contact->lineEdit());
    EXPECT_GT(page.verticalScrollBar()->value(), 0);
    EXPECT_EQ(level->errorText(), "");
}

TEST_F(StaffFormTest, ValidateOnEditChecksFromTheFirstChangeTheUserMakes)
{
    contact->setValidationMode(ValidationMode::OnUserEdit);
    contact->setValue(QStringLiteral("12"));  // set by the program: not checked
    EXPECT_EQ(contact->errorText(), "");

    QTest::keyClicks(contact->lineEdit(), QStringLiteral("3"));
    EXPECT_EQ(contact->errorText(), "Value must have a length greater than or equal to 6.");
    QTest::keyClicks(contact->lineEdit(), QStringLiteral("456"));
    EXPECT_EQ(contact->errorText(), "");

    // A field checked on submit only shows nothing while the user types.
    QTest::keyClicks(name->lineEdit(), QStringLiteral(" "));
    EXPECT_EQ(name->errorText(), "");
}

TEST_F(StaffFormTest, HiddenFieldsAreNotCheckedAndALeavingFieldKeepsItsLastSavedValue)
{
    level->setValue(QStringLiteral("a1"));
    name->setValue(QStringLiteral("Asha"));
    contact->hide();
    EXPECT_TRUE(form->validate());
    EXPECT_EQ(contact->errorText(), "");

    contact->setValue(QStringLiteral("9876543210"));
    form->save();
    delete contact;
    removeLogin->setValue(true);
    form->save();
    EXPECT_EQ(form->values().value(QStringLiteral("staffContact")), "9876543210");
    EXPECT_EQ(form->currentValue(QStringLiteral("staffContact")), "9876543210");
    EXPECT_EQ(form->values().value(QStringLiteral("removeLogin")), true);
}

TEST_F(StaffFormTest, TheUsersChoicesAreTheValues)
{
    level->comboBox()->setCurrentIndex(1);
    emit level->comboBox()->activated(1);
    QTest::mouseClick(removeLogin->checkBox(), Qt::LeftButton, {}, QPoint(6, removeLogin->checkBox()->height() / 2));
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Ravi"));
    form->save();
    EXPECT_EQ(form->values().value(QStringLiteral("accessLevel")), "a2");
    EXPECT_EQ(form->values().value(QStringLiteral("removeLogin")), true);
    EXPECT_EQ(form->values().value(QStringLiteral("staffName")), "Ravi");
    EXPECT_EQ(name->lineEdit()->accessibleName(), "Name");
}

TEST(FormValues, WriteJsonKindsAndRefuseOthers)
{
    ferrowin::forms::Values values;
    values.set(QStringLiteral("status"), 1);
    values.set(QStringLiteral("price"), 1180.5);
    values.set(QStringLiteral("name"), QStringLiteral("Asha"));
    values.set(QStringLiteral("none"), QVariant());
    values.set(QStringLiteral("tags"), QStringList{"a", "b"});
    values.set(QStringLiteral("status"), 2);  // replaced in place
    EXPECT_EQ(values.toJson().dump(), R"({"status":2,"price":1180.5,"name":"Asha","none":null,"tags":["a","b"]})");

    values.set(QStringLiteral("picked"), QSize(1, 2));
    EXPECT_THROW(values.toJson(), std::invalid_argument);
}

TEST(FormFields, BelongToTheNearestForm)
{
    Form outer{FormKey()};
    auto *outerField = new TextField(QStringLiteral("outer"), {}, {}, &outer);
    auto *inner = new Form(FormKey(), &outer);
    new TextField(QStringLiteral("inner"), {}, {}, inner);
    EXPECT_EQ(outer.fields(), (QList<ferrowin::forms::Field *>{outerField}));
    EXPECT_EQ(inner->fields().size(), 1);
}

TEST(FormFields, TextFieldsTakeNoMoreThanTheirBound)
{
    Form form{FormKey()};
    auto *line = new TextField(QStringLiteral("memberName"), {}, {}, &form);
    auto *note = new MultiLineTextField(QStringLiteral("noteBody"), {}, 3, {}, &form);
    const QString pasted(1024 * 1024, u'x');
    const struct {
        Field *field;
        int bound;
    } cases[] = {{line, ferrowin::bounds::kLineFieldCharacters}, {note, ferrowin::bounds::kTextFieldCharacters}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field->name().toStdString());
        // Typed or pasted by the user, or set from a stored record.
        if (c.field == line)
            line->lineEdit()->insert(pasted);
        else
            note->textEdit()->insertPlainText(pasted);
        EXPECT_EQ(c.field->value().toString(), QString(c.bound, u'x'));
        c.field->setValue(QString(c.bound + 1, u'y'));
        EXPECT_EQ(c.field->value().toString(), QString(c.bound, u'y'));
    }
    EXPECT_EQ(form.currentValue(QStringLiteral("noteBody")).toString().size(), ferrowin::bounds::kTextFieldCharacters);
}

// A reader speaks a combo box's name on the focus and on each change: the name says the
// caption and the choice, whether the keys, the program or a new item list changed it.
TEST(DropDownFieldReading, TheNameSaysTheCaptionAndTheChoiceAfterEveryChange)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *method =
        new ferrowin::forms::DropDownField(QStringLiteral("transPaymentMethod"), QStringLiteral("Payment Method"));
    column->addWidget(method);
    QComboBox *box = method->comboBox();
    EXPECT_EQ(box->accessibleName(), QStringLiteral("Payment Method"));
    method->setItems({{QStringLiteral("m1"), QStringLiteral("Cash")}, {QStringLiteral("m2"), QStringLiteral("Card")}});
    window.show();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->accessibleName(), QStringLiteral("Payment Method, ") + box->currentText());
    const QString first = box->currentText();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_NE(box->currentText(), first);
    EXPECT_EQ(box->accessibleName(), QStringLiteral("Payment Method, ") + box->currentText());
    method->setValue(QStringLiteral("m1"));
    EXPECT_EQ(box->accessibleName(), QStringLiteral("Payment Method, Cash"));
    // Qt on Linux reads a combo box's name as its text and its caption from the label:
    // the description says the choice.
    EXPECT_EQ(box->accessibleDescription(), QStringLiteral("Cash"));
    method->setItems({{QStringLiteral("m2"), QStringLiteral("Card")}});
    EXPECT_EQ(box->accessibleName(), QStringLiteral("Payment Method"));
    EXPECT_EQ(box->accessibleDescription(), QString());
}

// A field's error is spoken as it appears and whenever the field is reached: the error
// line is a notification and the editor's description says it.
TEST(FieldErrorReading, TheErrorIsTheEditorsDescriptionWhileItShows)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *amount =
        new ferrowin::forms::TextField(QStringLiteral("transAmount"), QStringLiteral("Amount"), {v::numeric()});
    column->addWidget(amount);
    window.show();
    amount->setValue(QStringLiteral("12a"));
    EXPECT_FALSE(amount->validate());
    QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(amount->lineEdit());
    EXPECT_EQ(edit->text(QAccessible::Description), amount->errorText());
    EXPECT_FALSE(amount->errorText().isEmpty());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(amount->errorLabel())->role(), QAccessible::Notification);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(amount->errorLabel())->text(QAccessible::Name),
              amount->errorText());
    amount->setValue(QStringLiteral("12"));
    EXPECT_TRUE(amount->validate());
    EXPECT_TRUE(edit->text(QAccessible::Description).isEmpty());
}

// A message shown by Save goes as soon as the field's value is right, however the value was
// made right; a wrong value typed after it keeps the message, and nothing new shows before
// the next check.
TEST_F(StaffFormTest, AMessageGoesAsSoonAsTheValueIsRight)
{
    struct Case {
        const char *what;
        std::function<void(TextField *)> mend;
        const char *messageAfter;
    };
    const Case cases[] = {
        {"typed right", [](TextField *f) { QTest::keyClicks(f->lineEdit(), QStringLiteral("3456")); }, ""},
        {"still too short", [](TextField *f) { QTest::keyClicks(f->lineEdit(), QStringLiteral("3")); },
         "Value must have a length greater than or equal to 6."},
        {"set by the program", [](TextField *f) { f->setValue(QStringLiteral("987654")); }, ""},
        {"pasted over", [](TextField *f) { f->lineEdit()->setText(QStringLiteral("123456789")); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        contact->setValue(QStringLiteral("12"));
        EXPECT_FALSE(form->validate());
        ASSERT_EQ(contact->errorText(), "Value must have a length greater than or equal to 6.");
        c.mend(contact);
        EXPECT_EQ(contact->errorText(), c.messageAfter);
        EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("staffContactError"))->isVisible(), *c.messageAfter != '\0');
    }

    // A field checked on Save says nothing new while the user types a wrong value.
    contact->setValue(QStringLiteral("123456"));
    EXPECT_TRUE(contact->validate());
    QTest::keyClicks(contact->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(contact->errorText(), "");
}

// What stands under a field that can fail keeps its place when the field's message comes
// and goes; a field that cannot fail takes no room for a message.
TEST(FormFields, WhatStandsBelowAFieldKeepsItsPlaceWhenItsMessageComesAndGoes)
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *address = new TextField(QStringLiteral("useEmail"), QStringLiteral("Email"), {v::required()});
    auto *note = new TextField(QStringLiteral("note"), QStringLiteral("Note"), {});
    auto *send = new QWidget;
    send->setFixedSize(80, 30);
    layout->addWidget(address);
    layout->addWidget(note);
    layout->addWidget(send);
    layout->addStretch();
    page.resize(400, 300);
    page.show();
    QCoreApplication::processEvents();
    const int placed = send->y();

    EXPECT_FALSE(address->validate());
    page.layout()->activate();
    EXPECT_EQ(send->y(), placed);
    QTest::keyClicks(address->lineEdit(), QStringLiteral("a@b.in"));
    page.layout()->activate();
    EXPECT_EQ(address->errorText(), "");
    EXPECT_EQ(send->y(), placed);

    const int noteEditorBottom = note->lineEdit()->geometry().bottom();
    EXPECT_LE(note->height() - 1 - noteEditorBottom, 2);
}

// The ring around a focused editor stands out of it; the caption over the editor and the
// message under it are not drawn over, whichever kind the field is.
TEST(FormFields, TheFocusRingLeavesTheCaptionAndTheMessageClear)
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *name = new TextField(QStringLiteral("gymName"), QStringLiteral("Gym Name"), {v::required()});
    auto *notes = new MultiLineTextField(QStringLiteral("notes"), QStringLiteral("Notes"), 3, {v::required()});
    layout->addWidget(name);
    layout->addWidget(notes);
    layout->addStretch();
    page.resize(400, 400);
    page.show();
    for (Field *field : std::initializer_list<Field *>{name, notes}) {
        SCOPED_TRACE(field->name().toStdString());
        EXPECT_FALSE(field->validate());
        page.layout()->activate();
        QCoreApplication::processEvents();
        QWidget *editor = field->focusProxy();
        ASSERT_NE(editor, nullptr);
        ferrowin::ui::FocusRing ring;
        ring.follow(editor);
        ASSERT_TRUE(ring.isVisible());
        ASSERT_EQ(ring.parentWidget(), editor->parentWidget());
        auto *caption = field->findChild<QLabel *>(field->name() + QStringLiteral("Label"));
        auto *message = field->findChild<QLabel *>(field->name() + QStringLiteral("Error"));
        ASSERT_TRUE(caption && message && message->isVisible());
        EXPECT_FALSE(ring.geometry().intersects(caption->geometry()));
        EXPECT_FALSE(ring.geometry().intersects(message->geometry()));
    }
}
