#include "band_page.h"

#include <QFile>

#include <map>

namespace kantiro::bandview {

namespace {

TPageFile Load(const char* resource, const char* contentType)
{
    QFile file(QString::fromLatin1(resource));
    // The resources are part of the program; a build without them is broken, not a case to handle.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Die Bandansicht ist ohne ihre Seite gebaut: %s fehlt.", resource);
    return {contentType, file.readAll()};
}

const std::map<QByteArray, TPageFile>& Files()
{
    static const std::map<QByteArray, TPageFile> files{
        {"/", Load(":/bandview/index.html", "text/html; charset=utf-8")},
        {"/app.js", Load(":/bandview/app.js", "text/javascript; charset=utf-8")},
        {"/style.css", Load(":/bandview/style.css", "text/css; charset=utf-8")},
    };
    return files;
}

}  // namespace

const TPageFile* FindPageFile(QByteArrayView path)
{
    const auto& files = Files();
    const auto found = files.find(path.toByteArray());
    return found == files.end() ? nullptr : &found->second;
}

const TPageFile& KeyRefusedPage()
{
    static const TPageFile page = Load(":/bandview/refused.html", "text/html; charset=utf-8");
    return page;
}

QByteArray PageWithKey(const TPageFile& page, const QByteArray& key)
{
    QByteArray content = page.Content;
    return content.replace("{{KEY}}", key);
}

}  // namespace kantiro::bandview
