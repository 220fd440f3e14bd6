#pragma once

#include "app/dataModels/member_info.h"

#include <QPointer>
#include <QWidget>

class QMenu;
class QVBoxLayout;
class QToolButton;

namespace ferrowin::registerEnquiry {

class RegisterEnquiryController;

// A member in the list: picture or initials, name, relation, purpose and age, the call
// button and the registration number. Opened, it offers the member's sub-pages, the
// profile document, a WhatsApp chat and the edit form.
class RegisterEnquiryTab1Display : public QWidget {
    Q_OBJECT
public:
    // index: the member's place among the members tab's loaded records.
    RegisterEnquiryTab1Display(int index, RegisterEnquiryController &controller, QWidget *parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildActions();

    models::member_info::MemberInfo m_member;
    QPointer<RegisterEnquiryController> m_controller;
    QVBoxLayout *m_column;
    QWidget *m_actions = nullptr;
    QToolButton *m_expand;
};

// An enquiry in the list: picture or initials, name, relation, the call button, the
// follow-up mark and the options menu ("Edit", "Send SMS"). Tapping the card does nothing;
// pressed from the keyboard, it opens its options.
class RegisterEnquiryTab2Display : public QWidget {
    Q_OBJECT
public:
    RegisterEnquiryTab2Display(int index, RegisterEnquiryController &controller, QWidget *parent = nullptr);

    QMenu *optionsMenu() const { return m_options; }

private:
    QMenu *m_options;
};

}  // namespace ferrowin::registerEnquiry
