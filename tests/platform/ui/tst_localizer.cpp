// The translation file replaces our widgets' built-in texts.
#include "Error.h"
#include "Localizer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each data row is written to a file in a temporary folder and read through the shared
// Localizer::instance(), then judged by the text given for ExpandAll or by the Error thrown. That
// instance outlives the row, so cleanup() has to empty it before the next one starts.
class LocalizerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Localizer::instance().clear(); }
    void languageChosen_data();
    void languageChosen();
    void unreadableFileIsAnError_data();
    void unreadableFileIsAnError();

private:
    QString write(const QByteArray &contents);
    QTemporaryDir m_dir;
};

QString LocalizerTest::write(const QByteArray &contents)
{
    const QString path = m_dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile file(path);
    // Rows share one path, so Truncate keeps a longer earlier row from leaving its tail. The file
    // is flushed and closed when write() returns, before load() gets the path.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(contents);
    return path;
}

void LocalizerTest::languageChosen_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("text");
    QTest::newRow("second of two") << QByteArray("[English]\nExpandAll=Expand all\n"
                                                 "[Português]\n; grid texts\nExpandAll=Expandir tudo\n")
                                   << QStringLiteral("Expandir tudo");
    // Index 1 picks the second section in the row above; here it lies past the end, and the only
    // section must still answer.
    QTest::newRow("the only one") << QByteArray("[Español]\nExpandAll=Expandir todo\n")
                                  << QStringLiteral("Expandir todo");
    QTest::newRow("text missing in the language") << QByteArray("[A]\n[B]\nOther=x\n")
                                                  << QStringLiteral("built-in");
}

void LocalizerTest::languageChosen()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, text);
    Localizer &localizer = Localizer::instance();
    // Holds only while nothing is loaded, which the previous row's cleanup() ensures.
    QCOMPARE(localizer.text(QStringLiteral("ExpandAll"), QStringLiteral("built-in")), QStringLiteral("built-in"));
    localizer.load(write(contents));
    localizer.setLanguageIndex(1);
    localizer.setActive(true);
    QCOMPARE(localizer.text(QStringLiteral("ExpandAll"), QStringLiteral("built-in")), text);
}

void LocalizerTest::unreadableFileIsAnError_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("text before any language") << QByteArray("ExpandAll=x\n[English]\n");
    QTest::newRow("line without equals sign") << QByteArray("[English]\nExpandAll\n");
}

void LocalizerTest::unreadableFileIsAnError()
{
    QFETCH(QByteArray, contents);
    QVERIFY_THROWS_EXCEPTION(Error, Localizer::instance().load(write(contents)));
    // Nothing writes none.ini, so a missing file must throw too.
    QVERIFY_THROWS_EXCEPTION(Error, Localizer::instance().load(m_dir.filePath(QStringLiteral("none.ini"))));
}

QTEST_GUILESS_MAIN(LocalizerTest)
#include "tst_localizer.moc"
