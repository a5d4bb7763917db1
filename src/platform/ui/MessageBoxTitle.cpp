#include "MessageBoxTitle.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// The window icon, the close button and the frame's margins of a common title bar, with room
// for a title font a little larger than the box's.
constexpr int TitleBarAllowance = 120;

} // namespace

int MessageBoxTitle::width(const QWidget &window)
{
    QFont font = window.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + TitleBarAllowance;
}

void MessageBoxTitle::fit(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    // The box fixes its size from its layout when it shows; a spacer as wide as the title
    // across the layout's columns is what that sizing reads.
    grid->addItem(new QSpacerItem(width(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
