// A screen that is already built takes the colours of a newly chosen theme at once, as it
// is, without being built again: the app bar over it, a status list's tab bar, search box,
// rows with their chips and subscriptions, and its floating button.

#include "app/dynamicFiles/status_list_view.h"
#include "support/shell_fixture.h"
#include "app/theme/theme_service.h"
#include "platform/ui/fit_text_label.h"
#include "support/case_name.h"

#include <QHash>
#include <QImage>

using namespace ferrowin;

namespace {

enum class Drawn { Behind, Fill, Text };

struct RecolouredPart {
    const char *name;  // the object name of the first shown widget of it
    // What of it is held: the colour covering most of it in the window, the fill its
    // palette gives it (from its style sheet, once polished), or its text's colour.
    Drawn drawn;
    QColor ui::ColorScheme::*role;
};

void PrintTo(const RecolouredPart &part, std::ostream *out)
{
    *out << part.name;
}

const RecolouredPart kRecolouredParts[] = {
    {"customAppBar", Drawn::Behind, &ui::ColorScheme::secondaryContainer},
    {"appBarDay", Drawn::Text, &ui::ColorScheme::primary},
    {"tabBarTab0", Drawn::Behind, &ui::ColorScheme::primaryContainer},
    {"searchBox", Drawn::Fill, &ui::ColorScheme::surfaceVariant},
    {"rowCard", Drawn::Behind, &ui::ColorScheme::surface},
    {"regNoChip", Drawn::Text, &ui::ColorScheme::primary},
    {"groupDivider", Drawn::Behind, &ui::ColorScheme::primary},
    {"optionsButton", Drawn::Behind, &ui::ColorScheme::primaryContainer},
};

QWidget *firstShown(QWidget *root, const char *name)
{
    for (QWidget *widget : root->findChildren<QWidget *>(QString::fromLatin1(name)))
        if (widget->isVisible())
            return widget;
    return nullptr;
}

// The colour that covers most of widget where the window shows it.
QRgb covering(const QImage &shot, const QWidget *window, const QWidget *widget)
{
    const QRect area = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()) & shot.rect();
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xff000000u];
    QRgb most = 0;
    int seen = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > seen) {
            seen = it.value();
            most = it.key();
        }
    }
    return most;
}

// The colour the text is drawn in, as the layout check reads it.
QRgb textColour(const QWidget *widget)
{
    if (const auto *fit = qobject_cast<const ui::FitTextLabel *>(widget); fit && fit->textColor().isValid())
        return fit->textColor().rgb();
    return widget->palette().color(widget->foregroundRole()).rgb();
}

std::string hex(QRgb colour)
{
    return QColor(colour).name().toStdString();
}

class LiveThemeSwitch : public ::test::ShellScreenTest {
protected:
    void TearDown() override
    {
        ThemeService::changeThemeMode(0);
        ShellScreenTest::TearDown();
    }
};

TEST_F(LiveThemeSwitch, ABuiltStatusListTakesEachNewThemesColoursAtOnce)
{
    ThemeService::changeThemeMode(0);
    router.offAllNamed(QStringLiteral("/dashboard/active-expiring"));
    settle();
    EXPECT_EVENTUALLY(!global.isSubmitting.get() && firstShown(router.view(), "rowCard")
                      && firstShown(router.view(), "optionsButton")
                      && firstShown(router.view(), "optionsButton")->isEnabled());
    ASSERT_TRUE(::test::settleRequests());
    for (StatusMemberCard *row : router.view()->findChildren<StatusMemberCard *>())
        if (row->isVisible())
            row->setExpanded(true);
    settle();

    // Dark, then the other scheme light and dark, then back to where it began.
    for (int index : {1, 2, 3, 0}) {
        const AppTheme &theme = *ThemeService::themes()[std::size_t(index)].name;
        SCOPED_TRACE(theme.name.toStdString());
        ThemeService::changeThemeMode(index);
        settle();
        const QImage shot = router.view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const RecolouredPart &part : kRecolouredParts) {
            SCOPED_TRACE(part.name);
            QWidget *widget = firstShown(router.view(), part.name);
            ASSERT_NE(widget, nullptr);
            const QRgb wanted = (theme.colors.*part.role).rgb();
            const QRgb shown = part.drawn == Drawn::Behind ? covering(shot, router.view(), widget)
                               : part.drawn == Drawn::Fill ? widget->palette().color(widget->backgroundRole()).rgb()
                                                           : textColour(widget);
            EXPECT_EQ(hex(shown), hex(wanted));
        }
    }
}

}  // namespace
