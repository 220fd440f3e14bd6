#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace ferrowin::ui {

// A panel that rises from the bottom edge of a window over a dimmed page, modal to that
// window: the page beneath takes no click, key or focus while it is open. A click on the
// dimmed part or Esc closes it; so does close() from the content.
class BottomSheet : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor sheetColor READ sheetColor WRITE setSheetColor)
public:
    // Shows content in a new sheet over host's window; the sheet owns the content.
    // prepare, when given, runs on the sheet before it is shown, while nothing in it has
    // been styled yet: a property it sets is matched by the style sheet for the sheet and
    // for the content alike.
    static BottomSheet *open(QWidget *host, QWidget *content, const std::function<void(BottomSheet &)> &prepare = {});
    // The sheet that holds a widget, or nullptr.
    static BottomSheet *containing(const QWidget *widget);
    // The sheet opened last and still open, or nullptr.
    static BottomSheet *topmost();

    QWidget *content() const { return m_content; }
    QColor sheetColor() const { return m_sheetColor; }
    void setSheetColor(const QColor &color);

public slots:
    void dismiss();

signals:
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    BottomSheet(QWidget *window, QWidget *content);
    void place();
    // A widget of the sheet's window that the sheet covers.
    bool isBeneath(const QObject *object) const;

    QWidget *m_content;
    QWidget *m_panel;
    QColor m_sheetColor{Qt::white};
};

}  // namespace ferrowin::ui
