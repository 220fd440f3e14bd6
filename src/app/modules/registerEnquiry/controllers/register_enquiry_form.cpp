// The registration form of members and enquiries on the generic form page. Until it is
// built the list offers no form: "Add New" and "Edit" open nothing.
#include "app/modules/registerEnquiry/controllers/register_enquiry_controller.h"

#include <QDebug>

namespace ferrowin::registerEnquiry {

void RegisterEnquiryController::myFormTab1(FormMode, const QString &)
{
    qWarning() << "The registration form is not available yet";
}

void RegisterEnquiryController::myFormTab2(FormMode, const QString &)
{
    qWarning() << "The registration form is not available yet";
}

QCoro::Task<> RegisterEnquiryController::saveFormData1() { co_return; }

QCoro::Task<> RegisterEnquiryController::saveFormData2() { co_return; }

}  // namespace ferrowin::registerEnquiry
