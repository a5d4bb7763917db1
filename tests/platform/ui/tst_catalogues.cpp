// The Spanish and English catalogues: complete for every text of the sources, each translation
// keeping its source's placeholders, Alt letter, line breaks and edge blanks, and carried in the
// library so that language 2 or 3 shows it while language 1 shows the Portuguese source as is.
#include "Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// One message of a catalogue file, with the context it stands under; context and source together
// identify a text.
struct Entry {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "obsolete", "vanished" or empty
};

// Reads a catalogue's messages in file order. A file that cannot be opened gives an empty list,
// which the callers catch by checking that entries were found or that the counts agree.
QList<Entry> read(const QString &path)
{
    QList<Entry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        // False means an end tag or the end of the document, not that reading is over: the loop
        // goes on, and so walks through every nesting level without tracking depth.
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // The name comes before its context's messages, so the context is known here. The
            // message is appended first and its source and translation, which are nested in it,
            // then fill the last entry.
            entries.append({context, {}, {}, {}});
        } else if (xml.name() == QLatin1String("source")) {
            entries.last().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entries.last().type = xml.attributes().value(QLatin1String("type")).toString();
            entries.last().translation = xml.readElementText();
        }
    }
    return entries;
}

QString catalogue(const QString &language)
{
    // The folder is a string literal supplied by the build, joined to the file name at compile
    // time: "es" gives desossa_es.ts in it.
    return QStringLiteral(DESOSSA_CATALOGUES_DIR "/desossa_%1.ts").arg(language);
}

// Sorted, so a translation may reorder its placeholders but not drop or repeat one: "%2 de %1" and
// "%1 of %2" both give %1, %2.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression mark(QStringLiteral("%\\d"));
    QStringList found;
    for (const QRegularExpressionMatch &match : mark.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

// A doubled ampersand is a literal one in Qt's labels and is taken out first: "&Abrir" has an Alt
// letter, "Sal && Cia" has none. The removal works on a copy, since it edits in place.
bool hasMnemonic(const QString &text)
{
    return QString(text).remove(QStringLiteral("&&")).contains(QLatin1Char('&'));
}

// Gives the leading and trailing blanks with a bar between them, so " Peso:  " becomes one blank,
// the bar and two blanks. Each length is what the text loses when that edge is stripped, and line
// breaks count as blanks.
QString edges(const QString &text)
{
    const qsizetype start = text.size() - QString(text).remove(QRegularExpression(QStringLiteral("^\\s+"))).size();
    const qsizetype end = text.size() - QString(text).remove(QRegularExpression(QStringLiteral("\\s+$"))).size();
    return text.left(start) + QLatin1Char('|') + text.right(end);
}

} // namespace

class tst_Catalogues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void complete_data();
    void complete();
    void upToDate_data();
    void upToDate();
    void installed_data();
    void installed();
};

// Installed translations belong to the whole application, so they are taken out after every test
// and data row.
void tst_Catalogues::cleanup()
{
    Translations::remove();
}

void tst_Catalogues::complete_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Spanish") << "es";
    QTest::newRow("English") << "en";
}

