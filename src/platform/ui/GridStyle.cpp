/*
 * Builds one fixed style: each part of the grid gets two colours and a font, with Verdana 8 shared
 * by most parts and the titles and band headers given their own fonts.
 */
#include "GridStyle.h"

namespace {

QFont font(const QString &family, int points, bool bold = false)
{
    QFont f(family, points);
    f.setBold(bold);
    return f;
}

} // namespace

GridStyle GridStyle::standard()
{
    const QFont verdana = font(QStringLiteral("Verdana"), 8);
    const QColor face(0xD4, 0xD0, 0xC8);
    const QColor navy(0x0A, 0x24, 0x6A);
    GridStyle style;
    style.content = {Qt::white, Qt::black, verdana};
    // Even and odd rows differ in their first colour only.
    style.evenRow = {QColor(0xF1, 0xF0, 0xED), Qt::black, verdana};
    style.oddRow = {Qt::white, Qt::black, verdana};
    style.selection = {navy, Qt::white, verdana};
    // The same look as the active selection, so the two states show alike.
    style.inactiveSelection = {navy, Qt::white, verdana};
    style.footer = {face, Qt::black, verdana};
    style.groupRow = {QColor(0x80, 0x80, 0x80), face, verdana};
    // Titles are bold.
    style.header = {QColor(0xDE, 0xDE, 0xBC), Qt::black, font(QStringLiteral("Verdana"), 8, true)};
    style.indicator = {face, Qt::black, verdana};
    style.bandHeader = {face, Qt::black, font(QStringLiteral("Tahoma"), 10)};
    return style;
}
