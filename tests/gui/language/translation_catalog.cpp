/*
 * Reads the translation file once into a cached list of entries, each holding its context, German
 * source, English translations or plural forms, and regular expressions built from them in which
 * every placeholder matches anything. SourcesOf and IsTranslationOf match a shown text against
 * those patterns, and IsEnglishOnly and GermanIn judge whether a text seen in an English window is
 * German. GermanIn tries its tests in a fixed order and reports the first one that hits. The word
 * sets are built lazily from Catalog(), so whichever function is called first parses the file.
 */
#include "language/translation_catalog.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace kantiro::gui::test {

namespace {

const QRegularExpression& Placeholder()
{
    // Matches %1 to %99, their %L forms and %n; "%L12" is one placeholder, while "%123" matches as
    // "%12" followed by a literal "3".
    static const QRegularExpression placeholder(QStringLiteral("%(L?\\d{1,2}|n)"));
    return placeholder;
}

// A text with placeholders as a pattern: each placeholder stands for anything.
QRegularExpression PatternOf(const QString& text)
{
    // The literal stretches between placeholders are escaped and each placeholder becomes a
    // capture of "(.*)", so "Lied %1 von %2" matches "Lied 3 von 12".
    QString pattern;
    qsizetype at = 0;
    for (auto match = Placeholder().globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        pattern += QRegularExpression::escape(text.mid(at, found.capturedStart() - at)) + QStringLiteral("(.*)");
        at = found.capturedEnd();
    }
    pattern += QRegularExpression::escape(text.mid(at));
    // The anchors make the pattern match whole texts only, and DotMatchesEverything lets a
    // placeholder stand for text that spans line breaks.
    return QRegularExpression(QStringLiteral("\\A") + pattern + QStringLiteral("\\z"), QRegularExpression::DotMatchesEverythingOption);
}

int LettersOutsidePlaceholders(QString text)
{
    // Placeholders are dropped before counting, so "%1 (%2 %)" has 0 letters and "Lied %1" has 4.
    text.remove(Placeholder());
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }));
}

std::vector<TCatalogText> ReadCatalog()
{
    QFile file(QStringLiteral(KANTIRO_SOURCE_DIR "/translations/kantiro_en.ts"));
    // A failed open is recorded as a test failure without aborting, so parsing goes on from a
    // closed file.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QXmlStreamReader xml(&file);
    std::vector<TCatalogText> texts;
    QString context;
    // Null between text elements, so the whitespace and indentation between tags is never appended
    // to an entry.
    QString* into = nullptr;  // the text the characters belong to
    bool plural = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        if (xml.isStartElement()) {
            if (name == u"name") {
                // readElementText consumes the whole <name> element, so its characters never reach
                // `into`; every message after it takes this context.
                context = xml.readElementText();
            } else if (name == u"message") {
                // Patterns and letter counts stay empty until the whole file is read.
                texts.push_back({context, {}, {}, {}, {}, 0});
                plural = false;
            } else if (name == u"source") {
                into = &texts.back().Source;
            } else if (name == u"translation") {
                texts.back().Translations.append(QString());
                into = &texts.back().Translations.last();
            } else if (name == u"numerusform") {
                // A plural message's <translation> has already added one empty form; the first
                // <numerusform> clears it, so the list holds just the forms in file order.
                if (!plural)
                    texts.back().Translations.clear();
                plural = true;
                texts.back().Translations.append(QString());
                into = &texts.back().Translations.last();
            } else if (name == u"byte" && into) {
                // lupdate writes a carriage return as <byte value="xd"/>
                into->append(QChar(xml.attributes().value(QStringLiteral("value")).mid(1).toInt(nullptr, 16)));
            }
        } else if (xml.isCharacters() && into) {
            // Characters can arrive in several pieces around entities and <byte> elements, so they
            // are appended rather than assigned.
            into->append(xml.text());
        } else if (xml.isEndElement() && (name == u"source" || name == u"translation" || name == u"numerusform")) {
            // Ends the current text, so characters outside source and translation elements are
            // dropped.
            into = nullptr;
        }
    }
    // A parse error fails the test, but the entries read so far are still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    for (TCatalogText& text : texts) {
        // Each regular expression is built once here instead of on every lookup.
        text.SourcePattern = PatternOf(text.Source);
        for (const QString& translation : text.Translations)
            text.TranslationPatterns.push_back(PatternOf(translation));
        text.SourceLetters = LettersOutsidePlaceholders(text.Source);
    }
    return texts;
}

}  // namespace

const std::vector<TCatalogText>& Catalog()
{
    // A function-local static: the file is parsed on the first call and then shared by every later
    // call in the process.
    static const std::vector<TCatalogText> catalog = ReadCatalog();
    return catalog;
}

std::vector<const TCatalogText*> SourcesOf(const QString& shown)
{
    std::vector<const TCatalogText*> exact;
    std::vector<const TCatalogText*> patterns;
    for (const TCatalogText& text : Catalog()) {
        // An exact source is checked first for each entry.
        if (text.Source == shown)
            exact.push_back(&text);
        else if (text.SourceLetters >= 3 && text.SourcePattern.match(shown).hasMatch())
            patterns.push_back(&text);
    }
    // Any exact match wins over every pattern. "Lied 4" returns the source "Lied 4" if there is
    // one, otherwise "Lied %1", which has 4 letters; "%1 (%2 %)", with 0 letters, is never tried.
    // Several entries can come back when a text appears in several contexts.
    return exact.empty() ? patterns : exact;
}

