#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

namespace ferrowin::ui {

class Tween;

// A one-time-code entry: one box per character in a row, spread evenly over the width,
// the characters shown as typed. Typing a digit fills the next box, backspace empties
// the last filled one, so the cursor moves across the boxes both ways; a paste (the
// keyboard's paste, or a long press that asks first) puts the first characters of the
// clipboard's trimmed text into the boxes. The box being typed has the focus colour,
// filled ones the filled colour and empty ones the empty colour; a typed character
// fades in. The text can also be set through the accessibility interface, and counts
// as entered then, as typed or pasted text does.
class OtpField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellWidth = 40;
    static constexpr int kCellHeight = 50;
    static constexpr int kCellRadius = 5;
    static constexpr int kBorderWidth = 2;
    static constexpr int kFadeMs = 300;
    static constexpr int kLongPressMs = 500;

    enum class CellState { Empty, Typing, Filled };

    explicit OtpField(int length = 6, QWidget *parent = nullptr);
    ~OtpField() override;

    int length() const { return m_length; }
    QString text() const { return m_text; }
    // Sets the text as the user's entry: at most length() characters are kept, and
    // filling the last box announces the code as complete.
    void enterText(const QString &text);
    // The first length() characters of the trimmed clipboard text, entered as above.
    void paste(const QString &clipboardText);
    // The long press's question, then the paste when the user agrees; nothing while
    // the clipboard holds no text.
    void offerPaste();

    CellState cellState(int index) const;
    // How far the character of a box has faded in, 0 to 1.
    double characterOpacity(int index) const;

    void setColors(const QColor &filled, const QColor &typing, const QColor &empty);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void textChanged(const QString &text);
    // The last box was filled.
    void completed(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QRect cellRect(int index) const;
    void setEnteredText(QString text);
    void typeCharacters(const QString &typed);

    int m_length;
    QString m_text;
    std::vector<double> m_opacity;
    std::vector<Tween *> m_fades;
    QColor m_filled{0x2e, 0x7d, 0x32};
    QColor m_typing{0x15, 0x65, 0xc0};
    QColor m_empty{0xc6, 0x28, 0x28};
    // Counts presses, so that a long-press timer of an earlier press does nothing.
    quint64 m_pressCount = 0;
    bool m_pressed = false;
};

}  // namespace ferrowin::ui
