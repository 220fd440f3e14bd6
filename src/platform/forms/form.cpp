/*
 * Values keeps each field's value as a name and value pair in a vector, searched linearly by name,
 * so the order of first insertion is kept. toJson turns each value into JSON and throws for any
 * kind it cannot hold. FormKey and Form share one heap slot: building a Form writes the form into
 * the key's slot, and every copy of that key then reaches it. A Form finds its fields among its
 * widget descendants. save copies their values into m_values, and currentValue falls back on
 * m_values once a field has left.
 */
#include "platform/forms/form.h"

#include "platform/forms/field.h"
#include "platform/json/json_text.h"
#include "platform/services/variant_json.h"

#include <algorithm>
#include <stdexcept>

namespace ferrowin::forms {

void Values::set(const QString &name, const QVariant &value)
{
    // An existing name is overwritten where it stands, so it keeps its first place; only a new
    // name is appended. For example, setting a, then b, then a again leaves the order a, b.
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto &entry) { return entry.first == name; });
    if (it != m_entries.end())
        it->second = value;
    else
        m_entries.emplace_back(name, value);
}

QVariant Values::value(const QString &name) const
{
    for (const auto &[key, value] : m_entries) {
        if (key == name)
            return value;
    }
    return {};
}

bool Values::contains(const QString &name) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto &entry) { return entry.first == name; });
}

nlohmann::ordered_json Values::toJson() const
{
    auto json = nlohmann::ordered_json::object();
    for (const auto &entry : m_entries) {
        const QString &name = entry.first;
        json[json::key(name)] =
            services::jsonOfVariant(entry.second, [&name](const QVariant &other) -> nlohmann::ordered_json {
                // This fallback throws instead of returning, so one value of an unsupported kind
                // stops the whole toJson.
                throw std::invalid_argument("form value of field \"" + name.toStdString()
                                            + "\" has a kind JSON cannot hold: " + other.typeName());
            });
    }
    return json;
}

// Each new key gets its own slot; copies share the pointer, which is what operator== compares.
FormKey::FormKey() : m_slot(std::make_shared<QPointer<Form>>()) {}

Form *FormKey::currentForm() const
{
    // QPointer turns null once the form is destroyed, so this returns null then as well as before
    // any form took the key.
    return m_slot->data();
}

// A later form built with the same key takes over the slot from the earlier one.
Form::Form(const FormKey &key, QWidget *parent) : QWidget(parent)
{
    *key.m_slot = this;
}

QList<Field *> Form::fields() const
{
    QList<Field *> own = findChildren<Field *>();
    // A form inside this one keeps its fields to itself.
    own.removeIf([this](const Field *field) { return field->form() != this; });
    return own;
}

Field *Form::field(const QString &name) const
{
    for (Field *candidate : fields()) {
        if (candidate->name() == name)
            return candidate;
    }
    return nullptr;
}

QVariant Form::currentValue(const QString &name) const
{
    if (const Field *shown = field(name))
        return shown->value();
    return m_values.value(name);
}

void Form::save()
{
    for (const Field *field : fields())
        m_values.set(field->name(), field->value());
}

bool Form::validate()
{
    Field *firstInvalid = nullptr;
    // The loop does not stop at the first failure, so every shown field runs its validators and
    // shows its message.
    for (Field *field : fields()) {
        if (!field->isVisibleTo(this))
            continue;
        if (!field->validate() && !firstInvalid)
            firstInvalid = field;
    }
    if (firstInvalid)
        firstInvalid->focusField();
    return firstInvalid == nullptr;
}

bool Form::saveAndValidate()
{
    // Saving comes first, so m_values holds the current values even when validation then fails.
    save();
    return validate();
}

}  // namespace ferrowin::forms
