#pragma once

// The translation file (translations/kantiro_en.ts): every text of the program with its English,
// and what counts as German in an English window.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace kantiro::gui::test {

struct TCatalogText {
    QString Context;
    QString Source;
    QStringList Translations;  // the translation, or its plural forms
    QRegularExpression SourcePattern;
    std::vector<QRegularExpression> TranslationPatterns;
    int SourceLetters = 0;  // the letters of the source outside its placeholders

    bool Differs() const
    {
        return std::any_of(Translations.begin(), Translations.end(), [this](const QString& t) { return t != Source; });
    }
};

// Every text of the translation file.
const std::vector<TCatalogText>& Catalog();

// The catalog's texts a shown text is: the source itself, else a source with placeholders
// whose words match it (at least a few letters besides the placeholders, so that "%1 (%2 %)"
// does not stand for every text with a bracket).
std::vector<const TCatalogText*> SourcesOf(const QString& shown);
// Whether `shown` is the text's translation (its placeholders standing for anything).
bool IsTranslationOf(const TCatalogText& text, const QString& shown);
// English that is no German text of the program: a translation that differs from its source.
bool IsEnglishOnly(const QString& shown);
// Why a text shown in English is German; empty when it is not. German is a source of the
// program whose translation differs, a German letter, a frequent German word, or a word only the
// program's German texts use; words both languages share and names that stay are no German.
QString GermanIn(const QString& shown);

}  // namespace kantiro::gui::test