void tst_Catalogues::complete()
{
    QFETCH(QString, language);
    const QList<Entry> entries = read(catalogue(language));
    QVERIFY(!entries.isEmpty());
    // Faults are gathered over the whole catalogue and shown together. An entry reports the first
    // one that applies, because the checks form one chain.
    QStringList faults;
    for (const Entry &e : entries) {
        const QString where = e.context + QStringLiteral(": \"") + e.source + QStringLiteral("\" ");
        // Any type counts as a fault here, so entries marked obsolete or vanished fail as well as
        // unfinished ones.
        if (!e.type.isEmpty() || e.translation.isEmpty())
            faults << where + QStringLiteral("not translated (") + e.type + QLatin1Char(')');
        else if (placeholders(e.source) != placeholders(e.translation))
            faults << where + QStringLiteral("changes its placeholders");
        else if (hasMnemonic(e.source) != hasMnemonic(e.translation))
            faults << where + QStringLiteral("gains or loses its Alt letter");
        else if (e.source.count(QLatin1Char('\n')) != e.translation.count(QLatin1Char('\n')))
            faults << where + QStringLiteral("changes its line breaks");
        else if (edges(e.source) != edges(e.translation))
            faults << where + QStringLiteral("changes its leading or trailing blanks");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_Catalogues::upToDate_data()
{
    complete_data();
}

// lupdate over the sources finds exactly the texts the catalogue holds: none missing, none
// left over.
void tst_Catalogues::upToDate()
{
    QFETCH(QString, language);
    const QString lupdate = QStringLiteral(DESOSSA_LUPDATE);
    if (lupdate.isEmpty())
        QSKIP("lupdate is not installed (Debian's qt6-l10n-tools)");
    // The fresh catalogue goes to a temporary folder, so the real one is read and not changed.
    // Starting from no file, lupdate writes just what the sources hold now.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fresh = folder.filePath(QStringLiteral("fresh_%1.ts").arg(language));
    QProcess process;
    process.start(lupdate, {QStringLiteral("-silent"), QStringLiteral("-locations"),
                            QStringLiteral("none"), QStringLiteral(DESOSSA_SOURCE_DIR),
                            QStringLiteral("-ts"), fresh});
    // Waits up to two minutes; it is also false when the program could not be started.
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    // Turns entries into comparable keys. The unit separator keeps context and source apart
    // without looking like part of either, and obsolete or vanished entries are left out because
    // the sources no longer hold them. Unfinished ones stay, as a new catalogue's texts have no
    // translation yet.
    const auto keys = [](const QList<Entry> &entries) {
        QStringList list;
        for (const Entry &e : entries) {
            if (e.type != QLatin1String("obsolete") && e.type != QLatin1String("vanished"))
                list << e.context + QLatin1Char('\x1f') + e.source;
        }
        list.sort();
        return list;
    };
    const QStringList inSources = keys(read(fresh));
    const QStringList inCatalogue = keys(read(catalogue(language)));
    // Two empty lists would agree with each other, so an empty scan must not pass.
    QVERIFY(!inSources.isEmpty());
    QStringList missing, extra;
    // Compared both ways by presence, not by count; the separator is replaced by a colon for the
    // message.
    for (const QString &key : inSources) {
        if (!inCatalogue.contains(key))
            missing << QString(key).replace(QLatin1Char('\x1f'), QStringLiteral(": "));
    }
    for (const QString &key : inCatalogue) {
        if (!inSources.contains(key))
            extra << QString(key).replace(QLatin1Char('\x1f'), QStringLiteral(": "));
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the catalogue (build the "
                                                          "translations_update target):\n")
                                           + missing.join(QLatin1Char('\n'))));
    QVERIFY2(extra.isEmpty(), qPrintable(QStringLiteral("no longer in the sources:\n")
                                         + extra.join(QLatin1Char('\n'))));
}

void tst_Catalogues::installed_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("catalogue"); // empty: the source texts
    QTest::newRow("1 Portuguese") << 1 << QString();
    QTest::newRow("2 Spanish") << 2 << "es";
    QTest::newRow("3 English") << 3 << "en";
    // A number outside the known languages falls back to the source texts.
    QTest::newRow("an unknown number: Portuguese") << 7 << QString();
}

// Every entry reads as the language's catalogue says, or as its Portuguese source byte for
// byte.
void tst_Catalogues::installed()
{
    QFETCH(int, language);
    QFETCH(QString, catalogue);
    // Spanish goes in first, so the second call has to replace it; for language 1 that means
    // leaving no translator behind.
    Translations::install(2); // whatever was there before makes no difference
    Translations::install(language);
    // The parameter named catalogue hides the function of that name, hence the leading colons.
    // Language 1 has no catalogue of its own and borrows the contexts and sources of the Spanish
    // one.
    const QList<Entry> entries = read(::catalogue(QStringLiteral("es")));
    const QList<Entry> expected = catalogue.isEmpty() ? entries : read(::catalogue(catalogue));
    // The loop runs over the Spanish count, so equal sizes make sure that every expected entry is
    // visited.
    QCOMPARE(expected.size(), entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &e = expected.at(i);
        // Qt hands back the source text when no installed translator knows it, which is what
        // language 1 counts on.
        const QString shown = QCoreApplication::translate(e.context.toUtf8().constData(),
                                                          e.source.toUtf8().constData());
        const QString wanted = catalogue.isEmpty() ? e.source : e.translation;
        QVERIFY2(shown == wanted, qPrintable(e.context + QStringLiteral(": ") + shown));
        QCOMPARE(shown.toUtf8(), wanted.toUtf8());
    }
}

// Translation lookup needs an application object but no window, so this runs without a display.
QTEST_GUILESS_MAIN(tst_Catalogues)
#include "tst_catalogues.moc"
