// The remote-control settings are loaded, refused and stored like the other settings; learnt
// keys never take one the program uses.
#include "common/qstring_printer.h"
#include "remote/remote_keys.h"
#include "settings/settings_loader.h"
#include "settings/settings_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kantiro;

namespace {

// Combines modifiers and key into Qt's int form, the form stored in the settings file; Key_Right
// gives 16777236.
int Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QKeyCombination(modifiers, key).toCombined();
}

TEST(RemoteSettings, StoredValuesLoadAndBadOnesFallBackToNone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kantiro 4.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Stored channels are one-based: "CC:1:64" loads as channel 0, and "PC:16:128" as channel
        // 15, program 127. "cc" and "JEDER" are read regardless of case. Channel 0, an unknown
        // fourth field and a missing field each load as None, and "links" as key 0.
        file.write("[General]\nRemoteInputPort=Pedal:out\nRemoteProgramChannel=40\nFollowExternalPlayer=true\n"
                   "RemoteMidiPlayStop=CC:1:64\nRemoteMidiStop=cc:2:65:JEDER\nRemoteMidiNextTitle=PC:16:128\n"
                   "RemoteMidiRecord=Note:0:36\nRemoteMidiSetLine=CC:1:64:immer\nRemoteMidiStageView=Note:10\n"
                   "RemoteKeyForward=16777236\nRemoteKeyRewind=links\n");
    }
    TSettingsStore store(path);
    TSettings settings;
    // Loading never fails on a bad value; each one falls back by itself while the good values
    // beside it still load.
    LoadSettings(store, settings, QString());
    EXPECT_EQ(settings.RemoteInputPort, QStringLiteral("Pedal:out"));
    EXPECT_EQ(settings.RemoteProgramChannel, kProgramChannelAny) << "brought into its range";
    EXPECT_TRUE(settings.FollowExternalPlayer);
    EXPECT_EQ(settings.RemoteMidiPlayStop, (TRemoteMessage{TRemoteMessage::Controller, 0, 64, false}));
    EXPECT_EQ(settings.RemoteMidiStop, (TRemoteMessage{TRemoteMessage::Controller, 1, 65, true}));
    EXPECT_EQ(settings.RemoteMidiNextTitle, (TRemoteMessage{TRemoteMessage::Program, 15, 127, false}));
    // Record, SetLine and StageView had malformed texts in the file, so each must read back as
    // None.
    for (TRemoteAction action : {TRemoteAction::Record, TRemoteAction::SetLine, TRemoteAction::StageView})
        EXPECT_EQ(RemoteMidiOf(settings, action).Kind, TRemoteMessage::None) << RemoteActionValueName(action).toStdString();
    EXPECT_EQ(settings.RemoteKeyForward, Key(Qt::Key_Right));
    EXPECT_EQ(settings.RemoteKeyRewind, 0);
}

TEST(RemoteSettings, ChangedValuesAreStoredAndReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kantiro 4.ini"));
    TSettingsStore store(path);
    TSettings settings;
    // edited differs from the defaults in five values, and only those are written.
    TSettings edited;
    edited.RemoteInputPort = QStringLiteral("Fußleiste");
    edited.RemoteProgramChannel = 2;
    edited.RemoteMidiSetLine = {TRemoteMessage::Controller, 3, 80, true};
    edited.RemoteMidiPreviousTitle = {TRemoteMessage::Program, 0, 0, false};
    edited.RemoteKeyNextTitle = Key(Qt::Key_Right);
    QStringList stored;
    // Names are stored in the order RemoteValueNames gives, which puts RemoteKeyNextTitle before
    // RemoteMidiPreviousTitle.
    for (const QString& name : RemoteValueNames())
        if (StoreChangedSetting(store, settings, edited, name))
            stored << name;
    EXPECT_EQ(stored, (QStringList{QStringLiteral("RemoteInputPort"), QStringLiteral("RemoteProgramChannel"),
                                   QStringLiteral("RemoteMidiSetLine"), QStringLiteral("RemoteKeyNextTitle"),
                                   QStringLiteral("RemoteMidiPreviousTitle")}));
    // Channel 3 is written one-based as 4, and the every-value flag as the lower-case "jeder".
    EXPECT_EQ(store.RawValue(QStringLiteral("RemoteMidiSetLine")).toString(), QStringLiteral("CC:4:80:jeder"));
    // Program 0 on channel 0 is written as PC:1:1, so the program number is one-based too.
    EXPECT_EQ(store.RawValue(QStringLiteral("RemoteMidiPreviousTitle")).toString(), QStringLiteral("PC:1:1"));
    TSettings loaded;
    LoadSettings(store, loaded, QString());
    // After reloading, no name counts as changed against edited, which proves that each value
    // survives the round trip.
    for (const QString& name : RemoteValueNames())
        EXPECT_FALSE(StoreChangedSetting(store, loaded, edited, name)) << name.toStdString() << " read back differently";
}

