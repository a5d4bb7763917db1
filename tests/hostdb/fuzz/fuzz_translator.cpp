// Any text through the driver's tokenizer and translator: no crash, no endless walk, the tokens
// give the text back, and what is taken is something to run.
#include "SqlToken.h"
#include "SqlTranslator.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using hostdb::SqlTranslator;
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const hostdb::SqlTokens tokens = hostdb::tokenizeSql(sql, &error);
    if (error.isEmpty() && hostdb::joinSql(tokens) != sql)
        qFatal("the tokens do not give the text back");

    const SqlTranslator::Translation t = SqlTranslator::translate(sql);
    if (!t.error.isEmpty())
        return 0;
    if (t.kind == SqlTranslator::Translation::Statement
        && (t.steps.size() != 1 || t.steps.first().sql.trimmed().isEmpty()))
        qFatal("a statement taken without anything to run");
    for (const SqlTranslator::Step &step : t.steps) {
        if (step.sql.trimmed().isEmpty() && step.procedure.isEmpty())
            qFatal("a block step without anything to run");
    }
    return 0;
}
