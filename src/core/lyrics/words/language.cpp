#include "lyrics/words/language.h"

#include <QRegularExpression>
#include <QStringList>

namespace kantiro {

QString LanguageCode(TLanguage language)
{
    switch (language) {
    case TLanguage::German:
        return QStringLiteral("de");
    case TLanguage::English:
        return QStringLiteral("en");
    case TLanguage::French:
        return QStringLiteral("fr");
    case TLanguage::Spanish:
        return QStringLiteral("es");
    }
    return QString();
}

namespace {

// Words that are short, frequent and rarely shared between the four languages, and letters
// that only one of them writes.
struct TLanguageMarks {
    TLanguage Language;
    QStringList Words;
    QString Letters;
};

const std::array<TLanguageMarks, 4>& Marks()
{
    static const std::array<TLanguageMarks, 4> marks{{
        {TLanguage::German,
         {"der", "die", "das", "und", "ich", "du", "nicht", "ist", "ein", "eine", "mit", "mich", "dich", "auf", "wir",
          "sie", "dem", "den", "zu", "im", "auch", "wie", "noch", "nur", "mein", "dein", "sich", "ja"},
         QString::fromUtf8("äöüß")},
        {TLanguage::English,
         {"the", "and", "you", "i", "is", "my", "your", "me", "of", "to", "it", "in", "on", "we", "be", "with", "all",
          "love", "are", "that", "this", "what", "so", "will", "oh", "when"},
         QString()},
        {TLanguage::French,
         {"le", "les", "et", "je", "tu", "il", "elle", "nous", "vous", "est", "pas", "une", "des", "du", "au", "que",
          "qui", "mon", "ton", "ma", "ta", "dans", "pour", "sur", "ce", "mais", "c'est", "j'ai", "l'amour"},
         QString::fromUtf8("èêçàùœâîô")},
        {TLanguage::Spanish,
         {"el", "los", "las", "y", "yo", "es", "una", "que", "mi", "tu", "con", "por", "para", "del", "al", "no",
          "como", "pero", "muy", "te", "se", "amor", "corazón"},
         QString::fromUtf8("ñáíóú¿¡")},
    }};
    return marks;
}

}  // namespace

bool GuessLanguage(const QString& text, TLanguage& language)
{
    // One per thread, as every pattern of the word steps: batch runs open songs side by side.
    static thread_local const QRegularExpression separators(QStringLiteral("[^\\w']+"), QRegularExpression::UseUnicodePropertiesOption);
    const QString lower = text.toLower();
    const QStringList words = lower.split(separators, Qt::SkipEmptyParts);
    int best = 0;
    for (const TLanguageMarks& marks : Marks()) {
        int score = 0;
        for (const QString& word : words)
            score += marks.Words.contains(word) ? 2 : 0;
        for (QChar c : lower)
            score += marks.Letters.contains(c) ? 1 : 0;
        if (score > best) {
            best = score;
            language = marks.Language;
        }
    }
    // A few shared short words ("in", "die") do not make a language: a text of one of these
    // languages is full of its function words.
    return best > 0 && 10 * best >= 3 * words.size();
}

}  // namespace kantiro
