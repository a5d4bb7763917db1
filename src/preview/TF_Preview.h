#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QMenu;
class QPrinter;
class QToolButton;
class Report;
class ReportFindBar;
class ReportThumbnails;
class ReportViewer;
class TNumEdit;

// "Visualização": a report shown page by page, with zoom and page navigation, before printing.
class TF_Preview final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);

    // Shows `report` modally; the caller keeps the report and releases the window.
    void Execute(Report *report);

    bool Executed = false;
    QToolButton *B_Sair;
    QToolButton *B_Imprime;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    TNumEdit *NumEdit1;
    QToolButton *SpeedButton5;
    QToolButton *SpeedButton6;
    QComboBox *cbZoom;
    ReportViewer *ppViewer1;
    ReportThumbnails *Miniaturas;
    ReportFindBar *FindBar;
    QLabel *L_Status;
    QMenu *PopupMenu1;

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift);
    void ZoomChange();
    void B_ImprimeClick();
    void B_SairClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QToolButton *pageButton(const QString &name, const QString &hint, int icon);
};
