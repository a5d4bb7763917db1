// The data grid on a query of the embedded database, driven as a user drives it.
#include "BandedHeaderView.h"
#include "DataGrid.h"
#include "Database.h"
#include "GridDelegate.h"
#include "GridFooter.h"
#include "GridModel.h"
#include "Query.h"
#include "RowIndicator.h"
#include "TestPlant.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Column numbers in the order columns() lists them; the two have to change together. Ausente is
// the column whose field the query does not return.
enum Column { Sel, Data, Produto, Descricao, Peso, Quantidade, Ausente, ColumnCount };

// Row 0 and row 2 fall on the same day, row 1 a day earlier, row 3 has no date.
const QStringList statement{
    QStringLiteral("SELECT 0 SEL, TO_DATE('02/03/2026','DD/MM/YYYY') DATA,"),
    QStringLiteral("       '1001' CODIGO_PRODUTO, 'Picanha' DESCRICAO_PRODUTO, 1234.5 PESO,"),
    QStringLiteral("       2 QUANTIDADE FROM dual"),
    QStringLiteral("UNION ALL SELECT 0, TO_DATE('01/03/2026','DD/MM/YYYY'), '1002', 'Alcatra',"),
    QStringLiteral("       10.25, 3 FROM dual"),
    QStringLiteral("UNION ALL SELECT 1, TO_DATE('02/03/2026','DD/MM/YYYY'), '1003', 'Maminha',"),
    QStringLiteral("       0.5, 1 FROM dual"),
    QStringLiteral("UNION ALL SELECT 0, NULL, '1004', 'Fraldinha', 7, 4 FROM dual"),
};

// Bands are given by number: the first four columns stand under band 0, the two measures under
// band 1, and the last under none. The widths asked for are used in the band and fitting tests, so
// changing one changes their expected numbers.
QList<GridColumn> columns()
{
    return {
        {.fieldName = QStringLiteral("SEL"), .caption = {}, .width = 41, .checkBox = true,
         .band = 0, .headerAlignment = Qt::AlignCenter},
        {.fieldName = QStringLiteral("DATA"), .caption = QStringLiteral("Data"), .width = 80,
         .band = 0},
        {.fieldName = QStringLiteral("CODIGO_PRODUTO"), .caption = QStringLiteral("Produto"),
         .width = 60, .band = 0},
        {.fieldName = QStringLiteral("DESCRICAO_PRODUTO"),
         .caption = QStringLiteral("Descrição"), .width = 120, .minimumWidth = 50, .band = 0},
        {.fieldName = QStringLiteral("PESO"), .caption = QStringLiteral("Peso"), .width = 80,
         .band = 1},
        {.fieldName = QStringLiteral("QUANTIDADE"), .caption = QStringLiteral("Quantidade"),
         .width = 70, .band = 1},
        {.fieldName = QStringLiteral("NAO_EXISTE"), .caption = QStringLiteral("Ausente"),
         .width = 60},
    };
}

// Draws the widget afresh into an image and reads one pixel, in that widget's own coordinates.
QColor pixel(QWidget *widget, const QPoint &at)
{
    return widget->grab().toImage().pixelColor(at);
}

} // namespace

// One test database serves the whole class, while the query and the grid are rebuilt for each
// test. The tests act through mouse, keyboard or query and then compare the grid with the query,
// as each has to follow the other.
class DataGridTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cellsShowFieldFormats_data();
    void cellsShowFieldFormats();
    void hiddenColumnStaysHiddenOnReopen();
    void checkBoxMarksOnlyTheGridsCopy();
    void enterMovesToNextCell_data();
    void enterMovesToNextCell();
    void focusedRowFollowsQueryBothWays();
    void extendedSelectionReadsSelectedRows();
    void titleClickEmitsItsColumn();
    void groupsByDateAndExpands();
    void bandsStandOverTheirColumns();
    void footerSumsUnderTheirColumns();
    void cellColoursComeFromTheScreen();
    void focusedCellIsFramed();
    void columnsFitWidthOrContent();
    void columnsFromTheQuerysFields();

