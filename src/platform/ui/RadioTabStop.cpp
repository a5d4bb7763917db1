/*
 * Gives the chosen button the focus policy that takes Tab and the others one that takes clicks
 * alone, and does so again after every toggle.
 */
#include "RadioTabStop.h"

#include <QAbstractButton>

void RadioTabStop::follow(const QList<QAbstractButton *> &buttons)
{
    if (buttons.isEmpty())
        return;
    // Captures the list by value, because the connections outlive this call.
    const auto update = [buttons] {
        QAbstractButton *chosen = nullptr;
        for (QAbstractButton *button : buttons) {
            if (button->isChecked())
                chosen = button;
        }
        for (QAbstractButton *button : buttons) {
            const bool stop = chosen ? button == chosen : button == buttons.first();
            button->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    for (QAbstractButton *button : buttons)
        QObject::connect(button, &QAbstractButton::toggled, buttons.first(), update);
    update();
}
