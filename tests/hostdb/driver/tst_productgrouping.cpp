// Every statement the product keeps in its .sql files goes through the driver's translation,
// which refuses, as Oracle does, a grouped query that names a column outside its groups.
#include "SqlTranslator.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The expected result is an empty Translation::error. The first test runs over the files as found,
// and the last one damages a single file on purpose to show that the translator can refuse it.
class tst_ProductGrouping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statementsPass_data();
    void statementsPass();
    void keyDroppedFromTheLotSumsIsRefused();

private:
    static QString read(const QString &path);
};

QString tst_ProductGrouping::read(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty string, which statementsPass rejects before
    // translating.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void tst_ProductGrouping::statementsPass_data()
{
    QTest::addColumn<QString>("path");
    QDirIterator files(QStringLiteral(PRODUCT_SOURCE_DIR), {QStringLiteral("*.sql")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int found = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QTest::newRow(qPrintable(QDir(QStringLiteral(PRODUCT_SOURCE_DIR)).relativeFilePath(path)))
            << path;
        ++found;
    }
    // A wrong PRODUCT_SOURCE_DIR would otherwise leave few or no rows and nothing to check.
    QVERIFY2(found >= 10, "the product's statement files were not found");
}

void tst_ProductGrouping::statementsPass()
{
    QFETCH(QString, path);
    const QString text = read(path);
    QVERIFY(!text.isEmpty());
    // The order search's marks stand for numbers and quoted dates, filled in before it runs.
    QString statement = text;
    // The date marks go first because the next pattern matches them too: &DATA_X would become 0
    // instead of a quoted date.
    statement.replace(QRegularExpression(QStringLiteral("&DATA_\\w+")), QStringLiteral("'01/06/2025'"));
    statement.replace(QRegularExpression(QStringLiteral("&\\w+")), QStringLiteral("0"));
    const hostdb::SqlTranslator::Translation translation =
        hostdb::SqlTranslator::translate(statement);
    QVERIFY2(translation.error.isEmpty(), qPrintable(translation.error));
}

void tst_ProductGrouping::keyDroppedFromTheLotSumsIsRefused()
{
    const QString text = read(QStringLiteral(PRODUCT_SOURCE_DIR "/desossa/sql/Q_Producao.sql"));
    const QRegularExpression key(
        QStringLiteral("(GROUP BY T\\.DATA_PRODUCAO,\\s*T\\.SEQUENCIAL_PRODUTO,\\s*T\\.ID_LOCAL_PRODUCAO,)"
                       "\\s*T\\.ID_LINHA_PRODUCAO,"));
    // If the file's grouping is rewritten, this fails here, before the replacement silently
    // changes nothing.
    QVERIFY(text.contains(key));
    QString faulty = text;
    // \1 puts back the first three keys with their comma, so only T.ID_LINHA_PRODUCAO leaves the
    // grouping.
    faulty.replace(key, QStringLiteral("\\1"));
    // The unchanged text must pass, so that the refusal below can come only from the dropped key.
    QVERIFY(hostdb::SqlTranslator::translate(text).error.isEmpty());
    QCOMPARE(hostdb::SqlTranslator::translate(faulty).error,
             QStringLiteral("ORA-00979: not a GROUP BY expression (T.ID_LINHA_PRODUCAO)"));
}

QTEST_GUILESS_MAIN(tst_ProductGrouping)
#include "tst_productgrouping.moc"
