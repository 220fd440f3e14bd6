/*
 * Builds the forced-update page. A scrollable, centred column holds the splash image, the server
 * version, the advice text and "Update Now", and a fixed footer beneath it shows the installed
 * version. Both versions are read once, in the constructor, so later changes are not shown.
 * `resizeEvent` keeps the content column's width derived from the window width.
 */
#include "app/modules/waiting/views/app_update_view.h"

#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/waiting/controllers/app_update_controller.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/state/async.h"
#include "platform/ui/fit_text_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ferrowin {
AppUpdateView::AppUpdateView(const AppUpdateController &controller, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("appUpdateView"));
    setAccessibleName(QStringLiteral("App Update"));
    const ui::ColorScheme &colors = ThemeService::current().colors;
    // Read once; the labels are not refreshed afterwards.
    const QString serverVersion = controller.serverVersion();
    const QString installedVersion = controller.installedVersion();

    // `page` stacks the scroll area over the footer, so the footer stays at the bottom outside the
    // scrolling part.
    auto *page = new QWidget;
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    auto *scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The stretches on either side centre `m_content` horizontally, and `resizeEvent` fixes its
    // width.
    auto *area = new QWidget;
    auto *centring = new QHBoxLayout(area);
    m_content = new QWidget(area);
    m_content->setObjectName(QStringLiteral("appUpdateContent"));
    centring->addStretch(1);
    centring->addWidget(m_content);
    centring->addStretch(1);
    scroll->setWidget(area);
    pageColumn->addWidget(scroll, 1);

    auto *column = new QVBoxLayout(m_content);
    column->setSpacing(0);
    // The stretches above and below centre the column vertically when it fits; when it does not
    // fit, the scroll area scrolls.
    column->addStretch(1);
    column->addWidget(splashImage(m_content), 0, Qt::AlignHCenter);
    column->addSpacing(25);
    auto *line = new QFrame(m_content);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    column->addSpacing(15);
    // With an empty server version, this shows just "V".
    QLabel *version = styledLabel(QStringLiteral("V") + serverVersion, 16, true, colors.primary, m_content);
    version->setObjectName(QStringLiteral("serverVersion"));
    version->setAlignment(Qt::AlignCenter);
    column->addWidget(version);
    column->addSpacing(15);
    auto *advice =
        new ui::FitTextLabel(QStringLiteral("To use this app, download the latest version"), 16, 8, m_content);
    advice->setAlignment(Qt::AlignCenter);
    advice->setTextColor(colors.onSurfaceVariant);
    column->addWidget(advice);
    column->addSpacing(25);
    auto *update = new QPushButton(QStringLiteral("Update Now"), m_content);
    update->setObjectName(QStringLiteral("updateNowButton"));
    update->setAccessibleName(update->text());
    update->setProperty("themeRole", QStringLiteral("primary"));
    column->addWidget(update, 0, Qt::AlignHCenter);
    column->addSpacing(35);
    column->addStretch(1);

    auto *footer = new QWidget(page);
    footer->setFixedHeight(40);
    auto *footerRow = new QHBoxLayout(footer);
    QLabel *current = styledLabel(QStringLiteral("Current Version"), 14, true, {}, footer);
    // A flat button in the label's font, so it reads as plain text beside "Current Version".
    auto *installed = new QPushButton(installedVersion, footer);
    installed->setObjectName(QStringLiteral("installedVersion"));
    installed->setAccessibleName(installedVersion);
    installed->setFlat(true);
    installed->setFont(current->font());
    // It shows the version and does nothing when pressed: no Tab stop.
    installed->setFocusPolicy(Qt::NoFocus);
    footerRow->addWidget(current);
    footerRow->addStretch(1);
    footerRow->addWidget(installed);
    pageColumn->addWidget(footer);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WrapPageWithUnfocusSafeArea(true, page, this));

    // A browser that does not open is reported through the guarded zone; the page stays.
    connect(update, &QPushButton::clicked, this, [] { async::spawn(AppUpdateController::openUpdateArchive()); });
}

// The base handler runs first; the content width is then derived from the new page width.
// `m_content` is always created in the constructor.
void AppUpdateView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->setFixedWidth(pageContentWidth(event->size().width()));
}

}  // namespace ferrowin