// SettingValueProblem returns an empty text for an accepted value and a German explanation
// otherwise.
TEST(RemoteSettings, ValuesGivenByNameAreRefusedWithTheFormsTheyTake)
{
    const struct {
        const char* Name;
        const char* Value;
        bool Accepted;
    } cases[] = {
        {"RemoteMidiPlayStop", "CC:1:64", true},
        {"RemoteMidiPlayStop", "", true},
        {"RemoteMidiPlayStop", "PC:1:0", false},
        {"RemoteMidiPlayStop", "CC:17:64", false},
        {"RemoteMidiPlayStop", "CC:1:128", false},
        {"RemoteMidiPlayStop", "Note:1:36:jeder", false},
        {"RemoteMidiPlayStop", "CC:1:+5", false},
        {"RemoteMidiPlayStop", "Pedal", false},
        {"RemoteProgramChannel", "17", true},
        {"RemoteProgramChannel", "18", false},
        {"RemoteKeyStop", "16777234", true},
        {"RemoteKeyStop", "Links", false},
        {"FollowExternalPlayer", "ja", false},
    };
    for (const auto& c : cases) {
        const QString problem = SettingValueProblem(QString::fromLatin1(c.Name), QString::fromUtf8(c.Value));
        EXPECT_EQ(problem.isEmpty(), c.Accepted) << c.Name << "=" << c.Value << ": " << problem.toStdString();
        if (!c.Accepted) {
            // Every refusal starts by quoting the refused value, and the wording is checked only
            // up to that point.
            EXPECT_TRUE(problem.startsWith(QStringLiteral("Der Wert \"%1\" passt nicht zur Einstellung").arg(QString::fromUtf8(c.Value))))
                << problem.toStdString();
        }
    }
    // The explanation for a MIDI setting names the forms it takes, such as CC:KANAL:CONTROLLER.
    EXPECT_TRUE(SettingValueProblem(QStringLiteral("RemoteMidiPlayStop"), QStringLiteral("x")).contains(QStringLiteral("CC:KANAL:CONTROLLER")));
}

// RemoteKeyProblem is asked on behalf of Forward while NextTitle already holds the right arrow.
TEST(RemoteKeys, AKeyTheProgramUsesOrAnotherActionHasIsRefused)
{
    TSettings settings;
    settings.RemoteKeyNextTitle = Key(Qt::Key_Right);
    const struct {
        int Key;
        bool Free;
    } cases[] = {
        {Key(Qt::Key_Left), true},
        {Key(Qt::Key_Down), true},
        {Key(Qt::Key_B), true},
        {Key(Qt::Key_P, Qt::AltModifier), true},
        {Key(Qt::Key_Plus), true},  // the plus of the main block; the number block's is the transport's
        {Key(Qt::Key_F5), true},
        {Key(Qt::Key_Right), false},  // "Nächster Titel" has it
        {Key(Qt::Key_P), false},
        {Key(Qt::Key_S, Qt::ShiftModifier), false},
        {Key(Qt::Key_S, Qt::ControlModifier), false},
        {Key(Qt::Key_Space), false},
        {Key(Qt::Key_Return), false},
        {Key(Qt::Key_Enter, Qt::KeypadModifier), false},
        {Key(Qt::Key_PageDown), false},
        {Key(Qt::Key_0, Qt::KeypadModifier), false},
        {Key(Qt::Key_Insert, Qt::KeypadModifier), false},
        {Key(Qt::Key_Asterisk, Qt::KeypadModifier), false},
        {Key(Qt::Key_Minus, Qt::KeypadModifier), false},
        {Key(Qt::Key_F1), false},
        {Key(Qt::Key_F11), false},
        {Key(Qt::Key_Left, Qt::AltModifier), false},
        {Key(Qt::Key_MediaNext), false},
        {Key(Qt::Key_Q, Qt::ControlModifier), false},
        {Key(Qt::Key_Escape), false},
        {Key(Qt::Key_Shift, Qt::ShiftModifier), false},
    };
    for (const auto& c : cases) {
        const QString problem = RemoteKeyProblem(settings, TRemoteAction::Forward, c.Key);
        EXPECT_EQ(problem.isEmpty(), c.Free) << std::hex << c.Key << ": " << problem.toStdString();
    }
    EXPECT_EQ(RemoteKeyProblem(settings, TRemoteAction::Forward, Key(Qt::Key_Right)),
              QStringLiteral("Diese Taste löst schon \"Nächster Titel\" aus."));
    // A key held by an action is never refused when that same action asks again.
    EXPECT_TRUE(RemoteKeyProblem(settings, TRemoteAction::NextTitle, Key(Qt::Key_Right)).isEmpty()) << "its own key";
}

// RemoteActionForKey matches only the exact combination, so Shift+Right finds nothing.
TEST(RemoteKeys, ALearntKeyTriggersItsActionButAStoredProgramKeyNever)
{
    TSettings settings;
    settings.RemoteKeyNextTitle = Key(Qt::Key_Right);
    settings.RemoteKeyStop = Key(Qt::Key_Space);  // put into the file by hand
    EXPECT_EQ(RemoteActionForKey(settings, Key(Qt::Key_Right)), TRemoteAction::NextTitle);
    EXPECT_EQ(RemoteActionForKey(settings, Key(Qt::Key_Right, Qt::ShiftModifier)), std::nullopt);
    // Space is written into the settings directly, but because the program uses it, it never
    // triggers Stop.
    EXPECT_EQ(RemoteActionForKey(settings, Key(Qt::Key_Space)), std::nullopt);
    // Key 0 stands for an unset key and matches no action, although unset settings hold 0 too.
    EXPECT_EQ(RemoteActionForKey(settings, 0), std::nullopt);
}

}  // namespace
