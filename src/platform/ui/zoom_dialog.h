#pragma once

#include "platform/ui/animation_clock.h"

#include <QDialog>

namespace ferrowin::ui {

// A dialog that shows one element (as a rule an enlarged image) and grows into place
// from a smaller size when it opens. Esc closes it.
class ScaleUpDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kGrowth{200};
    static constexpr double kStartScale = 0.8;

    // content takes the given width; the dialog is as tall as the content needs.
    ScaleUpDialog(QWidget *content, int contentWidth, QWidget *parent = nullptr);

    // Opens it window-modal without blocking and starts the growth.
    void present();
    QWidget *content() const { return m_content; }
    double currentScale() const { return m_scale; }

private:
    void applyScale(double scale);

    QWidget *m_content;
    QSize m_finalSize;
    double m_scale = 1.0;
    Tween m_growth;
};

}  // namespace ferrowin::ui
