#pragma once

#include <QWidget>

class QLabel;

namespace ferrowin::ui {
class ChatView;
}

namespace ferrowin::artificialIntelligence {

class ArtificialIntelligenceController;

// The assistant screen: its title, and the conversation with the field below it; a
// greeting while the conversation is empty.
class ArtificialIntelligenceView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNarrowTextSize = 14, kWideTextSize = 17;
    static constexpr int kNarrowGreetingSize = 22, kWideGreetingSize = 26;

    explicit ArtificialIntelligenceView(ArtificialIntelligenceController &controller, QWidget *parent = nullptr);

    ui::ChatView *chatView() const { return m_chat; }
    QLabel *greeting() const { return m_greeting; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildEmptyState();
    void fitWidthClass();
    void holdInput();

    ArtificialIntelligenceController &m_controller;
    ui::ChatView *m_chat;
    QLabel *m_greeting = nullptr;
};

}  // namespace ferrowin::artificialIntelligence
