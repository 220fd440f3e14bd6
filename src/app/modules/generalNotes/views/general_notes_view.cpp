#include "app/modules/generalNotes/views/general_notes_view.h"

#include "app/lockedFiles/my_tab_bar.h"
#include "app/lockedFiles/record_form.h"
#include "app/lockedFiles/tab_display_area.h"
#include "app/modules/generalNotes/controllers/general_notes_controller.h"
#include "app/theme/icon_fonts.h"
#include "app/theme/theme_service.h"
#include "platform/ui/scaffold.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::generalNotes {
namespace {

constexpr char32_t kAddIcon = 0xE145;  // Material Icons "add"

}  // namespace

GeneralNotesView::GeneralNotesView(GeneralNotesController &controller, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_scaffold(new ui::Scaffold(this)),
      m_body(new QWidget),
      m_list(new MyTab1DisplayArea(controller, true, false, {}, {})),
      m_addNew(new QToolButton(m_body))
{
    setObjectName(QStringLiteral("generalNotesView"));
    setAccessibleName(QStringLiteral("Notes"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    m_scaffold->setObjectName(QStringLiteral("generalNotesScaffold"));
    m_scaffold->setAppBar(new MyTabBar(controller, true), MyTabBar::kPreferredHeight);
    auto *bodyLayout = new QVBoxLayout(m_body);
    // The list ends above the floating button, so that no card lies under it.
    bodyLayout->setContentsMargins(0, 0, 0, kAddButtonSize + 2 * kAddButtonMargin);
    bodyLayout->addWidget(m_list);
    m_body->installEventFilter(this);
    m_scaffold->setBody(m_body);
    controller.scaffoldKey.attach(m_scaffold);

    const ui::Glyph add = theme::icons::materialIcons(kAddIcon);
    m_addNew->setObjectName(QStringLiteral("addNewButton"));
    m_addNew->setAccessibleName(QStringLiteral("Add New"));
    m_addNew->setToolTip(QStringLiteral("Add New"));
    m_addNew->setFont(add.font(34));
    m_addNew->setFixedSize(kAddButtonSize, kAddButtonSize);
    connect(m_addNew, &QToolButton::clicked, this,
            [this] { prepareInputForm(m_controller, FormMode::New, m_controller.selectedTab.get()); });
    connect(&controller.isLoadingTab1, &state::ObservableBase::changed, this, &GeneralNotesView::followLoading);
    followLoading();
    placeAddButton();
}

void GeneralNotesView::followLoading()
{
    const bool loading = m_controller.isLoadingTab1.get();
    const ui::ColorScheme &colors = ThemeService::current().colors;
    // While the list loads the button is a grey placeholder that does nothing.
    m_addNew->setEnabled(!loading);
    m_addNew->setText(loading ? QString() : theme::icons::materialIcons(kAddIcon).text());
    m_addNew->setStyleSheet(QStringLiteral("QToolButton#addNewButton { background-color: %1; color: %2; border: none; "
                                           "border-radius: 16px; }")
                                .arg((loading ? colors.surfaceVariant : colors.primaryContainer).name(),
                                     colors.onPrimaryContainer.name()));
}

void GeneralNotesView::placeAddButton()
{
    m_addNew->move(m_body->width() - kAddButtonSize - kAddButtonMargin,
                   m_body->height() - kAddButtonSize - kAddButtonMargin);
    m_addNew->raise();
}

bool GeneralNotesView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        placeAddButton();
    return QWidget::eventFilter(watched, event);
}

}  // namespace ferrowin::generalNotes
