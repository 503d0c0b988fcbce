#pragma once

#include "common/user_prompt.h"

#include <QString>
#include <QStringList>

namespace kantiro::test {

// Records messages and answers questions with a scripted answer.
class TFakePrompt : public IUserPrompt {
public:
    explicit TFakePrompt(bool answer = false) : answer_(answer) {}
    void ShowMessage(const QString& text) override { Messages.append(text); }
    bool AskYesNo(const QString& question) override
    {
        Questions.append(question);
        return answer_;
    }

    QStringList Messages;
    QStringList Questions;

private:
    bool answer_;
};

}  // namespace kantiro::test
