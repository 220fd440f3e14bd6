#pragma once

#include "platform/navigation/page_stack_view.h"
#include "platform/navigation/route_definition.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ferrowin::test {

// A page for a route that a test needs to exist, not to show anything: its name as its
// title and, on a shell, the nested page area below it.
inline nav::PageFactory standInPage(const QString &title)
{
    return [title](const nav::PageContext &context) -> QWidget * {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("standInPage"));
        page->setAccessibleName(title);
        auto *layout = new QVBoxLayout(page);
        auto *heading = new QLabel(title, page);
        heading->setTextFormat(Qt::PlainText);
        heading->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading);
        if (nav::PageStackView *outlet = context.outlet())
            layout->addWidget(outlet, 1);
        else
            layout->addStretch(1);
        return page;
    };
}

}  // namespace ferrowin::test
