#pragma once

#include <QWidget>

namespace ferrowin::ui {

// A text of at most a few lines that shrinks its font, down to a minimum size, until it
// fits them in the width it is given; below the minimum the last line ends with an
// ellipsis. Always as tall as the lines at the full size, so rows keep one height.
class FitTextBlock : public QWidget {
    Q_OBJECT
public:
    FitTextBlock(const QString &text, int maximumLines, int pixelSize = 14, int minimumPixelSize = 8,
                 QWidget *parent = nullptr);

    QString text() const { return m_text; }
    int maximumLines() const { return m_maximumLines; }
    // The size the text is drawn at in the current width.
    int fittedPixelSize() const;
    // The lines drawn in the current width, the last one elided when the text is longer.
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont fontAt(int pixelSize) const;
    // The wrapped lines of the text at that size, as many as it takes.
    QStringList wrappedAt(int pixelSize) const;

    QString m_text;
    // What is measured and drawn: no more than its lines can show.
    QString m_shown;
    int m_maximumLines;
    int m_pixelSize;
    int m_minimumPixelSize;
};

}  // namespace ferrowin::ui
