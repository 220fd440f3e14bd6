#include "app/routes/placeholder_page.h"

#include "platform/navigation/page_stack_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ferrowin {

nav::PageFactory placeholderPage(const QString &title)
{
    // The title is captured by value, and each call of the factory builds a new page widget.
    return [title](const nav::PageContext &context) -> QWidget * {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("placeholderPage"));
        page->setAccessibleName(title);
        auto *layout = new QVBoxLayout(page);
        auto *heading = new QLabel(title, page);
        heading->setObjectName(QStringLiteral("placeholderTitle"));
        heading->setAccessibleName(title);
        // Plain text, so a title is never read as rich text.
        heading->setTextFormat(Qt::PlainText);
        heading->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading);
        // When the context has a nested page area, it takes all the space below the heading;
        // otherwise a stretch keeps the heading at the top.
        if (nav::PageStackView *outlet = context.outlet())
            layout->addWidget(outlet, 1);
        else
            layout->addStretch(1);
        return page;
    };
}

ModuleRegistration placeholderShellPage(QString route, QString title, std::optional<MenuEntry> menu)
{
    return [=](ScreenRegistry &registry) {
        registry.addShellPage({.name = route, .page = placeholderPage(title)}, menu);
    };
}

ModuleRegistration placeholderMemberList(QString route, QString title, MenuEntry menu)
{
    return [=](ScreenRegistry &registry) {
        registry.addMemberList({.name = route, .page = placeholderPage(title)}, menu);
    };
}

ModuleRegistration placeholderMemberPage(QString route, QString title)
{
    // No member action is given, so no button in the member rows opens this page.
    return [=](ScreenRegistry &registry) { registry.addMemberPage({.name = route, .page = placeholderPage(title)}); };
}

}  // namespace ferrowin
