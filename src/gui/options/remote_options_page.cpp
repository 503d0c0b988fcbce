/*
 * Builds the remote-control page of the options: a MIDI input, the channel whose program changes
 * choose the title, following an external player, and a table with one row per remote action that
 * binds a MIDI message and a computer key. ReadSettings copies the settings into working_ and
 * notes the port in use. Learning and clearing edit only working_, and WriteSettings copies the
 * bindings and the control values back at OK, while Cancel reopens the noted port. Choosing an
 * input switches remote_ at once. MIDI learning polls every 20 ms, and key learning filters the
 * whole application's key events. Each start calls StopLearning, so at most one of the two runs.
 */
#include "options/remote_options_page.h"

#include "dialogs/dialog_parts.h"

#include "playback/input/remote_control.h"
#include "remote/remote_keys.h"
#include "remote/remote_learn.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kantiro::gui {

namespace {

// ColCount must stay last: it is the column count given to the table.
enum TColumn { ColAction, ColMessage, ColMessageButtons, ColEvery, ColKey, ColKeyButtons, ColCount };

// Widgets side by side in one cell of the table, centred, with a little room around them.
QWidget* CellOf(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    // The stretches on both sides keep the widgets centred however wide the column grows.
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(4, 1, 4, 1);
    row->setSpacing(4);
    row->addStretch();
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return cell;
}

// The buttons' captions, translated where they are shown.
const char* const kLearnCaption = QT_TRANSLATE_NOOP("kantiro::gui::TRemoteOptionsPage", "Lernen");
// The context string matches the page class, so tr() at the point of use finds these translations.
const char* const kWaitingCaption = QT_TRANSLATE_NOOP("kantiro::gui::TRemoteOptionsPage", "Warte ...");
//: learn which key of the computer keyboard triggers the action
const char* const kLearnKeyCaption = QT_TRANSLATE_NOOP("kantiro::gui::TRemoteOptionsPage", "Taste lernen");

QByteArray RowName(const char* prefix, TRemoteAction action)
{
    // Gives each row's widgets a unique object name by appending the action's value name to the
    // prefix.
    return QByteArray(prefix) + RemoteActionValueName(action).toLatin1();
}

bool ModifierOnly(int key)
{
    // Bare modifiers, unknown keys and 0 are skipped while learning, so a combination such as
    // Ctrl+X is awaited instead of Ctrl alone.
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr ||
           key == Qt::Key_Meta || key == Qt::Key_unknown || key == 0;
}

}  // namespace

