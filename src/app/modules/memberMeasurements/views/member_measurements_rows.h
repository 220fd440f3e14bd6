#pragma once

#include "app/dataModels/member_measurement.h"

#include <QWidget>

namespace ferrowin::memberMeasurements {

class MemberMeasurementsController;

// One entry: its picture (or the member's initials), the measurement date, the weight
// as typed followed by " Kg", and the edit button.
class MemberMeasurementsTab1Display : public QWidget {
    Q_OBJECT
public:
    MemberMeasurementsTab1Display(MemberMeasurementsController &controller,
                                  const models::member_measurement::MemberMeasurement &entry,
                                  QWidget *parent = nullptr);
};

}  // namespace ferrowin::memberMeasurements
