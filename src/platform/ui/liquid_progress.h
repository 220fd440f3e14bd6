#pragma once

#include <QWidget>

namespace ferrowin::ui {

// A circle filled from the bottom like a liquid up to a fraction, with a centred label.
class LiquidProgress : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor liquidColor READ liquidColor WRITE setLiquidColor)
public:
    explicit LiquidProgress(int diameter, QWidget *parent = nullptr);

    double value() const { return m_value; }
    void setValue(double fraction);  // kept within 0 to 1
    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor liquidColor() const { return m_liquidColor; }
    void setLiquidColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_value = 0.0;
    QString m_text;
    QColor m_liquidColor{0x00, 0x83, 0x8f};
};

}  // namespace ferrowin::ui
