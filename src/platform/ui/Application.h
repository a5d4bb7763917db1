#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>

class QWidget;

// The library's application object: it owns the library's windows and modules, and every
// event handler of a library window runs through dispatch(), so that whatever escapes a
// handler reaches the installed exception handler and never unwinds through Qt.
class Application final : public QObject
{
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(QObject *sender, const std::exception &error)>;

    static Application &instance();

    void setExceptionHandler(ExceptionHandler handler) { m_handler = std::move(handler); }
    bool hasExceptionHandler() const { return bool(m_handler); }

    // Runs `handler`; a silent abort is dropped, anything else goes to the exception handler.
    void dispatch(QObject *sender, const std::function<void()> &handler);
    // A slot body that dispatches: connect(button, &QAbstractButton::clicked, guard(this, ...)).
    std::function<void()> guard(QObject *sender, std::function<void()> handler);

    // Unattended, as on the command line, nobody is there to answer a dialog: the first error
    // that reaches dispatch() is kept on one line instead of going to the handler.
    void setUnattended(bool unattended);
    bool unattended() const { return m_unattended; }
    // The error kept since the run became unattended, or an empty text; clears it.
    QString takeUnattendedError();

    // Windows and modules the application owns until release() or releaseAll() frees them.
    void adopt(QObject *object);
    void release(QObject *object);
    // Frees it once the event being handled now is done, so the caller can still be inside it.
    void releaseLater(QObject *object);
    void releaseAll();
    bool owns(const QObject *object) const;
    QList<QObject *> owned() const;

private:
    Application();
    void report(QObject *sender, const std::exception &error);

    ExceptionHandler m_handler;
    bool m_unattended = false;
    QString m_unattendedError;
    QList<QPointer<QObject>> m_owned;
};
