#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// A date typed through a mask or picked from a calendar, which may also hold no date. It is
// written in the library's date format as the edit is made. A pick leaves the edit for the
// next control, as typing the date and pressing Tab would.
class DateEdit final : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // A null date when the edit is empty or does not hold a valid date.
    QDate date() const;
    void setDate(const QDate &date);
    void showCalendar();

Q_SIGNALS:
    void dateChanged(const QDate &date);
    // The user left the edit for another control (not for another window or the calendar).
    void exited();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    // Alt+Down or F4 opens the calendar, as they open a list.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void completeParts();

    const QString m_format;
    QCalendarWidget *m_calendar = nullptr;
};
