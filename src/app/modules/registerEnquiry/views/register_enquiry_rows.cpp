/*
 * Builds the list rows of both tabs. A member row shows the avatar, name, favour line, purpose and
 * age, a phone button and the registration chip. Its arrow or a tap opens a panel of action
 * buttons, which is built only on first opening. An enquiry row shows the avatar, name, favour
 * line, phone button and follow-up mark, plus an options menu with Edit and Send SMS. Each row
 * keeps a copy of its MemberInfo and reaches the controller through a QPointer, so clicks after
 * the controller is gone do nothing.
 */
#include "app/modules/registerEnquiry/views/register_enquiry_rows.h"

#include "app/lockedFiles/media/media_path.h"
#include "app/dataModels/member_info.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/members/member_actions.h"
#include "app/modules/registerEnquiry/controllers/register_enquiry_controller.h"
#include "app/routes/app_routes.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/ui/plain_label.h"
#include "platform/state/async.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/glyph_icon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::registerEnquiry {
namespace {

using models::member_info::MemberInfo;

// The avatar's width and height in pixels.
constexpr int kAvatarSize = 40;

QFrame *card(QWidget *row, const QString &objectName, const QString &accessibleName)
{
    // The row widget carries the object name and the accessible name. The inner frame is returned
    // so the caller lays out its content inside the 2-pixel margin.
    row->setObjectName(objectName);
    row->setAccessibleName(accessibleName);
    auto *margin = new QVBoxLayout(row);
    margin->setContentsMargins(2, 2, 2, 2);
    auto *frame = new QFrame(row);
    frame->setObjectName(QStringLiteral("rowCard"));
    frame->setProperty("themeRole", QStringLiteral("variantCard"));
    frame->setStyleSheet(QStringLiteral("QFrame#rowCard { border-radius: 8px; }"));
    margin->addWidget(frame);
    return frame;
}

QWidget *leading(const MemberInfo &member, QWidget *parent)
{
    // Shows the profile picture or, presumably when there is none, the name's initials at the
    // avatar size.
    return profilePictureOrInitials(kProfilePictureFolder, member.profileImage(), member.memberName(), kAvatarSize,
                                    parent);
}

QToolButton *phoneButton(RegisterEnquiryController &controller, const MemberInfo &member, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("phoneButton"));
    ui::setLiteralText(button, member.memberContact());
    button->setAccessibleName(callName(member.memberContact()));
    ThemeService::setIcon(button, theme::icons::phone(), 16, &ui::ColorScheme::primary);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    const QPointer<RegisterEnquiryController> owner(&controller);
    // The member is captured by copy, so the click still works once the list data has changed.
    QObject::connect(button, &QToolButton::clicked, button, [owner, member] {
        if (owner)
            owner->callMember(member);
    });
    return button;
}

}  // namespace

