#pragma once

#include "ModalDriver.h"
#include "ReportViewer.h"
#include "TF_Preview.h"

// Answers the report preview once its pages are counted, its wait cursor gone after its
// first showing: until then its page model is empty.
inline void answerPreview(ModalDriver &driver, std::function<void(TF_Preview *preview)> answer)
{
    driver.answer(
        [answer = std::move(answer)] {
            answer(qobject_cast<TF_Preview *>(QApplication::activeModalWidget()));
        },
        [](QWidget *modal) {
            auto *preview = qobject_cast<TF_Preview *>(modal);
            return preview && preview->Executed;
        },
        QStringLiteral("a preview with its pages counted"));
}
