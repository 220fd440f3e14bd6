/*
 * Creates the fields of the record forms: plain text, digits, dates, searchable drop-downs,
 * type-ahead boxes and the WhatsApp choice box. Each field goes through named, which sets its
 * object name to its field name and starts validation from the user's first edit. The widget is
 * then set up, and the starting value is set last. The searchable drop-down holds
 * SearchableDropDown items wrapped in QVariants, and one helper unwraps them for every view,
 * comparison and filter.
 */
#include "app/lockedFiles/forms/form_fields.h"

#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/values/money.h"

#include "app/theme/app_responsive.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/glyph_icon.h"
#include "platform/ui/searchable_drop_down.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace ferrowin {
namespace {

template <typename FieldKind>
FieldKind *named(FieldKind *field)
{
    // Returns its argument, so a new field can be made and named in one expression.
    field->setObjectName(field->name());
    field->setValidationMode(forms::ValidationMode::OnUserEdit);
    return field;
}

}  // namespace

QList<forms::Validator> amountChecks()
{
    // There are two checks: the generic numeric one, and plainAmountProblem on the value's text.
    // The form argument is not used.
    return {forms::validators::numeric(),
            [](const QVariant &value, const forms::Form *) { return plainAmountProblem(value.toString()); }};
}

forms::TextField *formTextField(const QString &name, const QString &caption, const QString &value,
                                QList<forms::Validator> checks, const QString &hint)
{
    auto *field = named(new forms::TextField(name, caption, std::move(checks)));
    field->setValue(value);
    field->lineEdit()->setPlaceholderText(hint);
    return field;
}

forms::MultiLineTextField *formMultiLineTextField(const QString &name, const QString &caption, const QString &value,
                                                  int lines, QList<forms::Validator> checks)
{
    auto *field = named(new forms::MultiLineTextField(name, caption, lines, std::move(checks)));
    field->setValue(value);
    return field;
}

forms::TextField *formDigitsField(const QString &name, const QString &caption, const QString &value,
                                  QList<forms::Validator> checks, const QString &hint)
{
    // The field starts as an ordinary text field; only its line edit is restricted afterwards.
    forms::TextField *field = formTextField(name, caption, value, std::move(checks), hint);
    QLineEdit *edit = field->lineEdit();
    // The pattern accepts empty text and rejects any non-digit that is typed or pasted. The
    // validator belongs to the edit.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    return field;
}

forms::CheckboxField *formCheckboxField(const QString &name, const QString &caption, bool value)
{
    auto *field = named(new forms::CheckboxField(name, caption));
    field->setValue(value);
    return field;
}

forms::DropDownField *formDropDownField(const QString &name, const QString &caption,
                                        const QList<forms::DropDownField::Item> &items, const QVariant &value,
                                        QList<forms::Validator> checks)
{
    auto *field = named(new forms::DropDownField(name, caption, std::move(checks)));
    field->setItems(items);
    field->setValue(value);
    return field;
}

forms::DateField *formDateField(const QString &name, const QString &caption, const QDate &value,
                                QList<forms::Validator> checks, const QDate &first, const QDate &last)
{
    auto *field = named(new forms::DateField(name, caption, std::move(checks)));
    ui::DateEdit *edit = field->dateEdit();
    edit->setDisplayFormat(kPickerDateFormat);
    edit->setDateRange(first, last);
    // The icon is redrawn at 16 pixels for each theme that follow hands in, in that theme's
    // primary colour.
    ThemeService::follow(edit, [edit](const AppTheme &shown) {
        edit->setPickerIcon(ui::glyphIcon(theme::icons::calendar(), 16, shown.colors.primary));
    });
    field->setValue(value);
    return field;
}

forms::SearchableDropDownField *formSearchableDropDownField(const QString &name, const QString &caption,
                                                            const QString &hint, const QList<SearchableDropDown> &items,
                                                            const std::optional<SearchableDropDown> &value,
                                                            QList<forms::Validator> checks)
{
    auto *field = named(new forms::SearchableDropDownField(name, caption, std::move(checks)));
    ui::SearchableDropDown *dropDown = field->dropDown();
    // All the callbacks below share this helper. A QVariant that holds no SearchableDropDown gives
    // a default-constructed item.
    const auto itemOf = [](const QVariant &held) { return held.value<SearchableDropDown>(); };
    dropDown->setHint(hint);
    dropDown->setViews(
        [itemOf](QWidget *parent, const QVariant &chosen) {
            // An invalid QVariant means nothing is chosen, so the closed view is built from
            // nullopt.
            return searchDropBuilder(parent, chosen.isValid() ? std::optional(itemOf(chosen)) : std::nullopt);
        },
        [itemOf](QWidget *parent, const QVariant &row, bool isSelected) {
            return searchPopBuilder(parent, itemOf(row), isSelected);
        });
    dropDown->setSame([itemOf](const QVariant &a, const QVariant &b) { return searchCompare(itemOf(a), itemOf(b)); });
    dropDown->setFilter(
        [itemOf](const QVariant &row, const QString &query) { return searchFilter(itemOf(row), query); });
    // The window passed in decides the style: a window of desktop width gets a dialog, a narrower
    // one a bottom sheet.
    dropDown->setPopupStyle([](const QWidget *window) {
        if (AppResponsiveWidget::isDesktop(window->width()))
            return ui::ChoicePopup{ui::ChoicePopup::Kind::Dialog, 500, 600};
        return ui::ChoicePopup{ui::ChoicePopup::Kind::BottomSheet, 0, 500};
    });
    // The field's value is the chosen item's id, not the whole item.
    field->setValueOf([itemOf](const QVariant &held) { return QVariant(itemOf(held).id); });
    QList<QVariant> held;
    for (const SearchableDropDown &item : items)
        held.append(QVariant::fromValue(item));
    dropDown->setItems(held);
    // With no starting value, an invalid QVariant is selected, so no item is chosen.
    field->setSelectedItem(value ? QVariant::fromValue(*value) : QVariant());
    return field;
}

forms::TypeAheadField *formTypeAheadField(const QString &name, const QString &caption, const QString &value,
                                          const QString &hint, ui::TypeAhead::Source source, int minimumLength)
{
    auto *field = named(new forms::TypeAheadField(name, caption));
    ui::TypeAhead *box = field->typeAhead();
    box->setPlaceholderText(hint);
    box->setMinimumLength(minimumLength);
    box->setSource(std::move(source));
    field->setValue(value);
    return field;
}

QWidget *whatsAppChoiceField(const QString &name, const QString &memberName, bool hasBalance, bool ticked)
{
    auto *choice = new QWidget;
    choice->setObjectName(QStringLiteral("whatsAppChoice"));
    auto *column = new QVBoxLayout(choice);
    column->setContentsMargins(0, 0, 0, 0);
    forms::CheckboxField *field = formCheckboxField(
        name, QStringLiteral("Inform ") + memberName + QStringLiteral(" on WhatsApp"), hasBalance && ticked);
    field->setEnabled(hasBalance);
    column->addWidget(field);
    if (!hasBalance) {
        QLabel *low = styledLabel(QStringLiteral("Low WhatsApp Balance"), 12, false, QColor(), choice);
        // Styles can pick this line out by its "error" theme role or by its object name.
        low->setProperty("themeRole", QStringLiteral("error"));
        low->setObjectName(QStringLiteral("lowWhatsAppBalance"));
        column->addWidget(low);
    }
    return choice;
}

}  // namespace ferrowin
