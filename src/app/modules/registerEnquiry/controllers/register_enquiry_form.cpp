// The list's form operations: the registration form opens and saves both tabs' records.
#include "app/modules/registerEnquiry/controllers/register_enquiry_controller.h"

namespace ferrowin::registerEnquiry {

void RegisterEnquiryController::myFormTab1(FormMode formMode, const QString &editReference)
{
    registrationForm.myFormTab1(formMode, editReference);
}

// Which cards the form shows depends on the shown tab, not on the entry used.
void RegisterEnquiryController::myFormTab2(FormMode formMode, const QString &editReference)
{
    myFormTab1(formMode, editReference);
}

QCoro::Task<> RegisterEnquiryController::saveFormData1()
{
    return registrationForm.saveFormData1();
}

QCoro::Task<> RegisterEnquiryController::saveFormData2()
{
    return saveFormData1();
}

}  // namespace ferrowin::registerEnquiry
