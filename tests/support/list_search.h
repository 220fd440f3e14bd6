#pragma once

#include <QLineEdit>
#include <QString>
#include <QTest>

namespace test {

// As a user searches a list: types the text over what its search field held, then Return.
inline void searchFor(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// As a user empties a list's search field, which lists everything again.
inline void emptySearch(QLineEdit *field)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
}

}  // namespace test