TRemoteOptionsPage::TRemoteOptionsPage(TRemoteControl& remote, QWidget* parent) : QWidget(parent), remote_(remote)
{
    setObjectName(QStringLiteral("OptionsSheet_Remote"));
    auto* input = Named(new QGroupBox(tr(" Midi-Eingang "), this), "GB_RemoteInput");
    CB_RemoteInput = Named(new QComboBox(input), "CB_RemoteInput");
    CB_RemoteProgramChannel = Named(new QComboBox(input), "CB_RemoteProgramChannel");
    // Index 0 is off, 1 to 16 are the channels, and the last entry is any channel. WriteSettings
    // stores the index as it stands.
    CB_RemoteProgramChannel->addItem(tr("aus"));
    for (int channel = 1; channel <= 16; ++channel)
        CB_RemoteProgramChannel->addItem(tr("Kanal %1").arg(channel));
    CB_RemoteProgramChannel->addItem(tr("jeder Kanal"));
    CB_RemoteProgramChannel->setToolTip(
        tr("Programmwechsel (Programm 1 = Eintrag 1, mit Bank Select um 128 weiter) wählen den Titel der Setliste. "
           "Spielt das Gerät, dem gefolgt wird, selbst Programmwechsel, hier seinen Kanal ausnehmen."));
    CB_FollowExternalPlayer = Named(new QCheckBox(tr("Externem Player folgen (Midi-Clock oder MTC)"), input),
                                    "CB_FollowExternalPlayer");
    auto* inputLayout = new QGridLayout(input);
    inputLayout->addWidget(Named(new QLabel(tr("Eingang"), input), "L_RemoteInput"), 0, 0);
    inputLayout->addWidget(CB_RemoteInput, 0, 1);
    inputLayout->addWidget(Named(new QLabel(tr("Programmwechsel wählt den Titel"), input), "L_RemoteProgramChannel"), 1, 0);
    inputLayout->addWidget(CB_RemoteProgramChannel, 1, 1);
    inputLayout->addWidget(CB_FollowExternalPlayer, 2, 0, 1, 2);
    inputLayout->setColumnStretch(1, 1);

    BuildTable();
    L_RemoteHint = Named(new QLabel(this), "L_RemoteHint");
    L_RemoteHint->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(input);
    layout->addWidget(RemoteTable, 1);
    layout->addWidget(L_RemoteHint);

    learnTimer_ = new QTimer(this);
    // Drives PollLearning, and runs only while a MIDI message is being learnt.
    learnTimer_->setInterval(20);
    connect(learnTimer_, &QTimer::timeout, this, &TRemoteOptionsPage::PollLearning);
    // activated fires only on a choice made by hand, so filling the combo in FillPorts does not
    // switch ports.
    connect(CB_RemoteInput, &QComboBox::activated, this, &TRemoteOptionsPage::ChoosePort);
}

TRemoteOptionsPage::~TRemoteOptionsPage()
{
    // Stops learning so the application-wide filter and the remote's learning do not outlive the
    // page.
    StopLearning();
}

