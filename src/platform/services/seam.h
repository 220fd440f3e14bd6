#pragma once

#include "platform/state/registry.h"

#include <QCoreApplication>

#include <deque>
#include <utility>

namespace ferrowin::services {

// The implementation of a seam that the program uses: the one a test (or start-up)
// registered, otherwise the desktop's own, made on first use and owned by the
// application object.
template <typename Seam, typename DesktopImplementation>
Seam &registeredOr()
{
    auto &registry = state::Registry::instance();
    if (Seam *registered = registry.find<Seam>())
        return *registered;
    auto *desktop = new DesktopImplementation(QCoreApplication::instance());
    registry.put<Seam>(desktop);
    return *desktop;
}

// A test implementation of a seam: the program uses it for as long as it lives.
template <typename Seam>
class TestSeam : public QObject, public Seam {
protected:
    explicit TestSeam(QObject *parent) : QObject(parent) { state::Registry::instance().put<Seam>(this); }
    ~TestSeam() override { state::Registry::instance().remove<Seam>(this); }
};

// The answers a test gave for the next questions, first in first out.
template <typename Answer>
class AnswerQueue {
public:
    void push(Answer answer) { m_answers.push_back(std::move(answer)); }
    Answer next(Answer whenEmpty)
    {
        if (m_answers.empty())
            return whenEmpty;
        Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        return answer;
    }

private:
    std::deque<Answer> m_answers;
};

}  // namespace ferrowin::services
