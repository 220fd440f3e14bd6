#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace ferrowin::ui {

class SearchableDropDown;

// A telephone number as the phone field holds it: a country and the national number.
struct PhoneNumber {
    QString isoCode;         // "IN"
    QString nationalNumber;  // digits only, without the dial code

    bool operator==(const PhoneNumber &) const = default;
};

// The country's dial code without a plus sign ("91" for "IN"); "" for an unknown country.
QString dialCodeOf(const QString &isoCode);
// Whether the national number is a valid number of its country that can be a mobile
// one (numbers that the country's plan does not tell apart from fixed lines count).
bool isValidMobileNumber(const PhoneNumber &number);
// The number that digits in international form without the plus sign name
// ("919876543210"): the leading digits that form a known dial code give the country,
// the rest the national number. Nothing when the digits name no number of a country.
std::optional<PhoneNumber> phoneNumberFromDigits(const QString &digits);

// A phone field: a country selector showing flag and dial code, whose list shows flag,
// country name and dial code and is searched by name or code; then the national number
// (digits only). A number typed or pasted in international form ("+971501234567")
// chooses its country and keeps the national number. From the first edit on, it shows
// "This is Required" while the number is empty and "Invalid mobile phone number" while
// it is not a mobile number of the chosen country.
class PhoneField : public QWidget {
    Q_OBJECT
public:
    PhoneField(const QString &caption, const QString &hint, QWidget *parent = nullptr);

    PhoneNumber value() const;
    // Shows a number without counting as an edit of the user.
    void setValue(const PhoneNumber &number);
    // Runs the checks now and shows the message; true when the number passes.
    bool validate();
    QString errorText() const;
    // The message for an empty number; "This is Required" unless a form names its own.
    void setRequiredMessage(const QString &message) { m_requiredMessage = message; }

    SearchableDropDown *countrySelector() const { return m_country; }
    QLineEdit *numberEdit() const { return m_number; }

signals:
    void valueChanged(const ferrowin::ui::PhoneNumber &number);

private:
    void userEdited();
    // Text in international form that names a mobile number of a known country becomes
    // that country and its national number.
    bool takeInternationalForm();

    SearchableDropDown *m_country;
    QLineEdit *m_number;
    QLabel *m_error;
    QString m_requiredMessage = QStringLiteral("This is Required");
    bool m_edited = false;
    bool m_settingValue = false;
};

}  // namespace ferrowin::ui
