#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace kantiro::bandview {

// The page, its script and its style, compiled into the program. Nothing else is served:
// no path leads to a file on the disk.
struct TPageFile {
    QByteArray ContentType;
    QByteArray Content;
};

// The file for an exact path ("/", "/app.js", "/style.css"), nullptr for any other path.
// The page names its script and style with the key, so each of those requests carries it too;
// "{{KEY}}" in the page stands for it and is filled in per request (`PageWithKey`).
const TPageFile* FindPageFile(QByteArrayView path);
QByteArray PageWithKey(const TPageFile& page, const QByteArray& key);

// What a browser shows for the page with a wrong or outdated key: a few words that say to use
// the new link, instead of the browser's own empty error page. It names nothing of the song.
const TPageFile& KeyRefusedPage();

}  // namespace kantiro::bandview
