#pragma once

namespace ferrowin {

class GlobalController;

// A screen's controller that works on the application state: its binding hands it the
// GlobalController, which outlives every screen, and its views ask it for what they show.
class HandedState {
public:
    explicit HandedState(GlobalController &global) : m_global(global) {}

    GlobalController &global() const { return m_global; }

private:
    GlobalController &m_global;
};

}  // namespace ferrowin