void TRemoteOptionsPage::BuildTable()
{
    // One row per action in kRemoteActions order. The row number is also the index into
    // kRemoteActions and rows_.
    RemoteTable = Named(new QTableWidget(kRemoteActionCount, ColCount, this), "RemoteTable");
    //: Taste = a key of the computer keyboard; Midi-Meldung = MIDI message
    RemoteTable->setHorizontalHeaderLabels({tr("Aktion"), tr("Midi-Meldung"), QString(),
                                            tr("Jeder Wert löst aus"), tr("Taste"), QString()});
    RemoteTable->verticalHeader()->hide();
    RemoteTable->setSelectionMode(QAbstractItemView::NoSelection);
    RemoteTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RemoteTable->setFocusPolicy(Qt::NoFocus);
    for (int row = 0; row < kRemoteActionCount; ++row) {
        const TRemoteAction action = kRemoteActions[static_cast<size_t>(row)];
        TRow& parts = rows_[static_cast<size_t>(row)];
        RemoteTable->setItem(row, ColAction, new QTableWidgetItem(RemoteActionCaption(action)));
        parts.Message = Named(new QLabel(RemoteTable), RowName("L_RemoteMidi", action).constData());
        parts.EveryValue = Named(new QCheckBox(RemoteTable), RowName("CB_RemoteEvery", action).constData());
        parts.EveryValue->setToolTip(tr("Für Pedale, die je Tritt abwechselnd 0 und 127 senden"));
        parts.Learn = Named(new QPushButton(tr(kLearnCaption), RemoteTable), RowName("Btn_RemoteLearn", action).constData());
        parts.Clear = Named(new QPushButton(tr("Löschen"), RemoteTable), RowName("Btn_RemoteClear", action).constData());
        parts.Key = Named(new QLabel(RemoteTable), RowName("L_RemoteKey", action).constData());
        parts.LearnKey = Named(new QPushButton(tr(kLearnKeyCaption), RemoteTable), RowName("Btn_RemoteLearnKey", action).constData());
        parts.ClearKey =
            Named(new QPushButton(tr("Taste löschen"), RemoteTable), RowName("Btn_RemoteClearKey", action).constData());
        for (QPushButton* button : {parts.Learn, parts.Clear, parts.LearnKey, parts.ClearKey}) {
            // Not auto-default, so Enter in the dialog does not press one of these.
            button->setAutoDefault(false);
            button->setFocusPolicy(Qt::NoFocus);  // Space and Enter must reach the key learning, not a button
        }
        parts.Message->setContentsMargins(4, 0, 4, 0);
        parts.Key->setContentsMargins(4, 0, 4, 0);
        RemoteTable->setCellWidget(row, ColMessage, parts.Message);
        RemoteTable->setCellWidget(row, ColMessageButtons, CellOf(RemoteTable, {parts.Learn, parts.Clear}));
        RemoteTable->setCellWidget(row, ColEvery, CellOf(RemoteTable, {parts.EveryValue}));
        RemoteTable->setCellWidget(row, ColKey, parts.Key);
        RemoteTable->setCellWidget(row, ColKeyButtons, CellOf(RemoteTable, {parts.LearnKey, parts.ClearKey}));
        connect(parts.Learn, &QPushButton::clicked, this, [this, row] { LearnMessage(row); });
        connect(parts.Clear, &QPushButton::clicked, this, [this, row, action] {
            // Stops learning first, so a pending learn cannot overwrite the cleared binding
            // afterwards.
            StopLearning();
            RemoteMidiOf(working_, action) = TRemoteMessage{};
            ShowRow(row);
        });
        connect(parts.EveryValue, &QCheckBox::toggled, this,
                [this, action](bool checked) { RemoteMidiOf(working_, action).EveryValue = checked; });
        connect(parts.LearnKey, &QPushButton::clicked, this, [this, row] { LearnKey(row); });
        connect(parts.ClearKey, &QPushButton::clicked, this, [this, row, action] {
            StopLearning();
            RemoteKeyOf(working_, action) = 0;
            ShowRow(row);
        });
    }
    RemoteTable->resizeColumnsToContents();
    RemoteTable->resizeRowsToContents();
    // Room for the longest message and key the page shows, before any is learnt.
    const QFontMetrics metrics = RemoteTable->fontMetrics();
    //: the widest learnt MIDI message the column shows
    const QString widestMessage = tr("Kanal 16, Controller 127");
    //: the widest learnt key the column shows, as the keyboard names it
    const QString widestKey = tr("Strg+Umschalt+Bild ab");
    // The widths come from sample captions, so the columns do not jump when the first binding is
    // learnt. The key column keeps its content width if that is already wider.
    RemoteTable->setColumnWidth(ColMessage, metrics.horizontalAdvance(widestMessage) + 16);
    RemoteTable->setColumnWidth(ColKey, std::max(RemoteTable->columnWidth(ColKey), metrics.horizontalAdvance(widestKey) + 16));
    // Every action and all its buttons in view: the table asks for the room it needs, and the
    // options dialog grows to it.
    const int frame = 2 * RemoteTable->frameWidth();
    // The header length covers every column, and 24 pixels are added as slack beyond the frame.
    RemoteTable->setMinimumWidth(RemoteTable->horizontalHeader()->length() + frame + 24);
    RemoteTable->setMinimumHeight(RemoteTable->verticalHeader()->length() + RemoteTable->horizontalHeader()->height() + frame);
    RemoteTable->horizontalHeader()->setSectionResizeMode(ColMessage, QHeaderView::Stretch);
}

void TRemoteOptionsPage::ReadSettings(const TSettings& settings)
{
    // Stops learning first, so a learn left over from an earlier showing cannot write into the new
    // copy.
    StopLearning();
    working_ = settings;
    // The port is taken from remote_, not from the settings, so Cancel returns to the port
    // actually in use.
    openedPort_ = remote_.WantedPort();
    FillPorts(settings.RemoteInputPort);
    // Stored values above kProgramChannelAny are shown as that entry.
    CB_RemoteProgramChannel->setCurrentIndex(std::min<int>(settings.RemoteProgramChannel, kProgramChannelAny));
    CB_FollowExternalPlayer->setChecked(settings.FollowExternalPlayer);
    for (int row = 0; row < kRemoteActionCount; ++row)
        ShowRow(row);
    Hint(QString());
}

