#pragma once

#include <QWidget>

#include <array>

class QToolButton;

namespace ferrowin::bizSettings {

class BizSettingsController;

// The three cards "Information", "Presets" and "WhatsApp", centred in a row that wraps
// when the window is narrow.
class BizSettingsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 200;
    static constexpr int kCardHeight = 100;
    static constexpr int kCardGap = 16;

    explicit BizSettingsView(BizSettingsController &controller, QWidget *parent = nullptr);

    const std::array<QToolButton *, 3> &cards() const { return m_cards; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeCards();

    std::array<QToolButton *, 3> m_cards{};
};

}  // namespace ferrowin::bizSettings
