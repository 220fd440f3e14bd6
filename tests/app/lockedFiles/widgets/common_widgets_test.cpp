/*
 * Tests for the shared widgets, one widget per case. Each case drives its widget with simulated
 * clicks and keys, or with a virtual clock where timers or animations are involved, then checks
 * its state, painted look and accessible text. Some widgets read the global controller or the
 * stores, so those cases build a GlobalController or open the stores first. The change-password
 * cases share a fixture that opens the form in a bottom sheet on a shown window. The last case
 * counts accessibility interfaces left behind by destroyed widgets.
 */
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/stores/storage_helper.h"
#include "app/theme/theme_service.h"
#include "platform/forms/fields.h"
#include "platform/services/timers.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/animation_view.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/liquid_progress.h"
#include "platform/ui/progress_button.h"
#include "platform/ui/zoomable_image.h"
#include "support/program_screens.h"
#include "support/recorders.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <climits>
#include <memory>

using namespace ferrowin;
using namespace std::chrono_literals;

namespace {

TEST(RmButton, RunsItsActionOnlyWhileIdleAndFollowsTheButtonState)
{
    // The observable drives the button's look; setting it updates the inner ProgressButton at
    // once, as each step checks right after set().
    state::Observable<ButtonState> buttonState{ButtonState::Idle};
    int presses = 0;
    RmButton button(
        QStringLiteral("LOGIN"), [&presses] { ++presses; }, buttonState, {}, 300);
    button.show();
    const struct {
        ButtonState state;
        ui::ProgressButton::State look;
        int presses;
    } steps[] = {
        {ButtonState::Idle, ui::ProgressButton::State::Idle, 1},
        {ButtonState::Loading, ui::ProgressButton::State::Loading, 1},
        {ButtonState::Fail, ui::ProgressButton::State::Fail, 1},
        {ButtonState::Success, ui::ProgressButton::State::Success, 1},
        {ButtonState::Idle, ui::ProgressButton::State::Idle, 2},
    };
    // Each step sets a state, checks the look, then clicks. The count reaches 2 only on the final
    // Idle step, so clicks while Loading, Fail or Success run nothing.
    for (const auto &step : steps) {
        buttonState.set(step.state);
        EXPECT_EQ(button.button()->state(), step.look);
        QTest::mouseClick(button.button(), Qt::LeftButton);
        EXPECT_EQ(presses, step.presses) << int(step.state);
    }
    // The button keeps its fixed height and a 16-pixel font.
    EXPECT_EQ(button.button()->height(), RmButton::kHeight);
    EXPECT_EQ(button.button()->font().pixelSize(), 16);
}

TEST(MyTextAvatar, ShowsInitialsOnASquareColouredByTheFirstOne)
{
    const struct {
        const char *name;
        const char *initials;
    } cases[] = {
        {"3 Musketeers Gym Club", "X"},
        {"asha rao", "AR"},
        {"ravi", "R"},
        {"Ravi  Kumar", "R"},
        {" asha rao", "X"},
        {"9 lives", "XL"},
        {"", "X"},
        {"Élodie Martin", "XM"},
        {"  Ravi Kumar  ", "X"},
        {"a b c", "A"},
    };
    // Read from the table: one or two words give their capital initials, and a leading digit,
    // accented letter, leading space or empty name yields X. Three or more words, or a double
    // space, give only the first letter.
    for (const auto &c : cases)
        EXPECT_EQ(MyTextAvatar::initialsOf(QString::fromUtf8(c.name)), QString::fromUtf8(c.initials)) << c.name;

    // Asked for 20, the circle comes out 48 by 48 with radius 24, half its side; the 80 rectangle
    // stays 80 with a 6-pixel radius.
    MyTextAvatar small(QStringLiteral("asha rao"), ui::InitialsAvatar::Shape::Circle, 20);
    EXPECT_EQ(small.size(), QSize(48, 48));
    EXPECT_DOUBLE_EQ(small.cornerRadius(), 24.0);
    MyTextAvatar large(QStringLiteral("ravi"), ui::InitialsAvatar::Shape::Rectangle, 80);
    EXPECT_EQ(large.size(), QSize(80, 80));
    EXPECT_DOUBLE_EQ(large.cornerRadius(), 6.0);
    // The background is the colour of the first initial, here R.
    EXPECT_EQ(large.background(), MyTextAvatar::colorOf(u'R'));

    // All 26 letters get distinct colours, and upper and lower case share a colour.
    QSet<QRgb> colours;
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
        colours.insert(MyTextAvatar::colorOf(letter).rgb());
        EXPECT_EQ(MyTextAvatar::colorOf(letter), MyTextAvatar::colorOf(QChar(letter).toUpper()));
    }
    EXPECT_EQ(colours.size(), 26);
}

