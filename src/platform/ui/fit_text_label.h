#pragma once

#include <QToolButton>
#include <QWidget>

class QLabel;

namespace ferrowin::ui {

// One line of text that shrinks its font, down to a minimum size, until it fits the
// width it is given; below the minimum the end is cut off with an ellipsis.
class FitTextLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
public:
    explicit FitTextLabel(const QString &text, int pixelSize = 14, int minimumPixelSize = 8, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setAlignment(Qt::Alignment alignment);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    // The size the text is drawn at in the current width.
    int fittedPixelSize() const;
    // The text as drawn: the whole of it, or its start and an ellipsis below the minimum.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont fontAt(int pixelSize) const;

    QString m_text;
    // What is measured and drawn: no more than a line can show.
    QString m_shown;
    int m_pixelSize;
    int m_minimumPixelSize;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor m_textColor;
};

// A tool button with an icon beside a one-line caption that shrinks, down to a minimum
// size, where the button is given less width than the caption wants (a row that wraps
// its buttons still gives a lone button no more than the row's width). The caption is
// shown as it stands: an "&" in it marks no shortcut.
class FitTextButton : public QToolButton {
    Q_OBJECT
public:
    FitTextButton(const QIcon &icon, const QSize &iconSize, const QString &text, int minimumPixelSize,
                  QWidget *parent = nullptr);

    FitTextLabel *caption() const { return m_caption; }
    void setCaptionColor(const QColor &color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The panel only: the icon and the caption are the button's children, and the
    // button's size follows the caption's as its layout passes it on.
    void paintEvent(QPaintEvent *event) override;

private:
    FitTextLabel *m_caption;
    QLabel *m_mark = nullptr;  // none without an icon
};

}  // namespace ferrowin::ui
