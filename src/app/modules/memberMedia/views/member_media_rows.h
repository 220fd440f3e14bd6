#pragma once

#include "app/dataModels/member_media.h"

#include <QUrl>
#include <QWidget>

namespace ferrowin::memberMedia {

class MemberMediaController;

// One entry: a round thumbnail of the stored image, its date, the remarks and the edit
// button; a tap on the entry opens the image enlarged, to be zoomed.
class MemberMediaTab1Display : public QWidget {
    Q_OBJECT
public:
    MemberMediaTab1Display(MemberMediaController &controller, const models::member_media::MemberMedia &entry,
                           QWidget *parent = nullptr);

    QUrl imageAddress() const { return m_address; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QUrl m_address;
};

}  // namespace ferrowin::memberMedia