TEST(StatusViews, PlayTheirOwnAnimationsUnderTitleAndSubtitle)
{
    // Both status animations are loaded and checked the same way.
    for (const QString &animation : {kNoInternetAnimation, kEmptyContentAnimation}) {
        EmptyFailureNoInternetView view(QStringLiteral("Network Error"), QStringLiteral("Internet not found !!"),
                                        animation);
        ASSERT_TRUE(view.animation()->isValid()) << animation.toStdString();
        EXPECT_GT(view.animation()->frameCount(), 1u);
        const QImage frame = view.animation()->currentImage();
        int painted = 0;
        // Sampling every fourth pixel, more than 20 non-transparent samples shows the current
        // frame is actually painted.
        for (int y = 0; y < frame.height(); y += 4)
            for (int x = 0; x < frame.width(); x += 4)
                painted += qAlpha(frame.pixel(x, y)) > 0 ? 1 : 0;
        EXPECT_GT(painted, 20) << animation.toStdString();
        EXPECT_EQ(view.title(), QStringLiteral("Network Error"));
        EXPECT_EQ(view.subtitle(), QStringLiteral("Internet not found !!"));
    }
}

TEST(StatusViews, AnAnimationThatCannotBeReadLeavesItsPlaceEmpty)
{
    // A resource path that cannot be read gives an invalid view with a null image instead of
    // failing.
    ui::AnimationView missing(QStringLiteral(":/animations/none.json"));
    EXPECT_FALSE(missing.isValid());
    EXPECT_TRUE(missing.currentImage().isNull());
}

TEST(SkeletonLoader, IsTwelveShimmeringRowsWithNothingToRead)
{
    // Twelve placeholder rows, painted only: no QLabel exists, so there is no text to read.
    std::unique_ptr<ui::ShimmerSkeleton> skeleton(buildSkeletonLoader());
    ASSERT_EQ(skeleton->rows().size(), 12u);
    EXPECT_EQ(skeleton->rows()[3].title, QStringLiteral("Item number 3 as title"));
    EXPECT_EQ(skeleton->rows()[3].subtitle, QStringLiteral("Subtitle here"));
    EXPECT_EQ(skeleton->rows()[3].trailingSide, 32);
    EXPECT_TRUE(skeleton->findChildren<QLabel *>().isEmpty());

    // The shimmer moves while it is shown and stops when hidden.
    services::VirtualClock clock;
    skeleton->show();
    const QImage before = skeleton->grab().toImage();
    // The shimmer runs on the virtual clock, so 500 ms of clock time changes the grabbed picture.
    clock.advance(500ms);
    EXPECT_NE(skeleton->grab().toImage(), before);
    skeleton->hide();
    clock.advance(100ms);
    // Once hidden, the skeleton leaves no timer pending on the clock.
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST(WrapPageWithUnfocusSafeArea, APressOutsideATextFieldTakesTheFocusAway)
{
    // Both settings of the double-back flag must behave the same on the desktop.
    for (bool doubleBackToExit : {false, true}) {
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        auto *name = new QLineEdit;
        auto *other = new QLineEdit;
        auto *caption = new QLabel(QStringLiteral("Member name"));
        layout->addWidget(name);
        layout->addWidget(other);
        layout->addWidget(caption);
        WrapPageWithUnfocusSafeArea page(doubleBackToExit, content);
        page.show();
        // The page is made the active window so setFocus and clicks actually move focus.
        QApplication::setActiveWindow(&page);

        name->setFocus();
        ASSERT_TRUE(name->hasFocus());
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_TRUE(other->hasFocus()) << doubleBackToExit;
        // A click on the label, which takes no focus, clears focus from every widget.
        QTest::mouseClick(caption, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), nullptr) << doubleBackToExit;

        // The double-back guard is for phones: on the desktop a back action passes through.
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
        QApplication::sendEvent(&page, &back);
        // The back key is left unaccepted and the page stays shown.
        EXPECT_FALSE(back.isAccepted()) << doubleBackToExit;
        EXPECT_TRUE(page.isVisible());
    }
}

class ZoomDoubleTapImageTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    services::VirtualClock clock;
    std::unique_ptr<ZoomDoubleTapImage> image;

    void SetUp() override
    {
        // A 300x200 picture is written to a temporary folder and loaded by file URL.
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString path = folder.filePath(QStringLiteral("member.png"));
        ASSERT_TRUE(picture.save(path));
        image = std::make_unique<ZoomDoubleTapImage>(QUrl::fromLocalFile(path));
        image->resize(300, 200);
        image->show();
        // Loading completes later, so SetUp waits for the image before any case taps it.
        ASSERT_EVENTUALLY(!image->view()->image().isNull());
    }

    double doubleTap()
    {
        // A double click at (200, 50) stands for the double tap; the clock then runs one full zoom
        // animation so the scale read is final.
        QTest::mouseDClick(image->view(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 50));
        clock.advance(ui::ZoomAnimator::kDuration);
        return image->view()->scale();
    }
};

