#pragma once

#include <QColor>
#include <QWidget>

namespace ferrowin::ui {

// Initials in white, bold, centred on a coloured square whose corners follow the shape.
class InitialsAvatar : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Rectangle, Circle, None };

    InitialsAvatar(const QString &initials, const QColor &background, Shape shape, int side, QWidget *parent = nullptr);

    QString initials() const { return m_initials; }
    QColor background() const { return m_background; }
    double cornerRadius() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_initials;
    QColor m_background;
    Shape m_shape;
};

}  // namespace ferrowin::ui