void TRemoteOptionsPage::WriteSettings(TSettings& settings) const
{
    // The item data is the port name: empty for "(keiner)", and the stored name for an input that
    // is not plugged in.
    settings.RemoteInputPort = CB_RemoteInput->currentData().toString();
    settings.RemoteProgramChannel = static_cast<uint8_t>(CB_RemoteProgramChannel->currentIndex());
    settings.FollowExternalPlayer = CB_FollowExternalPlayer->isChecked();
    // Only the bindings come from working_; the other fields of settings are left as they are.
    for (TRemoteAction action : kRemoteActions) {
        RemoteMidiOf(settings, action) = RemoteMidiOf(working_, action);
        RemoteKeyOf(settings, action) = RemoteKeyOf(working_, action);
    }
}

void TRemoteOptionsPage::Cancel()
{
    StopLearning();
    remote_.UsePort(openedPort_);
}

void TRemoteOptionsPage::FillPorts(const QString& wanted)
{
    CB_RemoteInput->clear();
    // The empty data of this entry makes findData("") select it when no input is wanted.
    CB_RemoteInput->addItem(tr("(keiner)"), QString());
    const QStringList names = remote_.Input().PortNames();
    for (const QString& name : names)
        CB_RemoteInput->addItem(name, name);
    // A stored input that is not plugged in now stays chosen: it opens once it is back.
    if (!wanted.isEmpty() && !names.contains(wanted))
        CB_RemoteInput->addItem(tr("%1 (nicht da)").arg(wanted), wanted);
    // For a wanted input "X" that is not plugged in, the appended "X (nicht da)" entry is found by
    // its data. Data not found gives -1, and std::max turns it into entry 0.
    CB_RemoteInput->setCurrentIndex(std::max(0, CB_RemoteInput->findData(wanted)));
}

void TRemoteOptionsPage::ChoosePort(int index)
{
    StopLearning();
    const QString name = CB_RemoteInput->itemData(index).toString();
    remote_.UsePort(name);
    remote_.TakeStatus();
    // The hint appears only when a named input did not open; otherwise it is cleared.
    Hint(!name.isEmpty() && !remote_.Input().IsOpen()
             ? tr("Der Midi-Eingang \"%1\" ist nicht da; er wird geöffnet, sobald er wiederkommt.").arg(name)
             : QString());
}

void TRemoteOptionsPage::LearnMessage(int row)
{
    // A second click on the row being learnt ends learning. A click on another row moves learning
    // there.
    const bool again = learningRow_ == row;
    StopLearning();
    if (again)
        return;  // a second click ends learning
    learningRow_ = row;
    rows_[static_cast<size_t>(row)].Learn->setText(tr(kWaitingCaption));
    Hint(remote_.Input().IsOpen()
             ? tr("Jetzt das Pedal treten oder die Taste des Geräts drücken ...")
             : tr("Es ist kein Midi-Eingang offen: gelernt wird, sobald oben einer gewählt ist und etwas sendet."));
    remote_.Drain();  // what came before the click is not the pedal meant
    remote_.StartLearning();
    learnTimer_->start();
}

void TRemoteOptionsPage::PollLearning()
{
    // Drains the input on each tick before asking whether a message was learnt. Without one,
    // polling goes on.
    remote_.Drain();
    const std::optional<TRemoteMessage> learnt = remote_.TakeLearnt();
    if (!learnt || learningRow_ < 0)
        return;
    const int row = learningRow_;
    const TRemoteAction action = kRemoteActions[static_cast<size_t>(row)];
    TRemoteMessage& binding = RemoteMidiOf(working_, action);
    // EveryValue survives only when the same controller is learnt again with the same kind,
    // channel and number. Relearning controller 64 on channel 1 keeps the tick, while a note or
    // another controller clears it.
    const bool sameController = binding.Kind == TRemoteMessage::Controller && learnt->Kind == binding.Kind &&
                                learnt->Channel == binding.Channel && learnt->Number == binding.Number;
    const bool every = sameController && binding.EveryValue;
    binding = *learnt;
    binding.EveryValue = every;
    // Ends learning only after the binding is written: the remote's learning is cancelled, the
    // timer stops and the caption comes back.
    StopLearning();
    ShowRow(row);
    Hint(QString());
}