bool IsTranslationOf(const TCatalogText& text, const QString& shown)
{
    // True if any form matches, so a plural text counts when it fits any one of its forms.
    return std::any_of(text.TranslationPatterns.begin(), text.TranslationPatterns.end(),
                       [&](const QRegularExpression& pattern) { return pattern.match(shown).hasMatch(); });
}

bool IsEnglishOnly(const QString& shown)
{
    bool english = false;
    for (const TCatalogText& text : Catalog()) {
        // A text that is some source is never English-only, even if it is also another entry's
        // translation.
        if (text.Source == shown)
            return false;
        // The comparison is exact, without placeholder patterns, and the loop keeps scanning so
        // that a source further down can still return false.
        english = english || (text.Differs() && text.Translations.contains(shown));
    }
    return english;
}

namespace {

// Words both languages share, and names that stay as they are in every language.
const QStringList& SharedWords()
{
    // GermanIn blanks these out before its letter and word tests, and GermanOnlyWords counts them
    // as English.
    static const QStringList words{QStringLiteral("Kantiro 4"),   QStringLiteral("Tempo"),     QStringLiteral("Deutsch"),
                                   QStringLiteral("Virtual-Zeilö"), QStringLiteral("Zeilö"),   QStringLiteral("ZeiLö"),
                                   QStringLiteral("Zeileur"),     QStringLiteral("Tonhaus"),   QStringLiteral("Yamaha Tyros"),
                                   QStringLiteral("Non-LeadSheets"), QStringLiteral("_NonLS")};
    return words;
}

// Frequent German words that English never uses (case counts: "Die Datei", not "die").
const std::vector<QRegularExpression>& GermanWords()
{
    static const std::vector<QRegularExpression> words = [] {
        std::vector<QRegularExpression> patterns;
        for (const char* word : {"und", "oder", "der", "die", "Die", "das", "Das", "den", "dem", "des", "nicht", "mit", "für",
                                 "ist", "sind", "ein", "eine", "einen", "Sie", "wird", "werden", "kein", "keine", "Kein",
                                 "Keine", "auf", "bei", "zum", "zur", "vom", "nach", "noch", "nur", "Datei", "Dateien",
                                 "Titel", "Zeile", "Zeilen", "Lied", "Lieder", "Setliste", "Tonart", "Bühne", "Einstellungen",
                                 "Speichern", "Öffnen", "Abbrechen", "Schliessen", "Bearbeiten", "Dur", "Moll", "Kanal",
                                 "Taste", "Spur", "Noten", "Ordner", "Fehler", "Seite", "Ja", "Nein", "Aus", "aus"})
            patterns.emplace_back(QStringLiteral("(?<![\\p{L}\\d])%1(?![\\p{L}\\d])").arg(QString::fromUtf8(word)),
                                  QRegularExpression::UseUnicodePropertiesOption);
        return patterns;
    }();
    return words;
}

// Words that only the German texts of the program use, none of its English ones ("Vorspulen",
// "Aufnahme", "Lieder" ...).
const QSet<QString>& GermanOnlyWords()
{
    static const QSet<QString> words = [] {
        // The same run of 4 or more letters that GermanIn cuts from the shown text, so both sides
        // split words alike.
        static const QRegularExpression word(QStringLiteral("\\p{L}{4,}"), QRegularExpression::UseUnicodePropertiesOption);
        const auto add = [](QSet<QString>& into, const QString& text) {
            for (auto match = word.globalMatch(text); match.hasNext();)
                into.insert(match.next().captured());
        };
        QSet<QString> german;
        QSet<QString> english;
        for (const TCatalogText& text : Catalog()) {
            add(german, text.Source);
            for (const QString& translation : text.Translations)
                add(english, translation);
        }
        for (const QString& shared : SharedWords())
            add(english, shared);
        // The set difference keeps only the source words that no translation and no shared word
        // contains.
        return german - english;
    }();
    return words;
}

}  // namespace

QString GermanIn(const QString& shown)
{
    // Skipped for a text that is only ever a differing translation; otherwise the first matched
    // source with a differing translation is named together with its context.
    if (!IsEnglishOnly(shown)) {
        for (const TCatalogText* source : SourcesOf(shown))
            if (source->Differs())
                return QStringLiteral("the German text \"%1\" (%2)").arg(source->Source, source->Context);
    }
    QString rest = shown;
    // Each shared word becomes a space instead of vanishing, so its umlauts cannot trigger the
    // letter test and the words on either side of it stay apart.
    for (const QString& word : SharedWords())
        rest.replace(word, QStringLiteral(" "));
    for (const QChar letter : QStringLiteral("äöüßÄÖÜ"))
        if (rest.contains(letter))
            return QStringLiteral("the letter %1").arg(letter);
    for (const QRegularExpression& word : GermanWords())
        if (const QRegularExpressionMatch found = word.match(rest); found.hasMatch())
            return QStringLiteral("the word \"%1\"").arg(found.captured());
    static const QRegularExpression word(QStringLiteral("\\p{L}{4,}"), QRegularExpression::UseUnicodePropertiesOption);
    for (auto match = word.globalMatch(rest); match.hasNext();)
        if (const QString found = match.next().captured(); GermanOnlyWords().contains(found))
            return QStringLiteral("the word \"%1\" of the German texts").arg(found);
    // An empty string means that none of the tests found German.
    return {};
}

}  // namespace kantiro::gui::test
