// The options' "Sprache": the desktop's language, German or English from the next start on.
#include "dialog_fixture.h"

#include "options/options_form.h"

#include "common/ui_language.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace kantiro;
using namespace kantiro::gui;
using namespace kantiro::gui::test;

namespace {

// Drives the language box of the options dialog that the main menu opens, and reads the choice
// back the way the next start would.
class LanguageOption : public DialogTest {
protected:
    QWidget* Dialog() { return Dialogs->OptionsForm; }
    QComboBox* Languages() { return In<QComboBox>(Dialog(), "CB_Language"); }
    void Open() { Action("MainMenu_Options")->trigger(); }
    void Choose(const QString& language)
    {
        // findData gives -1 for a value the box does not hold, which clears the box; the assertion
        // catches that.
        Languages()->setCurrentIndex(Languages()->findData(language));
        ASSERT_EQ(Languages()->currentData().toString(), language);
    }
    void Press(const char* button) { In<QPushButton>(Dialog(), button)->click(); }
    // What the next start reads, as the program reads it.
    QString NextStart()
    {
        TSettings settings;
        LoadSettings(*Store, settings, Dir.path() + u'/');
        // The raw stored value, read with a default of "?", must match what loading made of it, so
        // a key that is missing or stored elsewhere shows up.
        EXPECT_EQ(settings.Language, ReadStrFromReg(*Store, kUiLanguageSettingKey, QStringLiteral("?")));
        return settings.Language;
    }
};

}  // namespace

TEST_F(LanguageOption, OkStoresTheChoiceForTheNextStartAndCancelKeepsTheOldOne)
{
    Document.Settings.Language = QStringLiteral("en");
    StartWithDialogs();
    Open();
    // The languages by their own names, the desktop's in the program's language.
    ASSERT_EQ(Languages()->count(), 3);
    // The desktop's entry carries the empty value, which the loop below chooses with QString().
    EXPECT_EQ(Languages()->itemText(0), QStringLiteral("System"));
    EXPECT_EQ(Languages()->itemText(1), QStringLiteral("Deutsch"));
    EXPECT_EQ(Languages()->itemText(2), QStringLiteral("English"));
    EXPECT_EQ(Languages()->currentData().toString(), QStringLiteral("en"));
    EXPECT_EQ(In<QLabel>(Dialog(), "L_LanguageHint")->text(), QStringLiteral("Wirkt ab dem nächsten Start."));

    Choose(QStringLiteral("de"));
    Press("Btn_Cancel");
    EXPECT_EQ(Document.Settings.Language, QStringLiteral("en"));
    // Abbrechen writes nothing to the store.
    EXPECT_FALSE(Store->KeyInReg(kUiLanguageSettingKey));
    Open();
    EXPECT_EQ(Languages()->currentData().toString(), QStringLiteral("en"));

    for (const QString& language : {QStringLiteral("de"), QString(), QStringLiteral("en")}) {
        Choose(language);
        Press("Btn_Ok");
        EXPECT_EQ(Document.Settings.Language, language);
        // Each choice made with OK is stored at once and shown again when the dialog reopens.
        EXPECT_EQ(NextStart(), language);
        Open();
        EXPECT_EQ(Languages()->currentData().toString(), language);
    }
    // The stored English choice wins over a German desktop language.
    EXPECT_EQ(ChooseUiLanguage(NextStart(), {QStringLiteral("de-DE")}), TUiLanguage::English);
}
