#include "common/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace kantiro {

namespace {

TUiLanguage current = TUiLanguage::German;

}  // namespace

TUiLanguage ChooseUiLanguage(const QString& setting, const QStringList& desktopLanguages)
{
    if (setting == QLatin1String("de"))
        return TUiLanguage::German;
    if (setting == QLatin1String("en"))
        return TUiLanguage::English;
    // Only the first language counts: a desktop in French with German as its fallback gets
    // English, the language most musicians read after their own.
    const QString first = desktopLanguages.isEmpty() ? QString() : desktopLanguages.first();
    return first.startsWith(QLatin1String("de"), Qt::CaseInsensitive) ? TUiLanguage::German : TUiLanguage::English;
}

TUiLanguage DesktopUiLanguage(const QString& setting)
{
    return ChooseUiLanguage(setting, QLocale::system().uiLanguages());
}

void InstallUiLanguage(QCoreApplication& app, TUiLanguage language)
{
    // The translators live as long as the program: texts are translated until its end.
    static std::unique_ptr<QTranslator> own;
    static std::unique_ptr<QTranslator> qt;
    for (auto* translator : {own.get(), qt.get()})
        if (translator)
            QCoreApplication::removeTranslator(translator);
    own = std::make_unique<QTranslator>();
    qt = std::make_unique<QTranslator>();
    const bool german = language == TUiLanguage::German;
    QLocale::setDefault(german ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedStates));
    if (!german && own->load(QStringLiteral(":/i18n/kantiro_en.qm")))
        app.installTranslator(own.get());
    if (qt->load(german ? QStringLiteral("qtbase_de") : QStringLiteral("qtbase_en"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt.get());
    current = language;
}

TUiLanguage CurrentUiLanguage()
{
    return current;
}

}  // namespace kantiro
