#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace ferrowin::ui {

// The list under a type-ahead's box: drawn over the page, in the box's window.
class SuggestionPopup : public QFrame {
    Q_OBJECT
public:
    explicit SuggestionPopup(QWidget *window);

    QListWidget *list() const { return m_list; }
    QLabel *message() const { return m_message; }

private:
    QListWidget *m_list;
    QLabel *m_message;
};

// A one-line text box that suggests texts from an asynchronous source as the user
// types. The source is asked once per pause in typing, not once per key, and only from
// a minimum length on (below it the list closes and nothing is asked). An answer that
// comes after the text changed again is dropped, so the list always belongs to the text
// in the box. An empty answer shows "No items found!", a failed one "Error: " and the
// error. Choosing a suggestion puts it into the box; typing changes only the box's text.
class TypeAhead : public QWidget {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<QStringList>(QString text)>;
    static constexpr std::chrono::milliseconds kDefaultPause{300};

    explicit TypeAhead(QWidget *parent = nullptr);
    ~TypeAhead() override;

    void setSource(Source source) { m_source = std::move(source); }
    void setMinimumLength(int length) { m_minimumLength = length; }
    void setPause(std::chrono::milliseconds pause) { m_pause = pause; }
    void setPlaceholderText(const QString &text);

    QString text() const;
    // The program's text: nothing is asked for it.
    void setText(const QString &text);
    QLineEdit *lineEdit() const { return m_edit; }

    // The list as shown now: open or not, its suggestions, its message ("" with rows).
    bool isListShown() const;
    QStringList suggestions() const { return m_suggestions; }
    QString listMessage() const;
    QListWidget *suggestionList() const;
    // Puts the suggestion into the box and closes the list.
    void choose(const QString &suggestion);

signals:
    // Every change of the text, typed, chosen or set.
    void textChanged(const QString &text);
    void suggestionChosen(const QString &suggestion);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void userTyped(const QString &text);
    QCoro::Task<> ask(QString text, std::uint64_t generation);
    void showList(const QStringList &suggestions, const QString &message);
    void hideList();
    void placeList();

    QLineEdit *m_edit;
    QPointer<SuggestionPopup> m_popup;
    // The waiting pause: destroying it cancels the question it would ask.
    QPointer<QObject> m_waiting;
    Source m_source;
    int m_minimumLength = 1;
    std::chrono::milliseconds m_pause = kDefaultPause;
    std::uint64_t m_generation = 0;
    QStringList m_suggestions;
    bool m_settingText = false;
};

}  // namespace ferrowin::ui
