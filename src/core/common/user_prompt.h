#pragma once

#include <QString>

namespace kantiro {

// Questions and messages an operation needs in the middle of its work.
// The windows answer with message boxes, the command-line tool with flags and stderr,
// tests with a scripted fake.
class IUserPrompt {
public:
    virtual ~IUserPrompt() = default;
    virtual void ShowMessage(const QString& text) = 0;
    virtual bool AskYesNo(const QString& question) = 0;
};

}  // namespace kantiro