RegisterEnquiryTab1Display::RegisterEnquiryTab1Display(int index, RegisterEnquiryController &controller,
                                                       QWidget *parent)
    : QWidget(parent)
{
    // A copy taken from tab1Data at the row's index, and kept in m_member for the action panel.
    const MemberInfo member = recordAt<MemberInfo>(controller.tab1Data.get(), index);
    const QString favour = member.memberFavourOf() + u' ' + member.memberFavourName();
    // The line has a leading space, the purpose name or "-", and the age in years. For example,
    // purpose "Yoga" and a birth 30 years ago give " Yoga | 30 Yrs".
    const QString purpose = u' ' + controller.purposeName(member.memberPurpose()) + QStringLiteral(" | ")
                            + QString::number(yearsUntilToday(member.memberDob())) + QStringLiteral(" Yrs");
    // The accessible name reads the name with the favour, purpose and registration lines.
    QFrame *frame = card(this, QStringLiteral("memberRow"),
                         rowName(member.memberName(), {favour, purpose, QStringLiteral("Reg. No. ") + member.regNo()}));
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(10, 6, 6, 6);
    column->setSpacing(4);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(leading(member, frame), 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(listRowTitle(member.memberName(), frame));
    lines->addWidget(listRowFitLine(favour, QStringLiteral("rowFavour"), 14, frame));
    lines->addSpacing(5);
    lines->addWidget(listRowFitLine(purpose, QStringLiteral("rowPurposeAge"), 13, frame));
    lines->addSpacing(5);
    auto *contact = new QHBoxLayout;
    contact->setSpacing(4);
    contact->addWidget(phoneButton(controller, member, frame));
    auto *regNo = new QToolButton(frame);
    regNo->setObjectName(QStringLiteral("regNoChip"));
    ui::setLiteralText(regNo, member.regNo());
    ThemeService::setIcon(regNo, theme::icons::receiptLong(), 16, &ui::ColorScheme::primary);
    regNo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    regNo->setProperty("themeRole", QStringLiteral("regNoChip"));
    regNo->setStyleSheet(QStringLiteral("QToolButton { border-radius: 6px; padding: 2px 6px; }"));
    // Pressing the chip does nothing: it is read with the row, not as a button.
    regNo->setFocusPolicy(Qt::NoFocus);
    ui::presentAsDecoration(regNo);
    contact->addWidget(regNo);
    contact->addStretch(1);
    lines->addLayout(contact);
    header->addLayout(lines, 1);
    m_expand = expandArrowButton(QStringLiteral("Actions for ") + member.memberName(), frame);
    header->addWidget(m_expand, 0, Qt::AlignVCenter);
    column->addLayout(header);

    // Kept for buildActions, which runs later on the first opening.
    m_column = column;
    m_member = member;
    m_controller = &controller;

    // setExpanded sets the same button's checked state. Qt emits toggled only on a real change, so
    // this does not loop.
    connect(m_expand, &QToolButton::toggled, this, &RegisterEnquiryTab1Display::setExpanded);
    // Keyboard activation toggles the row the same way a tap does.
    ui::presentAsRow(
        this, [this] { setExpanded(!isExpanded()); }, [this] { return isExpanded(); });
}

bool RegisterEnquiryTab1Display::isExpanded() const
{
    // The arrow button's checked state is the only record of whether the row is open.
    return m_expand->isChecked();
}

void RegisterEnquiryTab1Display::setExpanded(bool expanded)
{
    m_expand->setChecked(expanded);
    m_expand->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
    // Made on the first opening: most rows scroll past closed, and the ten buttons are
    // most of a row's cost.
    if (expanded && !m_actions)
        buildActions();
    // Closing hides the panel but keeps it for the next opening.
    if (m_actions)
        m_actions->setVisible(expanded);
    // Reported after the panel is shown or hidden, so the new height is already set.
    ui::rowExpansionChanged(this);
}

void RegisterEnquiryTab1Display::buildActions()
{
    // Without a controller no panel is made. m_actions stays null, so later toggles only turn the
    // arrow.
    if (!m_controller)
        return;
    // The card frame that holds the column, so the panel is placed inside the card.
    QWidget *frame = m_column->parentWidget();
    const MemberInfo &member = m_member;
    RegisterEnquiryController &controller = *m_controller;
    m_actions = new QWidget(frame);
    m_actions->setObjectName(QStringLiteral("memberActions"));
    auto *flow = new ui::FlowLayout(m_actions, 2);
    const QPointer<RegisterEnquiryController> owner(&controller);
    // The [&] capture is only used while buildActions runs. Each click handler captures the
    // controller pointer, a copy of the member and the action by value.
    const auto add = [&](const QString &name, const QString &label, const ui::Glyph &icon, auto action) {
        QToolButton *button = memberActionButton(name, label, icon, member.memberName(), m_actions);
        connect(button, &QToolButton::clicked, this, [owner, member, action] {
            if (owner)
                action(*owner, member);
        });
        flow->addWidget(button);
    };
    // One button per member sub-page. Its name is the segment without its first character, so a
    // segment "/abc" names the button "abc".
    for (const MemberSubPage &page : memberSubPages()) {
        const QString segment = page.segment;
        add(page.segment.mid(1), page.label, page.icon,
            [segment](RegisterEnquiryController &owner, const MemberInfo &of) { owner.openMemberPage(of, segment); });
    }
    add(QStringLiteral("shareProfile"), QStringLiteral("Share"), theme::icons::share(),
        [](RegisterEnquiryController &owner, const MemberInfo &of) { owner.openProfileDocument(of); });
    add(QStringLiteral("openWhatsApp"), QStringLiteral("Open Whatsapp"), theme::icons::whatsApp(),
        [](RegisterEnquiryController &owner, const MemberInfo &of) { owner.openWhatsApp(of); });
    add(QStringLiteral("editMember"), QStringLiteral("Edit"), theme::icons::edit(),
        [](RegisterEnquiryController &owner, const MemberInfo &of) {
            // Opens the registration form in edit mode on tab 0 for this member's id.
            prepareInputForm(owner, FormMode::Edit, 0, of.id());
        });
    // The panel goes below the header, inside the same card.
    m_column->addWidget(m_actions);
}

void RegisterEnquiryTab1Display::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap anywhere on the tile opens or closes it, as its arrow does.
    if (event->button() == Qt::LeftButton)
        setExpanded(!isExpanded());
    // The base class still gets the event after the toggle.
    QWidget::mouseReleaseEvent(event);
}