TEST_F(ZoomDoubleTapImageTest, ZoomsToTwoFromExactlyOneAndBackToOneFromAnythingElse)
{
    // Exactly 1 goes to 2, and 2 goes back to 1; a scale of 1.5 also returns to 1, and a further
    // tap goes to 2.
    EXPECT_DOUBLE_EQ(doubleTap(), 2.0);
    EXPECT_DOUBLE_EQ(doubleTap(), 1.0);
    image->view()->setScale(1.5, {150, 100});
    EXPECT_DOUBLE_EQ(doubleTap(), 1.0);
    EXPECT_DOUBLE_EQ(doubleTap(), 2.0);
}

TEST(ShowBottomSheetForAddingData, TheEntryRunsItsAction)
{
    int taps = 0;
    ShowBottomSheetForAddingData sheet([&taps] { ++taps; });
    sheet.show();
    // The entry is found by its object name and must carry its accessible name.
    auto *entry = sheet.findChild<QPushButton *>(QStringLiteral("uploadPhotosEntry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->accessibleName(), QStringLiteral("Upload photos from device"));
    QTest::mouseClick(entry, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(UploadingImageArea, FillsToTheUploadProgress)
{
    // The area follows uploadProgress on the global controller, so one is built for it.
    GlobalController global{::test::programScreens().menuTree()};
    UploadingImageArea area;
    EXPECT_EQ(area.progress()->text(), QStringLiteral("0%"));
    // A progress of 40 appears as a value of 0.4 and the text "40%".
    global.uploadProgress.set(40.0);
    EXPECT_DOUBLE_EQ(area.progress()->value(), 0.4);
    EXPECT_EQ(area.progress()->text(), QStringLiteral("40%"));
    EXPECT_EQ(area.progress()->size(), QSize(120, 120));
}

TEST(ListTrailingIcon, IsTheEditButtonOfARow)
{
    int presses = 0;
    ListTrailingIcon icon([&presses] { ++presses; });
    icon.show();
    // The row's edit button is 32x32, carries the tooltip "Edit Data" and runs its action once per
    // click.
    EXPECT_EQ(icon.toolTip(), QStringLiteral("Edit Data"));
    EXPECT_EQ(icon.size(), QSize(32, 32));
    QTest::mouseClick(&icon, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
}

TEST(MyCard, HoldsItsCellsUnderAnOptionalHeaderAndFollowsTheTheme)
{
    // The stores are opened first because the theme is switched below.
    StorageHelper::openStores();
    MyCard withHeader(true, QStringLiteral("Business Details"), {},
                      {new TwoPart(new QLineEdit), new TwoPart(new QLineEdit), new OnePart(new QLineEdit)});
    MyCard bare(false, QString(), {}, {new OnePart(new QLabel(QStringLiteral("x")))});
    // Two TwoPart cells and one OnePart make three grid cells; the title widget exists only when
    // the header flag is set.
    EXPECT_EQ(withHeader.grid()->cells().size(), 3u);
    EXPECT_NE(withHeader.findChild<QWidget *>(QStringLiteral("myCardTitle")), nullptr);
    EXPECT_EQ(bare.findChild<QWidget *>(QStringLiteral("myCardTitle")), nullptr);

    withHeader.show();
    // The theme is switched to 1 and then back to 0; after each switch the card's shadow must
    // match the current theme.
    for (int index : {1, 0}) {
        ThemeService::changeThemeMode(index);
        QApplication::processEvents();
        EXPECT_EQ(withHeader.shadowColor(), ThemeService::current().cardShadow) << index;
    }
    // Clearing the application style sheet keeps the theme's look from reaching later tests in the
    // same process.
    qApp->setStyleSheet(QString());
}

class ChangePasswordTest : public ::testing::Test {
protected:
    GlobalController global{::test::programScreens().menuTree()};
    test::RecordingBannerPresenter banners;
    QWidget window;
    ChangePassword *content = nullptr;
    ui::BottomSheet *sheet = nullptr;

    void SetUp() override
    {
        // A value is left in newPassword before the form is built, so the first case can see the
        // form clear it.
        global.newPassword.set(QStringLiteral("left over"));
        window.resize(600, 500);
        window.show();
        content = new ChangePassword;
        // The form opens inside a bottom sheet on the shown 600x500 window; the sheet's visibility
        // shows whether an action kept or closed it.
        sheet = ui::BottomSheet::open(&window, content);
    }

    QLineEdit *field() const { return content->passwordField()->lineEdit(); }
    // Buttons are found by object name inside the form.
    QPushButton *button(const char *name) const { return content->findChild<QPushButton *>(QLatin1String(name)); }
};

TEST_F(ChangePasswordTest, FollowsTheFieldAndChecksItOnceTheUserTyped)
{
    // Building the form emptied the shared value that SetUp had filled.
    EXPECT_EQ(global.newPassword.get(), QString());
    EXPECT_EQ(content->passwordField()->name(), QStringLiteral("resetPasswordNew"));
    EXPECT_EQ(field()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(field()->placeholderText(), QStringLiteral("******"));
    EXPECT_EQ(content->passwordField()->errorText(), QString());

    QTest::keyClicks(field(), QStringLiteral("12345"));
    EXPECT_EQ(global.newPassword.get(), QStringLiteral("12345"));
    // The length rule shows only once something is typed: five characters give the error, and a
    // sixth clears it.
    EXPECT_EQ(content->passwordField()->errorText(),
              QStringLiteral("Value must have a length greater than or equal to 6."));
    QTest::keyClicks(field(), QStringLiteral("6"));
    EXPECT_EQ(content->passwordField()->errorText(), QString());
}

TEST_F(ChangePasswordTest, UpdateWithFiveCharactersSendsNothingAndKeepsTheSheet)
{
    // With five characters, Update sends nothing: no banner appears and the sheet stays open.
    QTest::keyClicks(field(), QStringLiteral("12345"));
    QTest::mouseClick(button("updateButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(banners.banners.empty());

    // Cancel closes the sheet.
    QTest::mouseClick(button("cancelButton"), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(ChangePasswordTest, AsksTheCurrentPasswordAndAMatchingConfirmationBeforeSending)
{
    // All three secret fields hide what is typed.
    for (forms::TextField *secret : {content->currentField(), content->passwordField(), content->confirmationField()})
        EXPECT_EQ(secret->lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(content->currentField()->name(), QStringLiteral("currentPassword"));
    EXPECT_EQ(content->confirmationField()->name(), QStringLiteral("resetPasswordConfirm"));

    // Confirmation differs from the new password by one digit, and the current field is empty, so
    // Update shows both errors and sends nothing.
    QTest::keyClicks(content->passwordField()->lineEdit(), QStringLiteral("Fresh#2024"));
    QTest::keyClicks(content->confirmationField()->lineEdit(), QStringLiteral("Fresh#2025"));
    QTest::mouseClick(button("updateButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(content->currentField()->errorText(), QStringLiteral("This field cannot be empty."));
    EXPECT_EQ(content->confirmationField()->errorText(), QStringLiteral("Passwords do not match."));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(banners.banners.empty());
}

}  // namespace

namespace {

// The interfaces the accessibility cache still holds whose widget is gone.
int staleInterfaceCount()
{
    // Counts interfaces in the accessibility cache whose widget no longer exists.
    int stale = 0;
    QWidget probe;
    // A fresh probe widget gets the newest id, which bounds the scan from above.
    const QAccessible::Id last = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&probe));
    // Each id from INT_MAX + 1 up to the probe's is looked up, and held interfaces that report
    // themselves invalid are counted.
    for (QAccessible::Id id = QAccessible::Id(INT_MAX) + 1; id < last; ++id) {
        if (QAccessibleInterface *held = QAccessible::accessibleInterface(id); held && !held->isValid())
            ++stale;
    }
    return stale;
}

}  // namespace

// A chip is a button of our own class whose base class is asked for its interface while
// it is built: once presented otherwise, none of its interfaces outlives it (a reader told
// of one would read freed memory after the row is gone).
TEST(IconTextButton, PresentedAfterItWasBuiltLeavesNoInterfaceBehindItWhenItGoes)
{
    // The count before the block is the baseline; interfaces already stale are not this case's.
    const int before = staleInterfaceCount();
    {
        QWidget row;
        auto *chip = new IconTextButton(ferrowin::ui::Glyph{}, 16, QStringLiteral("FW1"), &row);
        // Presented as decoration, the chip reports itself invisible to accessibility.
        ferrowin::ui::presentAsDecoration(chip);
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(chip)->state().invisible);
        // A second chip with a spoken name keeps the Button role, so both ways of presenting are
        // exercised before the row goes.
        auto *phone = new IconTextButton(ferrowin::ui::Glyph{}, 16, QStringLiteral("9100000000"), &row);
        phone->setAccessibleName(QStringLiteral("Call 91 00 00 00 00"));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(phone)->role(), QAccessible::Button);
    }
    // Once the block ends, the row and both chips are gone and no new stale interface may remain.
    EXPECT_EQ(staleInterfaceCount(), before);
}
