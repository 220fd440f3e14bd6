/*
 * Shows a skeleton loader until the controller's isLoading turns false, then builds the form page
 * once and switches the stacked layout to it. The page has an app bar with back, title and delete,
 * the controller's form cells in a scrolling responsive grid, and a save button placed by hand
 * over a reserved strip. Button clicks go to the controller: goBack, a spawned deleteRecord
 * coroutine, and commonButtonClick. followSubmitting keeps the buttons in step with the
 * controller's isSubmitting. placeSaveButton pins the save button to the bottom-right corner after
 * the page is built and on every resize.
 */
#include "app/modules/commonArea/views/common_area_view.h"

#include "app/lockedFiles/widgets/common_widgets.h"
#include "platform/ui/keyboard_focus.h"
#include "app/modules/commonArea/controllers/common_area_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/forms/form.h"
#include "platform/state/async.h"
#include "platform/ui/circular_progress.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/responsive_grid.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::commonArea {
namespace {

// Material Icons code points.

constexpr int kSaveButtonSize = 56;
// The same margin is used for the gap between the save button and the view's edges and for the
// form's bottom padding.
constexpr int kSaveButtonMargin = 16;

}  // namespace

CommonAreaView::CommonAreaView(CommonAreaController &controller, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("commonAreaView"));
    setAccessibleName(QStringLiteral("Common Area"));
    m_stack->addWidget(buildSkeletonLoader());
    // The signal covers a load that ends after construction; the check below covers one that had
    // already ended, which would never fire the signal.
    connect(&controller.isLoading, &state::ObservableBase::changed, this, [this] {
        if (!m_controller.isLoading.get())
            showPage();
    });
    if (!controller.isLoading.get())
        showPage();
}

void CommonAreaView::showPage()
{
    // Both the constructor check and the isLoading signal can call this, so the page is built only
    // the first time.
    if (m_page)
        return;
    m_page = new QWidget(this);
    m_page->setObjectName(QStringLiteral("formPage"));
    auto *column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *appBar = new QHBoxLayout;
    m_back =
        materialIconButton(QStringLiteral("backButton"), QStringLiteral("Back"), theme::icons::arrowBack(), 24, m_page);
    // The title stays centred while the arrow gives way to an empty space.
    QSizePolicy keepPlace = m_back->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_back->setSizePolicy(keepPlace);
    // The title, its accessible name and the window title all take pageTitle's value once, at
    // build time; a later change of pageTitle is not followed here.
    auto *title = new ui::FitTextLabel(m_controller.pageTitle.get(), 20, 8, m_page);
    title->setObjectName(QStringLiteral("pageTitle"));
    title->setAccessibleName(m_controller.pageTitle.get());
    title->setWindowTitle(m_controller.pageTitle.get());
    ui::markAsWayOut(m_back);
    title->setAlignment(Qt::AlignCenter);
    m_delete = materialIconButton(QStringLiteral("deleteDataButton"), QStringLiteral("Delete Data"),
                                  theme::icons::deleteBin(), 36, m_page);
    // A form's focus starts on its first field, never on the button that deletes its record.
    ui::markAsWayOut(m_delete);
    appBar->addWidget(m_back);
    appBar->addWidget(title, 1);
    appBar->addWidget(m_delete);
    column->addLayout(appBar);

    auto *scroll = new QScrollArea(m_page);
    scroll->setObjectName(QStringLiteral("formScrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The form is given the controller's form key, so the save trigger finds this form's state
    // under that key.
    m_form = new forms::Form(m_controller.formKey());
    m_form->setObjectName(QStringLiteral("commonAreaForm"));
    auto *formLayout = new QVBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, kSaveButtonMargin);
    auto *grid = new ui::ResponsiveGrid(m_form);
    // The builder is only called if it is set; an unset builder leaves the grid with no cells.
    if (m_controller.formFields) {
        for (ui::GridCell *cell : m_controller.formFields())
            grid->addCell(cell);
    }
    formLayout->addWidget(grid);
    formLayout->addStretch(1);
    scroll->setWidget(m_form);
    column->addWidget(scroll, 1);
    // The save button floats in a strip of its own under the form, so that it covers no
    // field (nor a drop-down's arrow) wherever the form is scrolled.
    column->addSpacing(kSaveButtonSize + kSaveButtonMargin);

    const ui::Glyph save = theme::icons::save();
    // The button is a child of the page but in no layout, so its position comes only from
    // placeSaveButton.
    m_save = new QToolButton(m_page);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setAccessibleName(QStringLiteral("Save"));
    m_save->setToolTip(QStringLiteral("Save"));
    m_save->setProperty("themeRole", QStringLiteral("primary"));
    m_save->setFont(save.font(34));
    m_save->setFixedSize(kSaveButtonSize, kSaveButtonSize);
    m_saving = new ui::CircularProgress(32, m_save);
    m_saving->setObjectName(QStringLiteral("savingProgress"));
    ThemeService::follow(m_saving,
                         [saving = m_saving](const AppTheme &shown) { saving->setColor(shown.colors.onPrimary); });
    // Centres the 32 px spinner in the 56 px button: (56 - 32) / 2 = 12 px from the left and top.
    m_saving->move((kSaveButtonSize - 32) / 2, (kSaveButtonSize - 32) / 2);

    connect(m_back, &QToolButton::clicked, this, [this] { m_controller.goBack(); });
    connect(m_delete, &QToolButton::clicked, this, [this] { async::spawn(m_controller.deleteRecord()); });
    connect(m_save, &QToolButton::clicked, this, [this] { m_controller.commonButtonClick(this); });
    connect(&m_controller.isSubmitting(), &state::ObservableBase::changed, this, &CommonAreaView::followSubmitting);

    m_stack->addWidget(m_page);
    m_stack->setCurrentWidget(m_page);
    // Called once by hand so the buttons match a save or delete that may already be running when
    // the page appears.
    followSubmitting();
    // Any resize that happened before this point found no save button and placed nothing, so the
    // button is placed now.
    placeSaveButton();
    // A form that comes after its load was shown as a skeleton: the focus moves into it.
    ui::focusPageBuiltLate(this);
}

void CommonAreaView::followSubmitting()
{
    const bool submitting = m_controller.isSubmitting().get();
    m_back->setVisible(!submitting);
    // Delete is shown only when nothing is being submitted and the controller offers it, for
    // example an existing record whose owner allows deletion.
    m_delete->setVisible(!submitting && m_controller.offersDelete());
    m_save->setEnabled(!submitting);
    // The glyph text is cleared while submitting, so only the spinner shows inside the disabled
    // button.
    m_save->setText(submitting ? QString() : theme::icons::save().text());
    m_saving->setVisible(submitting);
}

void CommonAreaView::placeSaveButton()
{
    if (!m_save)
        return;
    // The page fills the view.
    m_save->move(width() - kSaveButtonSize - kSaveButtonMargin, height() - kSaveButtonSize - kSaveButtonMargin);
    // Raised so it is drawn above the page and scroll area that share its parent.
    m_save->raise();
}

void CommonAreaView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSaveButton();
}

}  // namespace ferrowin::commonArea
