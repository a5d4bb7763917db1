#pragma once

#include "NumEditText.h"

#include <QLineEdit>

#include <functional>

// A single-line edit holding one number: edited as plain fixed-point text while focused,
// painted in its display form otherwise. Screens use Value, never the text.
class TNumEdit : public QLineEdit
{
    Q_OBJECT
public:
    enum class TAlignment { Left, Right, Center };

    explicit TNumEdit(QWidget *parent = nullptr);

    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);
    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);
    long double Value() const;
    void setValue(long double value);
    long double MaxValue() const { return m_maxValue; }
    void setMaxValue(long double value) { m_maxValue = value; }
    long double MinValue() const { return m_minValue; }
    void setMinValue(long double value) { m_minValue = value; }

    // What the control paints while it does not have the focus.
    QString shownText() const;

    // Handlers, each called through the application's dispatch. OnKeyDown and OnKeyPress may
    // clear the key to swallow it; OnKeyPress may also change the character.
    std::function<void(QObject *Sender)> OnOutOfRange;
    std::function<void(QObject *Sender)> OnEnter;
    std::function<void(QObject *Sender)> OnExit;
    std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    std::function<void(QObject *Sender, QChar &Key)> OnKeyPress;

protected:
    virtual void Beep();

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    NumEditText rules() const;
    NumEditText::Edit edited() const;
    // Writes `edit` into the control where it differs from `before`.
    void applyEdit(const NumEditText::Edit &edit, const NumEditText::Edit &before);
    // Pastes the clipboard into `edit`; beeps and leaves it alone when the edit refuses it.
    bool pasted(NumEditText::Edit &edit);
    bool inRange() const;
    void fire(const std::function<void(QObject *)> &handler);

    TAlignment m_alignment = TAlignment::Right;
    int m_decimals = 0;
    long double m_maxValue = 0;
    long double m_minValue = 0;
    bool m_showSeparator = true;
    bool m_keepingFocus = false;
    bool m_awayWithWindow = false;
    bool m_selectOnPress = false;
};