RegisterEnquiryTab2Display::RegisterEnquiryTab2Display(int index, RegisterEnquiryController &controller,
                                                       QWidget *parent)
    : QWidget(parent)
{
    // A copy taken from tab2Data, owned by this row's menu handler.
    const MemberInfo member = recordAt<MemberInfo>(controller.tab2Data.get(), index);
    QFrame *frame =
        card(this, QStringLiteral("enquiryRow"),
             rowName(member.memberName(), {member.memberFavourOf() + u' ' + member.memberFavourName(),
                                           member.memberEnquiryFollowUp() ? QStringLiteral("Follow-Up") : QString()}));
    // A single line with no panel to open, unlike the member row.
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(10, 6, 6, 6);
    row->setSpacing(12);
    row->addWidget(leading(member, frame), 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(listRowTitle(member.memberName(), frame));
    lines->addWidget(listRowFitLine(member.memberFavourOf() + u' ' + member.memberFavourName(),
                                    QStringLiteral("rowFavour"), 14, frame));
    auto *contact = new QHBoxLayout;
    contact->setSpacing(5);
    contact->addWidget(phoneButton(controller, member, frame));
    // The calendar mark appears only for enquiries flagged for follow-up.
    if (member.memberEnquiryFollowUp()) {
        const ui::Glyph calendar = theme::icons::calendar();
        auto *mark = new QLabel(calendar.text(), frame);
        mark->setObjectName(QStringLiteral("followUpMark"));
        ui::presentAsIcon(mark, QStringLiteral("Follow-Up"));
        mark->setFont(calendar.font(16));
        mark->setProperty("themeRole", QStringLiteral("primary"));
        contact->addWidget(mark);
    }
    contact->addStretch(1);
    lines->addLayout(contact);
    row->addLayout(lines, 1);

    auto *options = new QToolButton(frame);
    options->setObjectName(QStringLiteral("optionsButton"));
    options->setAccessibleName(QStringLiteral("Options for ") + member.memberName());
    options->setToolTip(QStringLiteral("Options"));
    const ui::Glyph dots = theme::icons::moreVert();
    options->setText(dots.text());
    options->setFont(dots.font(22));
    options->setAutoRaise(true);
    // Opened under the button, as its own menu would be.
    m_options = rowActionsMenu(options, QStringLiteral("optionsMenu"), QPoint(0, 30));
    QAction *edit = m_options->addAction(QStringLiteral("Edit"));
    ThemeService::setIcon(edit, theme::icons::edit(), 18, &ui::ColorScheme::onSurface);
    // These data strings, not the visible labels, are what the triggered handler compares.
    edit->setData(QStringLiteral("Edit"));
    QAction *sms = m_options->addAction(QStringLiteral("Send SMS"));
    ThemeService::setIcon(sms, theme::icons::send(), 18, &ui::ColorScheme::onSurface);
    sms->setData(QStringLiteral("sendSms"));
    row->addWidget(options, 0, Qt::AlignVCenter);
    // One Tab stop named by the enquiry; Space or Enter on it opens its options.
    ui::presentAsRow(this, [options] { options->click(); });

    const QPointer<RegisterEnquiryController> owner(&controller);
    // Edit opens the form on tab 1. Send SMS is spawned with the member copy, so the row need not
    // outlive the dialog.
    connect(m_options, &QMenu::triggered, this, [owner, member](QAction *chosen) {
        if (!owner)
            return;
        if (chosen->data().toString() == u"Edit")
            prepareInputForm(*owner, FormMode::Edit, 1, member.id());
        else if (chosen->data().toString() == u"sendSms")
            async::spawn(owner->sendFollowUp(member));
    });
}

}  // namespace ferrowin::registerEnquiry
