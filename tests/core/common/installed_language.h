#pragma once

#include "common/ui_language.h"

#include <QCoreApplication>
#include <QLocale>

#include <memory>

namespace kantiro::test {

// A part of a test that runs in a language as the program installs it (its own translation,
// Qt's, the default locale). The tests otherwise run without any translation, in the German
// of the sources; that is restored at the end: the application made for the part goes with
// its translators, and the default locale is the one before.
class TInstalledLanguage {
public:
    explicit TInstalledLanguage(TUiLanguage language)
    {
        if (!QCoreApplication::instance())
            app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        InstallUiLanguage(*QCoreApplication::instance(), language);
    }
    ~TInstalledLanguage()
    {
        InstallUiLanguage(*QCoreApplication::instance(), TUiLanguage::German);
        app_.reset();
        QLocale::setDefault(locale_);
    }
    TInstalledLanguage(const TInstalledLanguage&) = delete;
    TInstalledLanguage& operator=(const TInstalledLanguage&) = delete;

private:
    int argc_ = 1;
    char name_[16] = "core_tests";
    char* argv_[2] = {name_, nullptr};
    QLocale locale_;
    std::unique_ptr<QCoreApplication> app_;
};

}  // namespace kantiro::test
