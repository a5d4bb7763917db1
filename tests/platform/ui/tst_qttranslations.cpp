// Qt's own texts follow the locale in use: Portuguese for a Brazilian plant, English back
// again, and nothing left over from the language installed before.
#include "QtTranslations.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Each row installs its locales in order, then compares three button texts, mnemonic ampersands
// included, with what the last locale should give. Translators belong to the whole application, so
// cleanup() removes them after every row, even the one that installed none.
class tst_QtTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void texts_data();
    void texts();
};

void tst_QtTranslations::cleanup()
{
    QtTranslations::remove();
}

void tst_QtTranslations::texts_data()
{
    QTest::addColumn<QStringList>("locales"); // installed one after the other
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("print"); // the print dialog's button

    QTest::newRow("none installed") << QStringList{} << "Cancel" << "&Yes" << "&Print";
    QTest::newRow("pt_BR") << QStringList{"pt_BR"} << "Cancelar" << "&Sim" << "&Imprimir";
    // Spanish shares "Cancelar" with Portuguese, so only the other two texts tell these languages
    // apart.
    QTest::newRow("es_ES") << QStringList{"es_ES"} << "Cancelar" << "&Sí" << "Im&primir";
    QTest::newRow("en_US") << QStringList{"en_US"} << "Cancel" << "&Yes" << "&Print";
    QTest::newRow("pt_BR, then en_US") << QStringList{"pt_BR", "en_US"} << "Cancel" << "&Yes"
                                       << "&Print";
    QTest::newRow("en_US, then pt_BR") << QStringList{"en_US", "pt_BR"} << "Cancelar" << "&Sim"
                                       << "&Imprimir";
}

void tst_QtTranslations::texts()
{
    QFETCH(QStringList, locales);
    QFETCH(QString, cancel);
    QFETCH(QString, yes);
    QFETCH(QString, print);
    for (const QString &locale : locales) {
        const bool found = QtTranslations::install(QLocale(locale));
        // The result is not checked for English, whose texts are the source texts anyway; the
        // comparisons below decide there.
        if (!locale.startsWith(QLatin1String("en")))
            QVERIFY2(found, qPrintable(locale));
    }
    // Built after the loop, because the standard buttons take their texts when they are created.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), cancel);
    QMessageBox question(QMessageBox::Question, QString(), QString(),
                         QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.button(QMessageBox::Yes)->text(), yes);
    // Looked up by context and source text, which spares the test from opening a print dialog.
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "&Print"), print);
}

QTEST_MAIN(tst_QtTranslations)
#include "tst_qttranslations.moc"
