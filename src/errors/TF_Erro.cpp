/*
 * Shows an exception to the user in a modal box, with a text the database supplies for it.
 * Translate is the way in: it asks the database for the wording, keeps the original message for
 * copying and runs the dialog until OK or Enter. Messages holding the accounting marker take
 * another path, where the database records the inconsistencies, a separate dialog lists them and
 * the records are cleared afterwards.
 */
#include "TF_Erro.h"

#include "Application.h"
#include "Error.h"
#include "Query.h"
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

TF_Erro *F_Erro = nullptr;

namespace {

// An Error holds its text as a QString and is read directly; any other exception offers only
// bytes, read as UTF-8.
QString messageOf(const std::exception &e)
{
    if (const auto *error = dynamic_cast<const Error *>(&e))
        return error->message();
    return QString::fromUtf8(e.what());
}

} // namespace

TF_Erro::TF_Erro(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(tr("Mensagem"));
    setFixedSize(479, 208);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto *image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setGeometry(164, 14, 53, 57);
    image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: navy; background: white; }"));
    // Replaces the editor's own menu with PopupMenu1, opened by the last connection below.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QPushButton(tr("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setFlat(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    // Keeps the keyboard in the memo when the button is clicked, as the closing keys work only
    // there.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setStyleSheet(QStringLiteral("QPushButton { color: navy; font-weight: bold; }"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(tr("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(tr("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // With this context the keys act only while a widget holding the action has the focus, hence
    // the addAction on the memo here and the setFocus before exec in Translate.
    Fechar1->setShortcutContext(Qt::WidgetShortcut);
    Memo1->addAction(Fechar1);

    Application &app = Application::instance();
    connect(SpeedButton1, &QPushButton::clicked, this, app.guard(this, [this] { SpeedButton1Click(); }));
    connect(Fechar1, &QAction::triggered, this, app.guard(this, [this] { SpeedButton1Click(); }));
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            app.guard(this, [this] { Copiarinformaestcnicas1Click(); }));
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->exec(Memo1->mapToGlobal(at)); });
}

void TF_Erro::Translate(QObject *, const std::exception &E)
{
    const QString message = messageOf(E);
    // Decided before anything is stored or shown: this box does not open for such a message.
    if (message.contains(QLatin1String("CTB_ONLINE"))) {
        ListaInconsistencias();
        return;
    }
    sMensagemTecnica = message;
    {
        // The block ends the query before exec, so it is not held while the box waits for the
        // user. The message travels as a parameter, so quotes in it cannot break the statement. If
        // the query throws, the exception leaves Translate and the box stays closed.
        Query query(this);
        query.setSql({QStringLiteral("select korax.pkg_erro.mensagem_erro(:1) mensagem from dual")});
        query.setParam(QStringLiteral("1"), message, Query::ParamType::Text);
        query.open();
        Memo1->setPlainText(query.fieldByName(QStringLiteral("mensagem")).asString());
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Memo1->setFocus();
    exec();
}

// The order matters: the block records the inconsistencies, the list reads them, and the clean-up
// deletes them once the list has closed.
void TF_Erro::ListaInconsistencias()
{
    executeBlock({QStringLiteral("BEGIN"),
                  QStringLiteral("  KORAX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"),
                  QStringLiteral("END;")});
    Application &app = Application::instance();
    // The list's own variable may be taken by a nested accounting error while it is shown.
    QPointer<TF_ProcessarContabilizacaoInconsistencia> list;
    const auto cleanUp = [&] {
        app.releaseLater(list);
        executeBlock({QStringLiteral("BEGIN"),
                      QStringLiteral("  KORAX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"),
                      QStringLiteral("  DELETE KORAX_FIS.INCONSISTENCIA_CONTABILIZACAO;"),
                      QStringLiteral("END;")});
    };
    try {
        list = new TF_ProcessarContabilizacaoInconsistencia;
        F_ProcessarContabilizacaoInconsistencia = list;
        app.adopt(list);
        // Closed first so that opening runs the query anew and finds the rows just recorded.
        list->Q_Inconsistencia->close();
        list->Q_Inconsistencia->open();
        if (!list->Q_Inconsistencia->isEmpty())
            list->exec();
    } catch (...) {
        // The records are cleared on this path too, or they would still be there for the next
        // list; the error then goes on to the caller.
        cleanUp();
        throw;
    }
    cleanUp();
}

void TF_Erro::executeBlock(const QStringList &lines)
{
    Query query;
    // The lines are joined with nothing between them, so the blanks at the start of a line are
    // what separates it from the one before: without them "BEGIN" would run into the procedure's
    // name.
    query.setSql({lines.join(QString())});
    query.execute();
}

void TF_Erro::SpeedButton1Click()
{
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // Both texts are copied, the one on display and the original, since the translated wording may
    // leave out the technical detail.
    const QStringList entries{tr("****** Mensagem Exibida ******"), Memo1->toPlainText(),
                              QString(), tr("****** Mensagem Técnica ******"),
                              sMensagemTecnica};
    QString text;
    for (const QString &entry : entries)
        text += entry + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(text);
}

void TF_Erro::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) // the dialog closes only through OK or Enter
        return;
    QDialog::keyPressEvent(event);
}

void TF_Erro::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(0x0A, 0x24, 0x6A));
    // The window has no frame of its own, so one is drawn. A one-pixel pen paints the right and
    // bottom edges just past the rectangle given; without the reduction by one they would fall
    // outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