private:
    // Takes a row of the query, not a line of the view. The two differ once the grid is grouped,
    // and a row inside a collapsed group gives an invalid index.
    QModelIndex cell(int row, int column) const { return m_grid->cellIndex(row, column); }
    void click(const QModelIndex &index, Qt::KeyboardModifiers modifiers = {});
    QString line(int number) const;

    // Declared from the lowest layer up, so that destruction in reverse order takes the grid down
    // first and the database last.
    std::unique_ptr<TestPlant> m_plant;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<Query> m_query;
    std::unique_ptr<DataGrid> m_grid;
};

void DataGridTest::initTestCase()
{
    // The expected texts are Brazilian, such as 1.234,500; without this default they would depend
    // on the machine's locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_plant = std::make_unique<TestPlant>(TestPlant::EmptySchema);
}

void DataGridTest::init()
{
    m_database = std::make_unique<Database>();
    m_database->setAliasName(QStringLiteral("Data_Base"));
    m_database->setHandle(&m_plant->connection());
    m_query = std::make_unique<Query>();
    m_query->setSql(statement);
    // Set before the first open and run after each one, so the weight's format is there again when
    // a test reopens the query.
    m_query->afterOpen = [](Query &q) {
        q.fieldByName(QStringLiteral("PESO")).setDisplayFormat(QStringLiteral("#,0.000"));
    };
    m_query->open();
    m_grid = std::make_unique<DataGrid>();
    m_grid->setColumns(columns());
    m_grid->setQuery(m_query.get());
    m_grid->resize(640, 300);
    m_grid->show();
    // Clicks and pixel checks need a window that is laid out and on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
}

void DataGridTest::cleanup()
{
    // The grid goes before the query it shows, and the query before its database; the plant's
    // connection stays for the next test.
    m_grid.reset();
    m_query.reset();
    m_database.reset();
}

// Clicks the middle of a cell, which in the Sel column is where the check box stands.
void DataGridTest::click(const QModelIndex &index, Qt::KeyboardModifiers modifiers)
{
    QVERIFY(index.isValid());
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, modifiers,
                      m_grid->visualRect(index).center());
}

// Text of a line of the view as it stands, group lines included; on those the Produto column gives
// the group's title.
QString DataGridTest::line(int number) const
{
    return m_grid->model()->index(number, Produto).data().toString();
}

void DataGridTest::cellsShowFieldFormats_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");

    QTest::newRow("date") << 0 << int(Data) << "02/03/2026" << int(Qt::AlignLeft);
    // A null date shows as empty text, not as some default date.
    QTest::newRow("no date") << 3 << int(Data) << "" << int(Qt::AlignLeft);
    // The three fixed decimals come from the field's display format, the point and comma from the
    // locale.
    QTest::newRow("weight through the field's format")
        << 0 << int(Peso) << "1.234,500" << int(Qt::AlignRight);
    QTest::newRow("weight below one") << 2 << int(Peso) << "0,500" << int(Qt::AlignRight);
    QTest::newRow("number without a format") << 1 << int(Quantidade) << "3" << int(Qt::AlignRight);
    QTest::newRow("text") << 1 << int(Descricao) << "Alcatra" << int(Qt::AlignLeft);
    QTest::newRow("a field the query lacks shows nothing")
        << 0 << int(Ausente) << "" << int(Qt::AlignLeft);
}

void DataGridTest::cellsShowFieldFormats()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QCOMPARE(cell(row, column).data().toString(), text);
    const QVariant cellAlignment = cell(row, column).data(Qt::TextAlignmentRole);
    // The role holds vertical alignment too; the mask leaves the horizontal part for the
    // comparison.
    QCOMPARE(int(cellAlignment.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask), alignment);
    QCOMPARE(m_grid->model()->headerData(column, Qt::Horizontal).toString(),
             columns().at(column).caption);
}

