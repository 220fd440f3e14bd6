#pragma once

#include "platform/ui/animation_clock.h"
#include "platform/ui/glyph.h"

#include <QAbstractButton>
#include <QColor>

namespace ferrowin::ui {

// A pill-shaped action button with one look per state of the action it starts: idle
// (caption and icon), loading (a spinner in a circle: the button narrows to it),
// success and failure. A press acts only while idle. It is as wide as it is asked to be
// where there is room, and narrows, down to the width its captions need, where there is
// not.
class ProgressButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor idleColor READ idleColor WRITE setIdleColor)
    Q_PROPERTY(QColor idleTextColor READ idleTextColor WRITE setIdleTextColor)
public:
    enum class State { Idle, Loading, Success, Fail };

    struct Look {
        QString text;
        Glyph glyph;
        QColor background;  // invalid: the idle colour
        QColor foreground;  // invalid: the idle text colour
    };

    static constexpr std::chrono::milliseconds kNarrowing{500};

    ProgressButton(int width, int height, QWidget *parent = nullptr);

    void setLook(State state, Look look);
    State state() const { return m_state; }
    void setState(State state);
    // The width of the drawn pill at this moment of the narrowing animation.
    double pillWidth() const { return m_pillWidth; }
    // Whether the current look's caption and icon fit in the pill as it is now drawn;
    // while they do not, only the icon is drawn (or nothing).
    bool captionFits() const;

    QColor idleColor() const { return m_idleColor; }
    void setIdleColor(const QColor &color);
    QColor idleTextColor() const { return m_idleTextColor; }
    void setIdleTextColor(const QColor &color);

    QSize sizeHint() const override { return {m_preferredWidth, height()}; }
    QSize minimumSizeHint() const override;

signals:
    // A press while idle; presses in every other state are dropped.
    void triggered();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Caption {
        QFont glyphFont;
        int textWidth = 0;
        int gap = 0;
        int glyphWidth = 0;
        int width = 0;
    };
    const Look &look(State state) const;
    Caption captionOf(const Look &current) const;
    // The caption as drawn at the pill's width now: without its icon when only the text
    // fits, so a long caption on a narrow window keeps its words.
    Caption shownCaption(const Look &current) const;
    bool fits(double contentWidth) const;
    int widthToFit(double contentWidth) const;
    void paintSpinner(QPainter &painter, const QRectF &pill, const QColor &color);

    State m_state = State::Idle;
    Look m_looks[4];
    QColor m_idleColor{0x00, 0x83, 0x8f};
    QColor m_idleTextColor{Qt::white};
    int m_preferredWidth;
    double m_pillWidth;
    Tween m_narrowing;
    FrameTicker m_spinner;
    int m_spinnerAngle = 0;
};

}  // namespace ferrowin::ui
