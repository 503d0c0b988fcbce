#pragma once

// Private to its room: a page of the options dialog (options/options_form.h).

#include "settings/settings.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace kantiro {
class TRemoteControl;
}

namespace kantiro::gui {

// The options page "Fernsteuerung": the MIDI input, the channel whose program changes choose a
// set-list entry, following an external player, and per action the MIDI message that triggers
// it ("Lernen": the next Note On, Control Change or Program Change that comes in; "Löschen";
// "Jeder Wert löst aus" for controllers) and a key of the computer keyboard ("Taste lernen":
// the next key pressed, unless the program uses it already or another action has it).
//
// A self-contained page: ReadSettings shows a settings record, WriteSettings puts the page's
// values into one. Choosing the input opens it at once through the remote control (so that
// learning hears it); Cancel goes back to the input in use at ReadSettings.
// Thread safety: UI thread only.
class TRemoteOptionsPage : public QWidget {
    Q_OBJECT
public:
    explicit TRemoteOptionsPage(TRemoteControl& remote, QWidget* parent = nullptr);
    ~TRemoteOptionsPage() override;

    void ReadSettings(const TSettings& settings);
    void WriteSettings(TSettings& settings) const;
    // Ends learning and opens the input that was in use before again (the dialog was cancelled).
    void Cancel();
    // Ends learning a message or a key.
    void StopLearning();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct TRow {
        QLabel* Message = nullptr;
        QCheckBox* EveryValue = nullptr;
        QPushButton* Learn = nullptr;
        QPushButton* Clear = nullptr;
        QLabel* Key = nullptr;
        QPushButton* LearnKey = nullptr;
        QPushButton* ClearKey = nullptr;
    };

    void BuildTable();
    void FillPorts(const QString& wanted);
    void ChoosePort(int index);
    void LearnMessage(int row);
    void LearnKey(int row);
    void PollLearning();
    void ShowRow(int row);
    void Hint(const QString& text);

    TRemoteControl& remote_;
    TSettings working_;  // the values the page shows
    QString openedPort_;
    int learningRow_ = -1;
    int learningKeyRow_ = -1;
    std::array<TRow, kRemoteActionCount> rows_{};

    QComboBox* CB_RemoteInput = nullptr;
    QComboBox* CB_RemoteProgramChannel = nullptr;
    QCheckBox* CB_FollowExternalPlayer = nullptr;
    QTableWidget* RemoteTable = nullptr;
    QLabel* L_RemoteHint = nullptr;
    QTimer* learnTimer_ = nullptr;
};

}  // namespace kantiro::gui