void DataGridTest::hiddenColumnStaysHiddenOnReopen()
{
    m_grid->setColumnVisible(Data, false);
    QVERIFY(m_grid->isColumnHidden(Data));
    QVERIFY(!m_grid->columns().at(Data).visible);
    const int productWidth = m_grid->columnWidth(Produto);
    m_query->open();
    QVERIFY(m_grid->isColumnHidden(Data));
    QCOMPARE(m_grid->columnWidth(Produto), productWidth);
    // With the date hidden the product column starts right after the check box column: a hidden
    // column takes no room.
    QCOMPARE(m_grid->columnViewportPosition(Produto), m_grid->columnWidth(Sel));
    m_grid->setColumnVisible(Data, true);
    QVERIFY(!m_grid->isColumnHidden(Data));
}

void DataGridTest::checkBoxMarksOnlyTheGridsCopy()
{
    // The query's values are read by field index, so they can be set against the grid's own copy.
    const int selField = m_query->fieldByName(QStringLiteral("SEL")).index();
    // The statement gives SEL the value 1 in row 2 alone, so that row starts out marked.
    QCOMPARE(m_grid->checkedRows(), QList<int>{2});

    click(cell(0, Sel));
    QCOMPARE(m_grid->value(0, QStringLiteral("SEL")).toInt(), 1);
    QCOMPARE(cell(0, Sel).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The mark went to the grid's copy; the query still holds what the database returned.
    QCOMPARE(m_query->value(0, selField).toInt(), 0);

    click(cell(2, Sel));
    QCOMPARE(m_grid->value(2, QStringLiteral("SEL")).toInt(), 0);
    QCOMPARE(m_query->value(2, selField).toInt(), 1);
    QCOMPARE(m_grid->checkedRows(), QList<int>{0});

    click(cell(0, Sel));
    QCOMPARE(m_grid->value(0, QStringLiteral("SEL")).toInt(), 0);
    QCOMPARE(m_grid->checkedRows(), QList<int>{});

    // Beside the box, a click only focuses the row.
    const QRect sel = m_grid->visualRect(cell(1, Sel));
    // Two pixels from the left edge of a column 41 wide, clear of the centred box.
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {},
                      QPoint(sel.left() + 2, sel.center().y()));
    QCOMPARE(m_grid->value(1, QStringLiteral("SEL")).toInt(), 0);
    QCOMPARE(m_grid->focusedRow(), 1);
    // Other columns cannot be marked.
    QVERIFY(!m_grid->model()->setData(cell(1, Quantidade), Qt::Checked, Qt::CheckStateRole));

    // Space marks the focused row; the marks last as long as the result.
    QTest::keyClick(m_grid.get(), Qt::Key_Space);
    // Row 1 got the focus from the click beside its box, so that is the row the space bar marks.
    QCOMPARE(m_grid->checkedRows(), QList<int>{1});
    m_query->open();
    // Opening the query again drops the user's marks and shows the result's own SEL values.
    QCOMPARE(m_grid->checkedRows(), QList<int>{2});
}

// Cells are written as points, x for the column and y for the row. The number under hidden is the
// column to hide first, or -1 for none.
void DataGridTest::enterMovesToNextCell_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<QPoint>("from"); // column, row
    QTest::addColumn<QPoint>("to");

    QTest::newRow("next column") << int(Qt::Key_Return) << -1 << QPoint(Produto, 0)
                                 << QPoint(Descricao, 0);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << -1 << QPoint(Produto, 0)
                                  << QPoint(Descricao, 0);
    // With Peso hidden, Enter goes from Descricao straight to Quantidade.
    QTest::newRow("over a hidden column") << int(Qt::Key_Return) << int(Peso)
                                          << QPoint(Descricao, 0) << QPoint(Quantidade, 0);
    QTest::newRow("last column wraps to the next row") << int(Qt::Key_Return) << -1
                                                       << QPoint(Ausente, 0) << QPoint(Sel, 1);
    // The next row starts at the first visible column, which is Data while Sel is hidden.
    QTest::newRow("wraps to the first visible column") << int(Qt::Key_Return) << int(Sel)
                                                       << QPoint(Ausente, 1) << QPoint(Data, 2);
    // There is no wrap from the last cell to the top of the grid.
    QTest::newRow("last cell of the grid stays") << int(Qt::Key_Return) << -1
                                                 << QPoint(Ausente, 3) << QPoint(Ausente, 3);
}

