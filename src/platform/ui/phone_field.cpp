/*
 * Joins a searchable country list with a national number edit, using phoneRules for dial codes,
 * the splitting of international numbers and mobile checks. The list of countries is built once
 * and shared; both child widgets report changes to userEdited, which turns "+digits" text into a
 * country and national number, validates and emits valueChanged. setValue and the conversion raise
 * m_settingValue so that their own changes do not count as the user's edits.
 */
#include "platform/ui/phone_field.h"

#include "platform/services/phone_rules.h"
#include "platform/ui/plain_label.h"
#include "platform/ui/searchable_drop_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace ferrowin::ui {
namespace {

using services::phoneRules;

bool allDigits(const std::string &text)
{
    // An empty string is not digits, so an empty national number never reaches phoneRules.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The flag emoji of a two-letter country code: its two regional indicator symbols.
QString flagOf(const QString &isoCode)
{
    QString flag;
    for (const QChar letter : isoCode) {
        const char32_t symbol = 0x1F1E6 + char32_t(letter.toUpper().unicode() - u'A');
        flag += QString::fromUcs4(&symbol, 1);
    }
    return flag;
}

struct Country {
    QString isoCode;
    QString name;
    QString dialCode;
};

const std::vector<Country> &countries()
{
    // Built on first use and never changed afterwards, so the pointers countryOf returns stay
    // valid for the life of the program.
    static const std::vector<Country> list = [] {
        std::vector<Country> result;
        for (const std::string &region : phoneRules().supportedRegions()) {
            const QString iso = QString::fromStdString(region);
            const QLocale::Territory territory = QLocale::codeToTerritory(iso);
            // A region that QLocale does not know is listed under its code, so it still has a name
            // to sort and search by.
            const QString name = territory == QLocale::AnyTerritory ? iso : QLocale::territoryToString(territory);
            result.push_back({iso, name, dialCodeOf(iso)});
        }
        // Sorted by the shown name, so the list is in name order rather than code order.
        std::sort(result.begin(), result.end(), [](const Country &a, const Country &b) { return a.name < b.name; });
        return result;
    }();
    return list;
}

const Country *countryOf(const QString &isoCode)
{
    for (const Country &country : countries()) {
        if (country.isoCode == isoCode)
            return &country;
    }
    return nullptr;
}

// A search of the country list: by the name, or by the dial code when the query is
// digits, with or without its plus sign.
bool countryPasses(const Country &country, const QString &query)
{
    // The query is trimmed first, so a query of only spaces matches every country.
    QString wanted = query.trimmed();
    if (wanted.isEmpty())
        return true;
    if (wanted.startsWith(u'+'))
        return country.dialCode.startsWith(wanted.mid(1));
    if (std::all_of(wanted.begin(), wanted.end(), [](QChar c) { return c.isDigit(); }))
        return country.dialCode.startsWith(wanted);
    return country.name.contains(wanted, Qt::CaseInsensitive)
           || country.isoCode.compare(wanted, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString dialCodeOf(const QString &isoCode)
{
    const int code = phoneRules().countryCodeForRegion(isoCode.toStdString());
    // phoneRules gives 0 for a region it has no code for, which becomes the empty string.
    return code == 0 ? QString() : QString::number(code);
}

std::optional<PhoneNumber> phoneNumberFromDigits(const QString &digits)
{
    const std::string text = digits.toStdString();
    // Rejects empty or non-digit input before the text is handed to phoneRules.
    if (!allDigits(text))
        return std::nullopt;
    std::string region, national;
    if (!phoneRules().splitInternational(text, region, national))
        return std::nullopt;
    return PhoneNumber{QString::fromStdString(region), QString::fromStdString(national)};
}

bool isValidMobileNumber(const PhoneNumber &number)
{
    const std::string digits = number.nationalNumber.toStdString();
    return allDigits(digits) && phoneRules().isMobileNumber(digits, number.isoCode.toStdString());
}

PhoneField::PhoneField(const QString &caption, const QString &hint, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *title = new QLabel(caption, this);
    title->setTextFormat(Qt::PlainText);
    column->addWidget(title);

    auto *row = new QHBoxLayout;
    m_country = new SearchableDropDown(this);
    m_country->setObjectName(QStringLiteral("phoneCountry"));
    m_country->setAccessibleName(caption + QStringLiteral(" country"));
    m_country->setSearchHint(QStringLiteral("Search country or code"));
    // Closed, the field shows the flag and the whole dial code; the list shows the names.
    m_country->setViews(
        [](QWidget *parent, const QVariant &chosen) -> QWidget * {
            const Country *country = countryOf(chosen.toString());
            QLabel *label =
                plainLabel(country ? flagOf(country->isoCode) + QStringLiteral(" +") + country->dialCode : QString(),
                           QStringLiteral("phoneCountryChosen"), parent);
            label->setAccessibleName(country ? country->name + QStringLiteral(" +") + country->dialCode : QString());
            return label;
        },
        [](QWidget *parent, const QVariant &item, bool) -> QWidget * {
            const Country *country = countryOf(item.toString());
            QLabel *label = plainLabel(flagOf(country->isoCode) + QStringLiteral("  ") + country->name
                                           + QStringLiteral("  +") + country->dialCode,
                                       QStringLiteral("phoneCountryRow"), parent);
            label->setAccessibleName(country->name + QStringLiteral(" +") + country->dialCode);
            return label;
        });
    m_country->setFilter([](const QVariant &item, const QString &query) {
        const Country *country = countryOf(item.toString());
        return country && countryPasses(*country, query);
    });
    m_country->setPopupStyle([](const QWidget *window) {
        // Example: a window 800 high gives max(240, 680) = 680, which is capped to 600 for a
        // dialog and 500 for a sheet; a window 300 high still gets 240.
        const int height = qMax(240, window->height() - 120);
        // Wide windows get a centred dialog 420 wide; narrower ones get a bottom sheet.
        if (window->width() >= 520)
            return ChoicePopup{ChoicePopup::Kind::Dialog, 420, qMin(600, height)};
        return ChoicePopup{ChoicePopup::Kind::BottomSheet, 0, qMin(500, height)};
    });
    QList<QVariant> isoCodes;
    for (const Country &country : countries())
        isoCodes.append(country.isoCode);
    m_country->setItems(isoCodes);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("phoneNumber"));
    m_number->setAccessibleName(caption);
    m_number->setPlaceholderText(hint);
    // The regex allows at most one "+" and only as the first character, followed by up to 17
    // digits, so pasted international numbers fit.
    m_number->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\+?[0-9]{0,17}")), m_number));
    row->addWidget(m_country);
    row->addWidget(m_number, 1);
    column->addLayout(row);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("phoneError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setProperty("themeRole", QStringLiteral("error"));
    m_error->hide();
    column->addWidget(m_error);

    // This is called before the signals are connected, so the default country does not count as an
    // edit and no error shows at start.
    setValue({QStringLiteral("IN"), QString()});
    // Any change of the text or the country is the user's unless setValue makes it: the
    // accessibility interface sets the text without a key press.
    connect(m_number, &QLineEdit::textChanged, this, &PhoneField::userEdited);
    connect(m_country, &SearchableDropDown::selectionChanged, this, &PhoneField::userEdited);
}

PhoneNumber PhoneField::value() const
{
    return {m_country->selectedItem().toString(), m_number->text()};
}

void PhoneField::setValue(const PhoneNumber &number)
{
    // Raised while both widgets are set, so their change signals, which reach userEdited, return
    // at once and valueChanged is not emitted.
    m_settingValue = true;
    // An unknown code leaves the country that was chosen before and only replaces the number.
    if (countryOf(number.isoCode))
        m_country->setSelectedItem(number.isoCode);
    m_number->setText(number.nationalNumber);
    m_settingValue = false;
    // Errors show only after the user's first edit, so filling or clearing a form does not flag an
    // untouched field.
    if (m_edited)
        validate();
}

bool PhoneField::validate()
{
    const PhoneNumber number = value();
    QString message;
    // The empty check comes first, so an empty number shows the required message rather than the
    // invalid one.
    if (number.nationalNumber.isEmpty())
        message = m_requiredMessage;
    else if (!isValidMobileNumber(number))
        message = QStringLiteral("Invalid mobile phone number");
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    return message.isEmpty();
}

QString PhoneField::errorText() const
{
    return m_error->text();
}

bool PhoneField::takeInternationalForm()
{
    const QString text = m_number->text();
    // Only text with a leading "+" is taken as international; plain digits stay a national number
    // of the chosen country.
    if (!text.startsWith(u'+'))
        return false;
    const std::optional<PhoneNumber> number = phoneNumberFromDigits(text.mid(1));
    // An unknown country or a number that is not a mobile one leaves the text as typed, and
    // validate then reports it.
    if (!number || !countryOf(number->isoCode) || !isValidMobileNumber(*number))
        return false;
    // Setting the text fires textChanged again; the flag makes that nested userEdited return, so
    // the outer call validates and emits once.
    m_settingValue = true;
    m_country->setSelectedItem(number->isoCode);
    m_number->setText(number->nationalNumber);
    m_settingValue = false;
    return true;
}

void PhoneField::userEdited()
{
    if (m_settingValue)
        return;
    // Runs before validate and the emit, so both see the split country and number rather than the
    // "+" text.
    takeInternationalForm();
    m_edited = true;
    validate();
    emit valueChanged(value());
}

}  // namespace ferrowin::ui
