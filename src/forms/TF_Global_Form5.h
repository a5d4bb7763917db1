#pragma once

#include <QDialog>

class QFrame;
class QHBoxLayout;
class QToolButton;

// The window every screen stands on: a white toolbar strip across the top, under which the
// screens lay out their own controls (in the window's vertical layout).
class TF_Global_Form5 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    QWidget *Panel_ToolBar;
    QWidget *Panel_TopToolBar;
    QWidget *ToolBar1;
    QWidget *Panel_Separator_1;
    QFrame *Bevel_Panel;

protected:
    // A flat toolbar button with its glyph above the caption, placed after the last one.
    QToolButton *addSpeedButton(const QString &name, const QString &caption, const QString &hint,
                                const QIcon &glyph);
    void addToolBarWidget(QWidget *widget);
    void showEvent(QShowEvent *event) override;

private:
    QHBoxLayout *m_toolBarLayout;
};
