/*
 * Builds chips that can be ticked, each with a round avatar, a label and a check mark, and a group
 * that lays them out in wrapping lines and keeps the selection as a list of values. A click on a
 * chip reaches ChipGroup::toggled, which edits the list, then showSelection brings every chip's
 * ticked state and mark into line with the list before selectionChanged is sent. setSelection
 * takes the same showSelection path but sends nothing. The list alone decides what is ticked, so
 * values with no chip stay in it.
 */
#include "platform/ui/chip_group.h"

#include "platform/ui/plain_label.h"

#include "platform/ui/accessibility.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/initials_avatar.h"
#include "platform/ui/network_image.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace ferrowin::ui {
namespace {

constexpr int kLabelPixels = 16;
constexpr int kChipGap = 6;
const QChar kCheckMark(0x2713);

// A picture is used only when the address is valid and not empty; any other option falls back to
// initials on a disc of its colour.
QWidget *avatarOf(const ChipOption &option, QWidget *parent)
{
    if (option.picture.isValid() && !option.picture.isEmpty()) {
        auto *picture = new NetworkImage(option.picture, NetworkImage::Fit::Cover, ImageCaching::Cached, parent);
        picture->setCircular(true);
        picture->setFixedSize(Chip::kAvatarSize, Chip::kAvatarSize);
        picture->setObjectName(QStringLiteral("chipPicture"));
        return picture;
    }
    auto *initials = new InitialsAvatar(option.initials, option.initialsColor, InitialsAvatar::Shape::Circle,
                                        Chip::kAvatarSize, parent);
    // The initials take half the avatar's size, so 9 pixels on the 18-pixel disc.
    QFont small = initials->font();
    small.setPixelSize(Chip::kAvatarSize / 2);
    initials->setFont(small);
    initials->setObjectName(QStringLiteral("chipInitials"));
    return initials;
}

}  // namespace

Chip::Chip(const ChipOption &option, QWidget *parent) : QAbstractButton(parent), m_value(option.value)
{
    setCheckable(true);
    setLiteralText(this, option.label);
    // The value goes into the object name, so a chip for the value "ann" is named "chip_ann".
    setObjectName(QStringLiteral("chip_") + option.value);
    setCursor(Qt::PointingHandCursor);
    presentAsClickableCheckBox(this);
    QFont labelFont = font();
    labelFont.setPixelSize(kLabelPixels);
    setFont(labelFont);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 10, 4);
    row->setSpacing(6);
    m_avatar = avatarOf(option, this);
    row->addWidget(m_avatar);
    auto *label = new QLabel(option.label, this);
    label->setObjectName(QStringLiteral("chipLabel"));
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label);
    m_checkMark = new QLabel(QString(kCheckMark), this);
    m_checkMark->setObjectName(QStringLiteral("chipCheckMark"));
    row->addWidget(m_checkMark);
    // Starts hidden to match the chip's initial unticked state.
    m_checkMark->setVisible(false);
    // The size stays put when the mark comes and goes.
    QSizePolicy keep = m_checkMark->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_checkMark->setSizePolicy(keep);
    // Shows or hides the mark whenever the chip itself toggles; showSelection blocks this signal,
    // so it sets the mark by hand there.
    connect(this, &QAbstractButton::toggled, m_checkMark, &QWidget::setVisible);
}

void Chip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts a one-pixel outline on pixel centres and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    // A corner radius of half the height gives fully round ends.
    outline.addRoundedRect(box, box.height() / 2, box.height() / 2);
    // A ticked chip stands out by its tinted fill and a stronger outline, besides its mark.
    const QPalette &colours = palette();
    QColor fill = colours.color(QPalette::Base);
    QColor edge = colours.color(QPalette::Mid);
    if (isChecked()) {
        fill = colours.color(QPalette::Highlight);
        fill.setAlpha(90);
        edge = colours.color(QPalette::Highlight);
    }
    painter.fillPath(outline, fill);
    // Keyboard focus thickens the outline as ticking does, but keeps the unticked colours.
    painter.setPen(QPen(edge, isChecked() || hasFocus() ? 2 : 1));
    painter.drawPath(outline);
}

ChipGroup::ChipGroup(const QList<ChipOption> &options, QWidget *parent)
    : QWidget(parent), m_flow(new FlowLayout(this, kChipGap))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Lets parent layouts ask for the height the wrapped lines need at a given width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const ChipOption &option : options) {
        auto *chip = new Chip(option, this);
        m_flow->addWidget(chip);
        m_chips.append(chip);
        const QString value = option.value;
        // The value is copied into the slot, and clicked carries the state the chip has just
        // toggled to.
        connect(chip, &QAbstractButton::clicked, this, [this, value](bool ticked) { toggled(value, ticked); });
    }
}

Chip *ChipGroup::chip(const QString &value) const
{
    // A plain search in option order, so with duplicate values the first chip wins; nullptr when
    // no chip has the value.
    for (Chip *candidate : m_chips) {
        if (candidate->value() == value)
            return candidate;
    }
    return nullptr;
}

int ChipGroup::heightForWidth(int width) const
{
    return m_flow->heightForWidth(width);
}

void ChipGroup::setSelection(const QStringList &values)
{
    m_selection = values;
    showSelection();
}

void ChipGroup::toggled(const QString &value, bool ticked)
{
    // A value already present is not appended again, so ticking keeps the original order and adds
    // no duplicate.
    if (ticked && !m_selection.contains(value))
        m_selection.append(value);
    else if (!ticked)
        m_selection.removeAll(value);
    showSelection();
    // Sent after every click, including one that leaves the list as it was.
    emit selectionChanged(m_selection);
}

void ChipGroup::showSelection()
{
    for (Chip *chip : m_chips) {
        // Blocking the chip's signals stops setChecked from emitting toggled or reaching clicked
        // handlers while the state is forced.
        const QSignalBlocker quiet(chip);
        chip->setChecked(m_selection.contains(chip->value()));
        chip->checkMark()->setVisible(chip->isChecked());
    }
}

}  // namespace ferrowin::ui
