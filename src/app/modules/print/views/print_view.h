#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace ferrowin {

namespace forms {
class TextField;
}

namespace ui {
class PdfPreview;
}

namespace print {

class PrintController;

// The e-mail question of the print page: the address, "Cancel" and "Send Email". A
// refused address keeps the dialog open with the message under the field; a press on
// the page outside it closes it.
class EmailDialog : public QDialog {
    Q_OBJECT
public:
    EmailDialog(const QString &address, QWidget *parent);

    forms::TextField *addressField() const { return m_address; }
    QPushButton *sendButton() const { return m_send; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void sendRequested(const QString &address);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void send();

    forms::TextField *m_address;
    QPushButton *m_send;
    QPushButton *m_cancel;
};

// The print page: the skeleton while the document or an e-mail is on its way, otherwise
// the app bar (back arrow and "Print & Share", which fetches the document again), the
// actions (print, save a copy, WhatsApp where offered, e-mail) and the document's preview.
class PrintView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxPageWidth = 700;

    explicit PrintView(PrintController &controller, QWidget *parent = nullptr);

    QToolButton *backButton() const { return m_back; }
    QPushButton *titleButton() const { return m_title; }
    QToolButton *printButton() const { return m_print; }
    QToolButton *saveCopyButton() const { return m_saveCopy; }
    QToolButton *whatsAppButton() const { return m_whatsApp; }
    QToolButton *emailButton() const { return m_email; }
    // The open e-mail question, nullptr while none is open.
    EmailDialog *emailDialog() const { return m_emailDialog; }
    ui::PdfPreview *preview() const { return m_preview; }
    bool isShowingSkeleton() const;

private:
    void redraw();
    void showDocument();
    void openEmailDialog();

    PrintController &m_controller;
    QStackedWidget *m_pages;
    QWidget *m_skeleton;
    QWidget *m_content;
    QToolButton *m_back;
    QPushButton *m_title;
    QToolButton *m_print;
    QToolButton *m_saveCopy;
    QToolButton *m_whatsApp;
    QToolButton *m_email;
    QStackedWidget *m_body;
    ui::PdfPreview *m_preview;
    QLabel *m_error;
    QPointer<EmailDialog> m_emailDialog;
};

}  // namespace print
}  // namespace ferrowin
