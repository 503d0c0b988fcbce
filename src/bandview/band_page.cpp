#include "band_page.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>
#include <optional>

namespace kantiro::bandview {

namespace {

QByteArray Resource(const char* resource)
{
    QFile file(QString::fromLatin1(resource));
    // The resources are part of the program; a build without them is broken, not a case to handle.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Die Bandansicht ist ohne ihre Seite gebaut: %s fehlt.", resource);
    return file.readAll();
}

const char* LanguageCode(TUiLanguage language)
{
    return language == TUiLanguage::German ? "de" : "en";
}

// The page's own words in one language (texts.json: a set of words per language code).
QJsonObject Words(TUiLanguage language)
{
    static const QJsonObject all = QJsonDocument::fromJson(Resource(":/bandview/texts.json")).object();
    return all.value(QLatin1String(LanguageCode(language))).toObject();
}

// The page with each "{{name}}" replaced by its words in `language`; "{{KEY}}" stays for the
// request. Done once per page and language, so that serving a page copies bytes only.
TPageFile Page(const char* resource, TUiLanguage language)
{
    const QJsonObject words = Words(language);
    const QString page = QString::fromUtf8(Resource(resource));
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{([a-z][A-Za-z]*)\\}\\}"));
    QString filled;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = placeholder.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QJsonValue text = words.value(match.captured(1));
        if (!text.isString())
            qFatal("Die Bandansicht ist ohne ihre Worte gebaut: %s fehlt in %s.", qPrintable(match.captured(1)),
                   LanguageCode(language));
        filled += page.mid(from, match.capturedStart() - from) + text.toString().toHtmlEscaped();
        from = match.capturedEnd();
    }
    filled += page.mid(from);
    return {"text/html; charset=utf-8", filled.toUtf8(), LanguageCode(language)};
}

TPageFile Plain(const char* resource, const char* contentType)
{
    return {contentType, Resource(resource), QByteArray()};
}

using AFiles = std::map<QByteArray, TPageFile>;

const AFiles& Files(TUiLanguage language)
{
    static const AFiles script{
        {"/app.js", Plain(":/bandview/app.js", "text/javascript; charset=utf-8")},
        {"/style.css", Plain(":/bandview/style.css", "text/css; charset=utf-8")},
    };
    const auto withPage = [](TUiLanguage pageLanguage) {
        AFiles files = script;
        files.emplace("/", Page(":/bandview/index.html", pageLanguage));
        return files;
    };
    static const AFiles german = withPage(TUiLanguage::German);
    static const AFiles english = withPage(TUiLanguage::English);
    return language == TUiLanguage::German ? german : english;
}

// A weight ("q=0.8"): 0..1, at most three decimals; nothing for anything else.
std::optional<double> Weight(QByteArrayView text)
{
    static const QRegularExpression form(QStringLiteral("^(0(\\.\\d{0,3})?|1(\\.0{0,3})?)$"));
    const QString value = QString::fromLatin1(text.trimmed());
    if (!form.match(value).hasMatch())
        return std::nullopt;
    return value.toDouble();
}

}  // namespace

TUiLanguage PageLanguage(QByteArrayView acceptLanguage, TUiLanguage fallback)
{
    QByteArray best;
    double bestWeight = 0;
    for (const QByteArray& part : QByteArray(acceptLanguage.data(), acceptLanguage.size()).split(',')) {
        const QList<QByteArray> pieces = part.split(';');
        const QByteArray range = pieces.first().trimmed().toLower();
        if (range.isEmpty())
            continue;
        double weight = 1;
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            const QByteArray parameter = pieces[i].trimmed();
            if (parameter.size() >= 2 && parameter.first(2).toLower() == "q=")
                weight = Weight(QByteArrayView(parameter).sliced(2)).value_or(0);
        }
        // The first of the most weighted wins; a range weighted 0 is one the reader refuses.
        if (weight > bestWeight) {
            best = range;
            bestWeight = weight;
        }
    }
    if (best.isEmpty() || best == "*")
        return fallback;
    return best == "de" || best.startsWith("de-") ? TUiLanguage::German : TUiLanguage::English;
}

const TPageFile* FindPageFile(QByteArrayView path, TUiLanguage language)
{
    const AFiles& files = Files(language);
    const auto found = files.find(path.toByteArray());
    return found == files.end() ? nullptr : &found->second;
}

const TPageFile& KeyRefusedPage(TUiLanguage language)
{
    static const TPageFile german = Page(":/bandview/refused.html", TUiLanguage::German);
    static const TPageFile english = Page(":/bandview/refused.html", TUiLanguage::English);
    return language == TUiLanguage::German ? german : english;
}

QByteArray PageWithKey(const TPageFile& page, const QByteArray& key)
{
    QByteArray content = page.Content;
    return content.replace("{{KEY}}", key);
}

}  // namespace kantiro::bandview
