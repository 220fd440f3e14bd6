#pragma once

namespace ferrowin {

class GlobalController;

// A screen's controller that works on the application state: its binding hands it the
// GlobalController, which outlives every screen. The state is the controller's own: its
// views reach only what the controller offers them, each by a name of its own.
class HandedState {
public:
    explicit HandedState(GlobalController &global) : m_global(global) {}

protected:
    GlobalController &global() const { return m_global; }

private:
    GlobalController &m_global;
};

}  // namespace ferrowin