void DataGridTest::enterMovesToNextCell()
{
    QFETCH(int, key);
    QFETCH(int, hidden);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    if (hidden >= 0)
        m_grid->setColumnVisible(hidden, false);
    m_grid->setFocus();
    // The key is meant for the grid itself, so it must hold the keyboard focus first.
    QVERIFY(qobject_cast<DataGrid *>(QApplication::focusWidget()));
    QVERIFY(m_grid->property("keepsEnter").toBool());
    m_grid->setCurrentIndex(cell(from.y(), from.x()));
    QTest::keyClick(m_grid.get(), Qt::Key(key));
    QCOMPARE(m_grid->currentIndex(), cell(to.y(), to.x()));
    // Moving the current cell moves the query's record too, so after a wrap the query stands on
    // the next row.
    QCOMPARE(m_query->recNo(), to.y());
}

void DataGridTest::focusedRowFollowsQueryBothWays()
{
    QCOMPARE(m_grid->focusedRow(), 0);
    QSignalSpy focused(m_grid.get(), &DataGrid::focusedRowChanged);
    // Moved from the query's side: the grid, its current index and the row indicator all have to
    // follow.
    m_query->setRecNo(2);
    QCOMPARE(m_grid->focusedRow(), 2);
    QCOMPARE(m_grid->currentIndex().row(), 2);
    QCOMPARE(qobject_cast<RowIndicator *>(m_grid->verticalHeader())->currentLine(), 2);

    click(cell(1, Descricao));
    QCOMPARE(m_query->recNo(), 1);
    // One signal for the query's move and one for the click: following each other does not set off
    // a second round.
    QCOMPARE(focused.size(), 2);
    QCOMPARE(focused.at(1).at(0).toInt(), 1);

    m_grid->setFocusedRow(3);
    QCOMPARE(m_query->recNo(), 3);

    // A fresh result starts on the query's first row.
    m_query->open();
    QCOMPARE(m_grid->focusedRow(), 0);
}

void DataGridTest::extendedSelectionReadsSelectedRows()
{
    click(cell(3, Produto));
    click(cell(1, Produto), Qt::ControlModifier);
    // The rows come in the order they were picked, 3 before 1, not sorted.
    QCOMPARE(m_grid->selectedRows(), (QList<int>{3, 1}));
    QCOMPARE(m_grid->focusedRow(), 1);
    // A click without Ctrl replaces the selection.
    click(cell(2, Produto));
    QCOMPARE(m_grid->selectedRows(), QList<int>{2});

    // A double click reaches a widget as a click followed by a double-click event.
    QSignalSpy doubleClicked(m_grid.get(), &DataGrid::rowDoubleClicked);
    click(cell(3, Produto));
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {},
                       m_grid->visualRect(cell(3, Produto)).center());
    QCOMPARE(doubleClicked.size(), 1);
    QCOMPARE(doubleClicked.at(0).at(0).toInt(), 3);
}

void DataGridTest::titleClickEmitsItsColumn()
{
    // The second band is the one over Peso and Quantidade, so the titles now have a band row that
    // a click could hit.
    m_grid->setBands({{}, {QStringLiteral("Pesagem"), {}}, {}});
    QSignalSpy clicked(m_grid.get(), &DataGrid::titleClicked);
    BandedHeaderView *titles = m_grid->titles();
    // The rectangles are in the header viewport's coordinates, the widget the click is sent to.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, titles->titleRect(Peso).center());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), int(Peso));
    // The band above the title is not the title.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, titles->bandRect(1).center());
    QCOMPARE(clicked.size(), 1);
}

