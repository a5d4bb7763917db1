#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <Qt>

// What a grid shows, laid out for a spreadsheet: the bands and titles over the columns, one
// row per line of the grid in its order, and the sums under them. Values keep their kind
// (numbers, dates, texts); the texts are those the grid shows, for writers without kinds.
struct SheetTable
{
    struct Band
    {
        QString caption;
        int firstColumn = 0;
        int columnCount = 1;
    };

    struct Column
    {
        QString caption;
        int width = 64; // in pixels
        // The display pattern of the column's numbers, as NumberPattern reads it.
        QString numberPattern;
        Qt::Alignment captionAlignment = Qt::AlignLeft;
    };

    enum class Kind { Sum, Count, Ratio };

    // A sum or count under a column, written through its display pattern; or a ratio: the sum
    // of the numerator's column over the sum of the denominator's, times the factor (a yield in
    // percent over the weights it comes from).
    struct Summary
    {
        int column = 0;
        QString pattern;
        Kind kind = Kind::Sum;
        int numerator = -1;
        int denominator = -1;
        double factor = 1;
    };

    struct Row
    {
        enum class Type { Detail, Group, Footer };
        Type type = Type::Detail;
        // A detail row of a collapsed group.
        bool hidden = false;
        // A group row whose rows are hidden.
        bool collapsed = false;
        // The group's caption, written in the first column.
        QString caption;
        // One per column; on group and footer rows, the summaries' results under their columns.
        QVariantList values;
        QStringList texts;
    };

    // The sheet's name.
    QString name;
    // Qt's notation, as in "dd/MM/yyyy".
    QString dateFormat = QStringLiteral("dd/MM/yyyy");
    QList<Band> bands;
    QList<Column> columns;
    QList<Summary> summaries;
    QList<Row> rows;
};
