/*
 * Sorts what event handlers throw: Abort and Cancelled vanish, the rest goes to report(), which
 * keeps the text when unattended, else calls the installed handler or, failing that, shows a
 * message box. The other half keeps a list of owned objects as guarded pointers, so one deleted
 * elsewhere leaves a null entry and is not freed twice.
 */
#include "Application.h"

#include "Abort.h"
#include "BusyWait.h"
#include "Cancelled.h"
#include "Database.h"

#include <QMessageBox>
#include <QWidget>

#include <utility>

Application &Application::instance()
{
    static Application application;
    return application;
}

Application::Application()
{
    // The library's statements run aside while its windows wait and go on painting.
    Database::setStatementWait(&BusyWait::instance());
}

void Application::dispatch(QObject *sender, const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const Abort &) {
    } catch (const Cancelled &) {
    } catch (const std::exception &error) {
        report(sender, error);
    } catch (...) {
        report(sender, std::runtime_error("Erro desconhecido."));
    }
}

std::function<void()> Application::guard(QObject *sender, std::function<void()> handler)
{
    // The sender is captured as a plain pointer, so the returned function must not run once the
    // sender is gone; using it as the connection's context object ensures that.
    return [this, sender, handler = std::move(handler)] { dispatch(sender, handler); };
}

void Application::setUnattended(bool unattended)
{
    m_unattended = unattended;
    m_unattendedError.clear();
}

QString Application::takeUnattendedError()
{
    return std::exchange(m_unattendedError, QString());
}

void Application::report(QObject *sender, const std::exception &error)
{
    if (m_unattended) {
        if (m_unattendedError.isEmpty())
            m_unattendedError = QString::fromUtf8(error.what()).simplified();
        return;
    }
    if (m_handler) {
        try {
            m_handler(sender, error);
            return;
        } catch (const Abort &) {
            return;
        } catch (const std::exception &second) {
            // The handler itself failed (the database is gone, say): show both texts plainly,
            // once where the handler met the very failure it was to report.
            const QString first = QString::fromUtf8(error.what());
            const QString then = QString::fromUtf8(second.what());
            QMessageBox::critical(nullptr, QString(),
                                  then == first ? first : first + QStringLiteral("\n\n") + then);
            return;
        } catch (...) {
        }
    }
    // Reached without a handler, or when the handler threw something that is not a std::exception.
    QMessageBox::critical(nullptr, QString(), QString::fromUtf8(error.what()));
}

void Application::adopt(QObject *object)
{
    if (!owns(object))
        m_owned.append(object);
}

void Application::release(QObject *object)
{
    m_owned.removeAll(object);
    delete object;
}

void Application::releaseLater(QObject *object)
{
    // Off the list at once, so that releaseAll() cannot delete it before the event loop does.
    m_owned.removeAll(object);
    if (object)
        object->deleteLater();
}

void Application::releaseAll()
{
    // Each object leaves the list before it is deleted, so a destructor that calls owns() or
    // release() no longer finds it there. The last adopted goes first, and anything adopted
    // meanwhile is freed too.
    while (!m_owned.isEmpty())
        delete m_owned.takeLast().data();
}

bool Application::owns(const QObject *object) const
{
    for (const QPointer<QObject> &owned : m_owned) {
        if (owned == object)
            return true;
    }
    return false;
}

QList<QObject *> Application::owned() const
{
    QList<QObject *> objects;
    for (const QPointer<QObject> &object : m_owned) {
        if (object)
            objects.append(object);
    }
    return objects;
}