void DataGridTest::groupsByDateAndExpands()
{
    m_grid->setGroupColumn(Data);
    // Two rows share 02/03, one has 01/03 and one has no date: three groups for four rows.
    QCOMPARE(m_grid->groupCount(), 3);
    // The groups start collapsed, so a line for each group is all there is.
    QCOMPARE(m_grid->model()->rowCount(), 3);

    m_grid->expandAll();
    // Three group lines and four rows. The group without a date comes first, then the dates
    // ascending, and rows of one day keep the query's order, 1001 before 1003.
    const QStringList lines{QStringLiteral("Data: "),           QStringLiteral("1004"),
                            QStringLiteral("Data: 01/03/2026"), QStringLiteral("1002"),
                            QStringLiteral("Data: 02/03/2026"), QStringLiteral("1001"),
                            QStringLiteral("1003")};
    QCOMPARE(m_grid->model()->rowCount(), lines.size());
    for (int number = 0; number < lines.size(); ++number)
        QCOMPARE(line(number), lines.at(number));
    // A group line is a single cell across all the columns.
    QCOMPARE(m_grid->columnSpan(2, Sel), int(ColumnCount));

    // The search hides the date column of a grouped grid: the group lines keep their dates.
    m_grid->setColumnVisible(Data, false);
    QCOMPARE(line(4), QStringLiteral("Data: 02/03/2026"));
    QCOMPARE(m_grid->columnSpan(4, Sel), int(ColumnCount));

    const QRect groupLine = m_grid->visualRect(m_grid->model()->index(4, Sel));
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {},
                      GridDelegate::expandBox(groupLine).center());
    QVERIFY(!m_grid->isGroupExpanded(2));
    // Closing the group takes its two rows away, 7 - 2 = 5, and query row 2 has no line any more.
    QCOMPARE(m_grid->model()->rowCount(), 5);
    QVERIFY(!cell(2, Produto).isValid());

    // The query moving into a collapsed group opens it.
    m_query->setRecNo(2);
    QVERIFY(m_grid->isGroupExpanded(2));
    QCOMPARE(m_grid->currentIndex().row(), 6);

    m_grid->setGroupColumn(-1);
    QCOMPARE(m_grid->model()->rowCount(), 4);
    // Without groups the lines are the query's rows again, and the focus stays on the row the
    // query stands on.
    QCOMPARE(m_grid->focusedRow(), 2);
}

void DataGridTest::bandsStandOverTheirColumns()
{
    BandedHeaderView *titles = m_grid->titles();
    // Measured before any band is set, so that the growth can be compared with the band's height.
    const int plainHeight = titles->height();
    m_grid->setBands({{}, {QStringLiteral("Pesagem"), {}}});
    const int band = titles->bandHeight();
    QVERIFY(band > 0);
    QCOMPARE(titles->height(), plainHeight + band);

    const int peso = titles->sectionViewportPosition(Peso);
    // "Quantidade" is wider than the 70 pixels asked for it: its column widens to show it whole.
    QVERIFY(titles->sectionSize(Quantidade) > 70);
    QCOMPARE(titles->sectionSize(Quantidade), titles->titleWidth(Quantidade));
    // Peso's 80 pixels and the widened Quantidade together, starting where Peso starts.
    QCOMPARE(titles->bandRect(1), QRect(peso, 0, 80 + titles->sectionSize(Quantidade), band));
    // The sum of the widths asked for the first four columns, 301 pixels.
    QCOMPARE(titles->bandRect(0), QRect(0, 0, 41 + 80 + 60 + 120, band));
    QCOMPARE(titles->titleRect(Peso), QRect(peso, band, 80, titles->height() - band));
    // A column outside every band has its title over the full height.
    QCOMPARE(titles->titleRect(Ausente).top(), 0);

    m_grid->setColumnVisible(Quantidade, false);
    // A band covers its visible columns: only Peso's 80 pixels are left, and with Peso hidden too
    // the rectangle is empty.
    QCOMPARE(titles->bandRect(1).width(), 80);
    m_grid->setColumnVisible(Peso, false);
    QVERIFY(titles->bandRect(1).isEmpty());
}

