#pragma once

#include "arguments.h"

#include "common/ui_language.h"
#include "common/user_prompt.h"
#include "document/document.h"
#include "settings/settings.h"

#include <QString>

#include <optional>

namespace kantiro::cli {

// Answers questions from --yes / --no and writes messages to stderr.
class TCliPrompt : public IUserPrompt {
public:
    explicit TCliPrompt(const TArguments& args);
    void ShowMessage(const QString& text) override;
    bool AskYesNo(const QString& question) override;

private:
    bool yes_ = false;
    bool answered_ = false;
};

// What every song command shares: the settings (--settings FILE, --set Name=Value),
// the prompt, and opening and saving songs with the tool's exit codes.
class TCliSession {
public:
    explicit TCliSession(const TArguments& args);

    const TSettings& Settings() const { return settings_; }
    TSettings& Settings() { return settings_; }
    IUserPrompt& Prompt() { return prompt_; }
    // Writes a text setting into the settings file (--settings FILE, else the user's). Returns
    // an empty text, or the reason for the user when the file cannot be written.
    QString StoreSetting(const QString& name, const QString& value) const;

    // Opens the song as the program does, with the session's settings; exit code 3 when it
    // cannot be opened.
    void Open(TDocument& document, const QString& fileName);
    // Writes the song in the given format (0 or 1); exit code 3 when it cannot be written.
    void Save(const TDocument& document, const QString& fileName, int format);
    // Writes the song in the format it was opened with.
    void SaveAsOpened(const TDocument& document, const QString& fileName)
    {
        Save(document, fileName, document.Song.MidiFileFormat == 0 ? 0 : 1);
    }

private:
    TSettings settings_;
    TCliPrompt prompt_;
    QString file_;  // --settings, empty for the user's file
};

// A command on one song: its arguments, its session and the song, opened as the program does.
struct TSongCommand {
    TArguments Args;
    TCliSession Session;
    TDocument Document;

    TSongCommand(const QStringList& raw, int positional, const QStringList& valueOptions = {},
                 const QStringList& flags = {});
    // Writes the changed song with -o in the format it was opened with, or prints `result`.
    int Finish(const QString& result);
};

// While it lives, every text comes in German, whatever the user's language: the tool's JSON
// output holds texts (a key's name, why a song is missing) that scripts read, and it is the
// same on every machine. Does nothing when `active` is false, or when German is spoken anyway.
class TGermanTexts {
public:
    explicit TGermanTexts(bool active);
    ~TGermanTexts();
    TGermanTexts(const TGermanTexts&) = delete;
    TGermanTexts& operator=(const TGermanTexts&) = delete;

private:
    std::optional<TUiLanguage> restore_;  // the language to install again at the end
};

// Options every song command accepts.
QStringList CommonValueOptions();
QStringList CommonFlags();

void PrintOut(const QString& text);
void PrintErr(const QString& text);

}  // namespace kantiro::cli
