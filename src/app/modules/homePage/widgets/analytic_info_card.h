#pragma once

#include "platform/ui/glyph.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace ferrowin::homePage {

// One figure of the home page as shown.
struct AnalyticInfo {
    QString title;
    QString value;
    ui::Glyph icon;
};

// A figure card: the value and the glyph in a circle over the caption.
class AnalyticInfoCard : public QWidget {
    Q_OBJECT
public:
    explicit AnalyticInfoCard(AnalyticInfo info, QWidget *parent = nullptr);

    const AnalyticInfo &info() const { return m_info; }
    void setValue(const QString &value);
    QLabel *valueLabel() const { return m_value; }

private:
    AnalyticInfo m_info;
    QLabel *m_value;
};

}  // namespace ferrowin::homePage