void DataGridTest::footerSumsUnderTheirColumns()
{
    // The footer stays out of sight until a sum is set.
    QVERIFY(!m_grid->footer()->isVisible());
    m_grid->setFooterSums(
        {{Peso, QStringLiteral("##,###,##0.000")}, {Quantidade, QStringLiteral("0")}});
    QVERIFY(m_grid->footer()->isVisible());
    // 1234.5 + 10.25 + 0.5 + 7 = 1252.25, written with the footer's own pattern and the locale's
    // separators; the boxes make 2 + 3 + 1 + 4 = 10.
    QCOMPARE(m_grid->footerText(Peso), QStringLiteral("1.252,250"));
    QCOMPARE(m_grid->footerText(Quantidade), QStringLiteral("10"));

    const QRect under = m_grid->footer()->cellRect(Peso);
    QCOMPARE(under.left(), m_grid->titles()->sectionViewportPosition(Peso));
    QCOMPARE(under.width(), m_grid->columnWidth(Peso));
    // The bottom of a QRect is its last pixel row, so one more is where the footer begins, with no
    // gap and no overlap.
    QCOMPARE(m_grid->footer()->geometry().top(), m_grid->viewport()->geometry().bottom() + 1);
    QCOMPARE(m_grid->footer()->geometry().left(), m_grid->viewport()->geometry().left());

    m_query->close();
    // A closed query leaves the sum blank rather than showing 0 or the old figure.
    QCOMPARE(m_grid->footerText(Peso), QString());
    m_query->open();
    QCOMPARE(m_grid->footerText(Peso), QStringLiteral("1.252,250"));

    // Another result: the rows under 100 kg, 10,25 + 0,5 + 7 kg in 3 + 1 + 4 boxes.
    m_query->setSql(QStringList{QStringLiteral("SELECT * FROM (")} + statement
                    + QStringList{QStringLiteral(") WHERE PESO < 100")});
    m_query->open();
    QCOMPARE(m_grid->footerText(Peso), QStringLiteral("17,750"));
    QCOMPARE(m_grid->footerText(Quantidade), QStringLiteral("8"));

    // A value the user sets in the grid: the check box of the first row.
    m_grid->setFooterSums({{Sel, QStringLiteral("0")}});
    // Of the three rows left by the filter, the one with product 1003 has SEL 1.
    QCOMPARE(m_grid->footerText(Sel), QStringLiteral("1"));
    click(cell(0, Sel));
    // The sum rises with the click, so the footer adds up the grid's copy, where the mark is kept,
    // and not the query's values.
    QCOMPARE(m_grid->footerText(Sel), QStringLiteral("2"));
}

void DataGridTest::cellColoursComeFromTheScreen()
{
    QList<QPoint> asked;
    m_grid->setCellColours([&asked](int row, int column) {
        asked.append(QPoint(column, row));
        // An empty pair of colours leaves the cell to the grid's own painting.
        return row == 1 ? CellColours{Qt::blue, Qt::yellow} : CellColours{};
    });
    m_grid->setFocusedRow(1);
    // Near the left edge and halfway down, so the ground is read and not the middle of the text.
    const auto inside = [this](int row) {
        const QRect rect = m_grid->visualRect(cell(row, Descricao));
        return QPoint(rect.left() + 2, rect.center().y());
    };
    // The screen's colours win over the selection.
    QCOMPARE(pixel(m_grid->viewport(), inside(1)), QColor(Qt::yellow));
    // Rows 2 and 3 are left uncoloured and show the grid's alternating grounds, the tinted one and
    // white.
    QCOMPARE(pixel(m_grid->viewport(), inside(2)), QColor(0xF1, 0xF0, 0xED));
    QCOMPARE(pixel(m_grid->viewport(), inside(3)), QColor(Qt::white));
    // The callback is asked about cells by query row and column, in rows that get no colour as
    // well.
    QVERIFY(asked.contains(QPoint(Descricao, 1)));
    QVERIFY(asked.contains(QPoint(Sel, 3)));
}

