#pragma once

#include "common/ui_language.h"

#include <QByteArray>
#include <QByteArrayView>

namespace kantiro::bandview {

// The page, its script and its style, compiled into the program. Nothing else is served:
// no path leads to a file on the disk.
struct TPageFile {
    QByteArray ContentType;
    QByteArray Content;
    QByteArray Language;  // "de" or "en" for a page in words, empty for the script and the style
};

// The language of the page for a request's Accept-Language field: German when the range the
// reader accepts most (the first of the most weighted, "q=0" never) is German ("de", "de-AT"),
// English for any other language; `fallback` (the program's own language) when the field is
// missing or accepts any language ("*") first.
TUiLanguage PageLanguage(QByteArrayView acceptLanguage, TUiLanguage fallback);

// The file for an exact path ("/", "/app.js", "/style.css") with the page in `language`,
// nullptr for any other path. The page names its script and style with the key, so each of
// those requests carries it too; "{{KEY}}" in the page stands for it and is filled in per
// request (`PageWithKey`).
const TPageFile* FindPageFile(QByteArrayView path, TUiLanguage language);
QByteArray PageWithKey(const TPageFile& page, const QByteArray& key);

// What a browser shows for the page with a wrong or outdated key: a few words that say to use
// the new link, instead of the browser's own empty error page. It names nothing of the song.
const TPageFile& KeyRefusedPage(TUiLanguage language);

}  // namespace kantiro::bandview