void TRemoteOptionsPage::LearnKey(int row)
{
    const bool again = learningKeyRow_ == row;
    StopLearning();
    if (again)
        return;
    learningKeyRow_ = row;
    rows_[static_cast<size_t>(row)].LearnKey->setText(tr(kWaitingCaption));
    Hint(tr("Jetzt die Taste drücken (oder den Seitenwender treten) ..."));
    // The filter sits on the application, so the key is seen wherever the focus is.
    qApp->installEventFilter(this);
}

void TRemoteOptionsPage::StopLearning()
{
    // Each part is guarded, so calling this when nothing is being learnt does nothing. That lets
    // every action call it first.
    if (learningRow_ >= 0) {
        rows_[static_cast<size_t>(learningRow_)].Learn->setText(tr(kLearnCaption));
        remote_.CancelLearning();
        learnTimer_->stop();
        learningRow_ = -1;
    }
    if (learningKeyRow_ >= 0) {
        rows_[static_cast<size_t>(learningKeyRow_)].LearnKey->setText(tr(kLearnKeyCaption));
        qApp->removeEventFilter(this);
        learningKeyRow_ = -1;
    }
}

bool TRemoteOptionsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (learningKeyRow_ < 0 || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The key is taken here: it must not also press a button or reach the main window.
    if (event->type() == QEvent::KeyRelease || key->isAutoRepeat() || ModifierOnly(key->key()))
        return true;
    const int row = learningKeyRow_;
    const TRemoteAction action = kRemoteActions[static_cast<size_t>(row)];
    // The combined value holds the key and its modifiers. It is what RemoteKeyOf stores and what
    // QKeySequence shows.
    const int combined = key->keyCombination().toCombined();
    // A non-empty result means the key cannot be used. The binding stays unchanged and the text
    // becomes the hint, while an empty result clears the hint.
    const QString problem = RemoteKeyProblem(working_, action, combined);
    StopLearning();
    if (problem.isEmpty()) {
        RemoteKeyOf(working_, action) = combined;
        ShowRow(row);
    }
    Hint(problem);
    return true;
}

void TRemoteOptionsPage::hideEvent(QHideEvent* event)
{
    // Leaving the page or closing the dialog ends any learning, so the filter never stays
    // installed on a hidden page.
    StopLearning();
    QWidget::hideEvent(event);
}

void TRemoteOptionsPage::ShowRow(int row)
{
    const TRemoteAction action = kRemoteActions[static_cast<size_t>(row)];
    const TRemoteMessage& message = RemoteMidiOf(working_, action);
    TRow& parts = rows_[static_cast<size_t>(row)];
    parts.Message->setText(RemoteMessageCaption(message));
    parts.EveryValue->setEnabled(message.Kind == TRemoteMessage::Controller);
    // Only controllers can fire on every value. For other kinds the box is disabled and unticked,
    // and a change in its state is written back to working_ by its toggled handler.
    parts.EveryValue->setChecked(message.Kind == TRemoteMessage::Controller && message.EveryValue);
    const int key = RemoteKeyOf(working_, action);
    // Key 0 means no key and shows as empty. Other keys use the platform's own names.
    parts.Key->setText(key ? QKeySequence(key).toString(QKeySequence::NativeText) : QString());
}

void TRemoteOptionsPage::Hint(const QString& text)
{
    L_RemoteHint->setText(text);
}

}  // namespace kantiro::gui