// The keyboard's cell is seen, on a selected row too, as soon as the grid has the focus.
void DataGridTest::focusedCellIsFramed()
{
    m_grid->activateWindow();
    // Keyboard focus shows in an active window, so the test waits for that before it looks for the
    // frame.
    QVERIFY(QTest::qWaitForWindowActive(m_grid.get()));
    m_grid->setFocus(Qt::OtherFocusReason);
    m_grid->setFocusedRow(1);
    m_grid->setCurrentIndex(cell(1, Descricao));
    m_grid->viewport()->repaint();
    // One pixel below the cell's top edge, where the frame is expected; the next helper reads
    // three pixels down, past it. Both use the cell's horizontal middle, so they differ by the
    // frame alone.
    const auto edge = [this](int row, int column) {
        const QRect rect = m_grid->visualRect(cell(row, column));
        return pixel(m_grid->viewport(), QPoint(rect.center().x(), rect.top() + 1));
    };
    const auto middle = [this](int row, int column) {
        const QRect rect = m_grid->visualRect(cell(row, column));
        return pixel(m_grid->viewport(), QPoint(rect.center().x(), rect.top() + 3));
    };
    // A mark in the selection's own colour would not be seen on the selected row.
    const QColor mark = edge(1, Descricao);
    const QColor ground = middle(1, Descricao);
    // Lightness runs from 0 to 255, so a difference above 100 is plain to see.
    QVERIFY2(qAbs(mark.lightness() - ground.lightness()) > 100,
             qPrintable(mark.name() + QLatin1Char(' ') + ground.name()));
    // No frame on the neighbour in the same selected row, nor on the same column one row below.
    QCOMPARE(edge(1, Produto), middle(1, Produto));
    QCOMPARE(edge(2, Descricao), middle(2, Descricao));
}

void DataGridTest::columnsFitWidthOrContent()
{
    // Hidden columns count as 0, so the sum is what the user sees side by side.
    const auto visibleWidth = [this] {
        int total = 0;
        for (int c = 0; c < ColumnCount; ++c)
            total += m_grid->isColumnHidden(c) ? 0 : m_grid->columnWidth(c);
        return total;
    };
    m_grid->setAutoFitColumns(true);
    QCOMPARE(visibleWidth(), m_grid->viewport()->width());
    // The widths asked for are 120 and 60, so the fitted ones keep two to one, give or take a
    // pixel of rounding.
    QVERIFY(qAbs(m_grid->columnWidth(Descricao) - 2 * m_grid->columnWidth(Produto)) <= 1);
    m_grid->resize(900, 300);
    QCOMPARE(visibleWidth(), m_grid->viewport()->width());
    m_grid->setColumnVisible(Ausente, false);
    // The room of the hidden column goes to the others at once.
    QCOMPARE(visibleWidth(), m_grid->viewport()->width());

    // Widening a column takes the room from the columns after it.
    const int before = m_grid->columnWidth(Produto);
    m_grid->titles()->resizeSection(Descricao, m_grid->columnWidth(Descricao) + 40);
    QCOMPARE(visibleWidth(), m_grid->viewport()->width());
    // Produto lies before the widened column and keeps its width; those after it give up the 40
    // pixels.
    QCOMPARE(m_grid->columnWidth(Produto), before);

    m_grid->setAutoFitColumns(false);
    m_grid->titles()->resizeSection(Descricao, 10);
    // Even with fitting off, the column's minimum of 50 holds against a request for 10.
    QCOMPARE(m_grid->columnWidth(Descricao), 50);
    m_grid->fitColumnsToContent();
    // Wide enough for the longest description, yet below the 120 first asked for: content alone
    // decides now.
    QVERIFY(m_grid->columnWidth(Descricao)
            >= m_grid->fontMetrics().horizontalAdvance(QStringLiteral("Fraldinha")));
    QVERIFY(m_grid->columnWidth(Descricao) < 120);
}

void DataGridTest::columnsFromTheQuerysFields()
{
    // Replaces the configured columns with one for each field of the query, titled with the
    // field's name. The enum's numbers beyond QUANTIDADE no longer apply, as the query has six
    // fields.
    m_grid->setColumnsFromFields();
    const QStringList fields{QStringLiteral("SEL"),  QStringLiteral("DATA"),
                             QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO"),
                             QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")};
    QCOMPARE(m_grid->model()->columnCount(), fields.size());
    for (int c = 0; c < fields.size(); ++c)
        QCOMPARE(m_grid->model()->headerData(c, Qt::Horizontal).toString(), fields.at(c));
    QCOMPARE(cell(1, 3).data().toString(), QStringLiteral("Alcatra"));
    // SEL is now a plain column and shows its value as text.
    QCOMPARE(cell(2, 0).data().toString(), QStringLiteral("1"));
}

// Windows, focus and painting need the full application object, unlike the tests that run without
// a display.
QTEST_MAIN(DataGridTest)
#include "tst_datagrid.moc"
