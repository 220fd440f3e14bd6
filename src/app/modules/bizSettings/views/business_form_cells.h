#pragma once

#include "app/dataModels/business_info.h"

#include <QString>

#include <vector>

namespace ferrowin::ui {
class GridCell;
}

namespace ferrowin::bizSettings {

class BusinessSettingsForms;

// The cards of the three business forms, each card a full-width cell, every field
// starting from the record's value of the same key.
std::vector<ui::GridCell *> businessInfoCells(BusinessSettingsForms &forms,
                                              const models::business_info::BusinessInfo &record);
std::vector<ui::GridCell *> presetsCells(const models::business_info::BusinessInfo &record);
std::vector<ui::GridCell *> whatsAppCells(const models::business_info::BusinessInfo &record);

// A WhatsApp message as the club's members receive it, shown beside its switch.
struct MessageSample {
    QString title;
    QString content;
};
// The sample of the message a WhatsApp switch ("smsOnSubscription", ...) turns on, signed
// with the club's name and contact.
MessageSample messageSample(const QString &switchKey, const QString &businessName, const QString &contact);

}  // namespace ferrowin::bizSettings
