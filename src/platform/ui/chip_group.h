#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QLabel;

namespace ferrowin::ui {

class FlowLayout;

// One choice of a chip group: the value it stands for, the label it shows and its round
// avatar, the picture at an address or else the initials on a coloured disc.
struct ChipOption {
    QString value;
    QString label;
    QUrl picture;
    QString initials;
    QColor initialsColor;
};

// A chip: the avatar, the label and, while it is ticked, a check mark.
class Chip : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kAvatarSize = 18;

    Chip(const ChipOption &option, QWidget *parent = nullptr);

    const QString &value() const { return m_value; }
    QWidget *avatar() const { return m_avatar; }
    QLabel *checkMark() const { return m_checkMark; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_value;
    QWidget *m_avatar;
    QLabel *m_checkMark;
};

// Several of a fixed set of choices, as chips that wrap into lines. The selection is a
// list of values in the order they were ticked; a value that has no chip among the
// options (one that is not offered any more) stays in it untouched, so a selection read
// in and written out again loses nothing.
class ChipGroup : public QWidget {
    Q_OBJECT
public:
    explicit ChipGroup(const QList<ChipOption> &options, QWidget *parent = nullptr);

    QStringList selection() const { return m_selection; }
    // Replaces the selection as given, order and values without a chip included; the
    // chips follow. No selectionChanged.
    void setSelection(const QStringList &values);
    const QList<Chip *> &chips() const { return m_chips; }
    Chip *chip(const QString &value) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // A chip was ticked (its value appended) or unticked (its value removed).
    void selectionChanged(const QStringList &selection);

private:
    void toggled(const QString &value, bool ticked);
    void showSelection();

    QList<Chip *> m_chips;
    QStringList m_selection;
    FlowLayout *m_flow;
};

}  // namespace ferrowin::ui
