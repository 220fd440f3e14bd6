/*
 * Builds the print page and the e-mail dialog it opens. PrintView stacks a skeleton and the
 * content page, and it follows only the controller's isLoading. When loading ends, redraw shows
 * the WhatsApp and e-mail buttons that previewActions names, then the preview or the error text.
 * Every button hands its work to a controller coroutine through async::spawn, so a click returns
 * at once. EmailDialog checks the address in a form of its own and emits sendRequested, which the
 * view turns into serverEmail. The view holds at most one dialog, through a QPointer that clears
 * when the dialog, deleted on close, goes away.
 */
#include "app/modules/print/views/print_view.h"

#include "app/lockedFiles/server/shared_state.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/print/controllers/print_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/forms/validators.h"
#include "platform/services/document_printer.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/glyph_icon.h"
#include "platform/ui/pdf_preview.h"
#include "platform/ui/skeleton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::print {
namespace {

// The label serves as the button's text, tool tip and accessible name; the icon is 20 pixels in
// the scheme's primary colour, with the text beside it.
QToolButton *actionButton(const QString &objectName, const QString &label, const ui::Glyph &icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAccessibleName(label);
    button->setToolTip(label);
    button->setText(label);
    ThemeService::setIcon(button, icon, 20, &ui::ColorScheme::primary);
    button->setIconSize(QSize(20, 20));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

EmailDialog::EmailDialog(const QString &address, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("emailDialog"));
    setAccessibleName(QStringLiteral("Email"));
    setWindowTitle(QStringLiteral("Email"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Every opening asks with a form of its own.
    FormState *shared = state::Registry::instance().find<FormState>();
    forms::FormKey key;
    if (shared) {
        // The shared state's key is replaced, and the form gets a copy of the new one; without a
        // FormState in the registry the form keeps a default key.
        shared->formKey = forms::FormKey();
        key = shared->formKey;
    }
    auto *form = new forms::Form(key, this);
    auto *fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    m_address = new forms::TextField(
        QStringLiteral("useEmail"), QStringLiteral("Email"),
        {forms::validators::required(forms::validators::emailMessage()), forms::validators::email()}, form);
    m_address->setObjectName(QStringLiteral("useEmail"));
    m_address->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // Starts with the controller's useEmail, which is empty when the argument is absent or "null".
    m_address->setValue(address);
    fields->addWidget(m_address);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelEmail"));
    m_send = new QPushButton(QStringLiteral("Send Email"), this);
    m_send->setObjectName(QStringLiteral("sendEmail"));
    // As the default button, Send is pressed by Enter in the field.
    m_send->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_send);
    auto *column = new QVBoxLayout(this);
    column->addWidget(form);
    column->addLayout(buttons);
    setMinimumWidth(360);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_send, &QPushButton::clicked, this, &EmailDialog::send);
    // Installed on the whole application so that presses on the page reach eventFilter;
    // WA_DeleteOnClose makes any close destroy the dialog, which ends the filtering.
    qApp->installEventFilter(this);
}

bool EmailDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A press on the page behind the dialog closes it, as a tap outside does.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        // Only presses in the window that holds the parent count; presses inside the dialog or in
        // any other window pass untouched.
        if (widget->window() != this && parentWidget() && widget->window() == parentWidget()->window()) {
            reject();
            // Returning false lets the press still reach the page beneath once the dialog has
            // closed.
            return false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EmailDialog::send()
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    auto *form = findChild<forms::Form *>();
    // When no form is found or validation fails, nothing is sent.
    if (!form || !form->saveAndValidate())
        return;
    const QString address = m_address->value().toString().trimmed();
    // The dialog closes before the signal, so the view's handler runs with it already hidden.
    accept();
    emit sendRequested(address);
}

// The children built here rely on declaration order in the header: m_content and m_body are
// declared, and so built, before the widgets that take them as parent. Reordering those fields
// would hand those widgets an unset parent.
PrintView::PrintView(PrintController &controller, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_pages(new QStackedWidget(this)),
      m_skeleton(buildSkeletonLoader()),
      m_content(new QWidget),
      m_back(new QToolButton(m_content)),
      // "&&": a single "&" would mark a shortcut letter.
      m_title(new QPushButton(QStringLiteral("Print && Share"), m_content)),
      m_print(actionButton(QStringLiteral("printButton"), QStringLiteral("Print"), theme::icons::print(), m_content)),
      m_saveCopy(
          actionButton(QStringLiteral("saveCopyButton"), QStringLiteral("Share"), theme::icons::share(), m_content)),
      m_body(new QStackedWidget(m_content)),
      m_preview(new ui::PdfPreview(m_body)),
      m_error(new QLabel(m_body))
{
    setObjectName(QStringLiteral("printView"));
    ui::presentAsGroup(m_pages);
    ui::presentAsGroup(m_body);
    setAccessibleName(QStringLiteral("Print & Share"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    m_skeleton->setObjectName(QStringLiteral("printSkeleton"));
    m_pages->addWidget(m_skeleton);
    m_pages->addWidget(m_content);

    const ui::Glyph back = theme::icons::arrowBack();
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setAccessibleName(QStringLiteral("Back"));
    m_back->setToolTip(QStringLiteral("Back"));
    m_back->setText(back.text());
    m_back->setFont(back.font(24));
    m_back->setAutoRaise(true);
    m_title->setObjectName(QStringLiteral("printTitle"));
    m_title->setAccessibleName(QStringLiteral("Print & Share"));
    m_title->setFlat(true);
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPixelSize(18);
    m_title->setFont(bold);
    auto *appBar = new QHBoxLayout;
    appBar->addWidget(m_back);
    appBar->addStretch(1);
    appBar->addWidget(m_title);
    appBar->addStretch(1);
    // As wide as the back arrow, so that the title stays in the middle.
    appBar->addSpacing(m_back->sizeHint().width());

    // The actions wrap onto a second line in a narrow window.
    auto *actionBar = new QWidget(m_content);
    actionBar->setObjectName(QStringLiteral("previewActions"));
    auto *actions = new ui::FlowLayout(actionBar, 4);
    // Hidden, not just disabled, where the platform cannot print; showDocument still enables or
    // disables it.
    m_print->setVisible(services::documentPrinter().canPrint());
    actions->addWidget(m_print);
    actions->addWidget(m_saveCopy);
    // Shown once the page is ready and the actions are known.
    m_whatsApp =
        actionButton(QStringLiteral("whatsAppButton"), QStringLiteral("WhatsApp"), theme::icons::whatsApp(), m_content);
    m_email = actionButton(QStringLiteral("emailButton"), QStringLiteral("Email"), theme::icons::email(), m_content);
    actions->addWidget(m_whatsApp);
    actions->addWidget(m_email);

    m_preview->setObjectName(QStringLiteral("pdfPreview"));
    m_preview->setAccessibleName(QStringLiteral("Preview of the document to print"));
    // The preview never grows past kMaxPageWidth, 700 pixels, however wide the window.
    m_preview->setMaximumWidth(kMaxPageWidth);
    auto *previewArea = new QWidget(m_body);
    auto *centred = new QHBoxLayout(previewArea);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(m_preview);
    m_error->setObjectName(QStringLiteral("printError"));
    // Plain text, so a server message is never read as markup.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    // The preview area is index 0 and the error index 1; showDocument selects the preview by that
    // index.
    m_body->addWidget(previewArea);
    m_body->addWidget(m_error);

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(8, 4, 8, 8);
    column->addLayout(appBar);
    column->addWidget(actionBar);
    column->addWidget(m_body, 1);

    connect(m_back, &QToolButton::clicked, this, [this] { m_controller.goBack(); });
    // Pressing the title fetches again; isLoading turning true brings back the skeleton until the
    // fetch ends.
    connect(m_title, &QPushButton::clicked, this, [this] { async::spawn(m_controller.layoutHelper()); });
    connect(m_print, &QToolButton::clicked, this, [this] { async::spawn(m_controller.printDocument()); });
    connect(m_saveCopy, &QToolButton::clicked, this, [this] { async::spawn(m_controller.saveCopy()); });
    connect(m_whatsApp, &QToolButton::clicked, this, [this] { async::spawn(m_controller.serverSMS()); });
    connect(m_email, &QToolButton::clicked, this, &PrintView::openEmailDialog);
    // Only isLoading triggers a redraw: changes to lastError, usePdf or previewActions show at the
    // next change of the loading flag.
    connect(&controller.isLoading, &state::ObservableBase::changed, this, &PrintView::redraw);
    // Run once so the page matches the controller before any change arrives.
    redraw();
}

bool PrintView::isShowingSkeleton() const
{
    return m_pages->currentWidget() == m_skeleton;
}

void PrintView::redraw()
{
    // While loading, the content page keeps its last state behind the skeleton.
    if (m_controller.isLoading.get()) {
        m_pages->setCurrentWidget(m_skeleton);
        return;
    }
    m_pages->setCurrentWidget(m_content);
    m_whatsApp->setVisible(m_controller.previewActions.contains(PrintController::PreviewAction::WhatsApp));
    m_email->setVisible(m_controller.previewActions.contains(PrintController::PreviewAction::Email));
    showDocument();
}

void PrintView::showDocument()
{
    const QByteArray bytes = m_controller.generatePdf();
    // An empty buffer counts as no document: before the first successful fetch, print and share
    // are disabled and the error text is shown. A later failed fetch keeps the earlier bytes, so
    // the old preview stays and no error is shown.
    const bool shown = !bytes.isEmpty();
    m_print->setEnabled(shown);
    m_saveCopy->setEnabled(shown);
    if (!shown) {
        // For example, a lastError of "Not found" is shown as it is; an empty lastError with no
        // document gives the generic line.
        m_error->setText(m_controller.lastError.get().isEmpty() ? QStringLiteral("The document could not be loaded.")
                                                                : m_controller.lastError.get());
        m_body->setCurrentWidget(m_error);
        return;
    }
    m_body->setCurrentIndex(0);
    m_preview->show(bytes);
}

void PrintView::openEmailDialog()
{
    // A second click while a dialog is open does nothing; the QPointer is null again once the
    // closed dialog is deleted.
    if (m_emailDialog)
        return;
    auto *dialog = new EmailDialog(m_controller.useEmail(), this);
    m_emailDialog = dialog;
    // Each confirmed address starts its own serverEmail, which the view does not await.
    connect(dialog, &EmailDialog::sendRequested, this,
            [this](const QString &address) { async::spawn(m_controller.serverEmail(address)); });
    // Not modal: a press on the page must reach the dialog's filter, which closes it.
    dialog->show();
}

}  // namespace ferrowin::print
