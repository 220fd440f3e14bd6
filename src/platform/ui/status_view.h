#pragma once

#include <QScrollArea>

class QLabel;

namespace ferrowin::ui {

class AnimationView;

// A state of a page that has nothing to list (empty, offline, failed): an animation
// above a title and a subtitle, centred, scrolling when the space is too small.
class StatusView : public QScrollArea {
    Q_OBJECT
public:
    struct Sizes {
        int title = 16;
        int subtitle = 14;
        int sideMargin = 16;
    };

    StatusView(const QString &title, const QString &subtitle, const QString &animationPath, Sizes sizes,
               QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;
    AnimationView *animation() const { return m_animation; }

private:
    AnimationView *m_animation;
    QLabel *m_title;
    QLabel *m_subtitle;
};

}  // namespace ferrowin::ui
