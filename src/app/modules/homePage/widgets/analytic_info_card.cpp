#include "app/modules/homePage/widgets/analytic_info_card.h"

#include "platform/ui/accessibility.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ferrowin::homePage {
namespace {

constexpr int kCircle = 40;

}  // namespace

AnalyticInfoCard::AnalyticInfoCard(AnalyticInfo info, QWidget *parent)
    : QWidget(parent), m_info(std::move(info)), m_value(new QLabel(this))
{
    setObjectName(QStringLiteral("analyticInfoCard"));
    setProperty("themeRole", QStringLiteral("figureCard"));
    setAttribute(Qt::WA_StyledBackground);

    m_value->setObjectName(QStringLiteral("figureValue"));
    m_value->setTextFormat(Qt::PlainText);
    QFont valueFont = m_value->font();
    valueFont.setPixelSize(18);
    valueFont.setWeight(QFont::ExtraBold);
    m_value->setFont(valueFont);

    auto *icon = new QLabel(m_info.icon.text(), this);
    icon->setObjectName(QStringLiteral("figureIcon"));
    icon->setProperty("themeRole", QStringLiteral("figureIcon"));
    icon->setFont(m_info.icon.font(20));
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(kCircle, kCircle);
    // The caption names the figure.
    ui::presentAsDecoration(icon);

    // The caption keeps all its words: where the card is too narrow for one line (a large
    // text scale, a narrow window) it wraps and the card grows.
    auto *caption = new QLabel(m_info.title, this);
    caption->setObjectName(QStringLiteral("figureCaption"));
    caption->setTextFormat(Qt::PlainText);
    caption->setWordWrap(true);
    QFont captionFont = caption->font();
    captionFont.setPixelSize(15);
    captionFont.setWeight(QFont::DemiBold);
    caption->setFont(captionFont);
    caption->setToolTip(m_info.title);
    // The figure is read once, caption first, where its value stands.
    ui::presentAsDecoration(caption);

    auto *top = new QHBoxLayout;
    top->addWidget(m_value, 1);
    top->addWidget(icon);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(10);
    column->addLayout(top);
    column->addWidget(caption);
    setValue(m_info.value);
}

void AnalyticInfoCard::setValue(const QString &value)
{
    m_info.value = value;
    m_value->setText(value);
    setAccessibleName(m_info.title + QStringLiteral(": ") + value);
    m_value->setAccessibleName(accessibleName());
}

}  // namespace ferrowin::homePage
