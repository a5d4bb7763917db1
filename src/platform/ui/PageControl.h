#pragma once

#include <QTabWidget>

// Pages behind tabs whose captions are bold; the pages keep the regular font.
class PageControl final : public QTabWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
};
