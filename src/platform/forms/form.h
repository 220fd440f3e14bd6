#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace ferrowin::forms {

class Field;
class Form;

// A form's values by field name, in the order the fields first handed one in, which is
// the order a save writes them.
class Values {
public:
    void set(const QString &name, const QVariant &value);
    QVariant value(const QString &name) const;
    bool contains(const QString &name) const;
    bool isEmpty() const { return m_entries.empty(); }
    const std::vector<std::pair<QString, QVariant>> &entries() const { return m_entries; }

    // Texts, booleans, whole and real numbers, calendar dates ("yyyy-MM-dd"), nothing
    // (null), and lists and maps of these; any other kind of value throws
    // std::invalid_argument naming the field.
    nlohmann::ordered_json toJson() const;

private:
    std::vector<std::pair<QString, QVariant>> m_entries;
};

// Names the form that a page shows, so that code away from the page (the save helpers)
// can reach it. Copies name the same form; a new key names none until a form takes it.
class FormKey {
public:
    FormKey();
    Form *currentForm() const;
    bool operator==(const FormKey &other) const { return m_slot == other.m_slot; }

private:
    friend class Form;
    std::shared_ptr<QPointer<Form>> m_slot;
};

// A form: every Field placed anywhere inside this widget belongs to it. Saving copies
// the fields' values into the values map; a field that leaves the form keeps its last
// saved value there. Fields that are hidden count as not shown and are not validated.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const FormKey &key, QWidget *parent = nullptr);

    // The form's fields in the order they stand in the widget tree.
    QList<Field *> fields() const;
    Field *field(const QString &name) const;
    // What the named field holds now, or its last saved value once it has left.
    QVariant currentValue(const QString &name) const;

    void save();
    // Checks every shown field, each showing its message; the first invalid one gets
    // the keyboard focus and is scrolled into view. True when all pass.
    bool validate();
    bool saveAndValidate();

    const Values &values() const { return m_values; }

private:
    Values m_values;
};

}  // namespace ferrowin::forms
