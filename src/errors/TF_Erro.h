#pragma once

#include <QDialog>
#include <QStringList>

#include <exception>

class QMenu;
class QPlainTextEdit;
class QPushButton;

// The library's error dialog: the database's wording of a failure, with the raw message kept
// as technical information the user can copy.
class TF_Erro final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    // The application's exception handler.
    void Translate(QObject *Sender, const std::exception &E);

    QString sMensagemTecnica;
    QPlainTextEdit *Memo1;
    QPushButton *SpeedButton1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The accounting path: record what the on-line accounting left, list it, then clear it.
    void ListaInconsistencias();
    // Runs an anonymous block given as lines, joined without line breaks.
    static void executeBlock(const QStringList &lines);
};

extern TF_Erro *F_Erro;
