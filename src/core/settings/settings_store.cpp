/*
 * Keeps the user's settings in an INI file through QSettings and reads them back as typed values.
 * TSettingsStore syncs the file before each read and right after each write, so values written by
 * another process are seen and a failed write is noticed at once, with its reason kept in
 * lastError_. The Read*FromReg functions work on any ISettingsReader, the store or an overlay in
 * front of it, and turn a raw value into bool, int or text, giving the caller's fallback when the
 * text does not parse.
 */
#include "settings/settings_store.h"

#include "common/file_error_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace kantiro {

// QSettings builds the per-user INI location from the organization and application names given
// here.
TSettingsStore::TSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brevon"),
                                            QStringLiteral("Kantiro 4")))
{
}

TSettingsStore::TSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

TSettingsStore::~TSettingsStore() = default;

QString TSettingsStore::FileName() const
{
    return settings_->fileName();
}

bool TSettingsStore::KeyInReg(const QString& Key) const
{
    settings_->sync();
    return settings_->contains(Key);
}

QVariant TSettingsStore::RawValue(const QString& Key) const
{
    settings_->sync();
    return settings_->value(Key);
}

bool TSettingsStore::Write(const QString& key, const QVariant& value)
{
    settings_->setValue(key, value);
    settings_->sync();
    // The status is checked only after sync, since errors writing the file are reported then.
    if (settings_->status() == QSettings::NoError) {
        lastError_.clear();
        return true;
    }
    // QSettings does not say why; opening the file ourselves gives the system's reason.
    QString reason = QCoreApplication::translate("SettingsStore", "Zugriff verweigert");
    QFile probe(settings_->fileName());
    // When the probe opens, the generic reason stays.
    if (!probe.open(QIODevice::ReadWrite | QIODevice::Append))
        reason = FileErrorText(probe);
    lastError_ =
        QCoreApplication::translate("SettingsStore", "Die Einstellung \"%1\" konnte nicht in \"%2\" gespeichert werden: %3")
            .arg(key, settings_->fileName(), reason);
    return false;
}

bool TSettingsStore::WriteBoolToReg(const QString& Key, bool Contens)
{
    return Write(Key, Contens ? 1 : 0);
}

bool TSettingsStore::WriteIntToReg(const QString& Key, int32_t Contens)
{
    return Write(Key, Contens);
}

bool TSettingsStore::WriteStrToReg(const QString& Key, const QString& Contens)
{
    return Write(Key, Contens);
}

namespace {
// INI values are text; a list appears when a hand-edited value holds unquoted commas.
QString AsText(const QVariant& value)
{
    // A hand-edited FontName=Courier,New thus reads as "Courier, New".
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}
}  // namespace

bool ReadBoolFromReg(const ISettingsReader& reader, const QString& Key, bool DefValue)
{
    const QString text = AsText(reader.RawValue(Key)).trimmed();
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int value = text.toInt(&ok);
    // Any integer counts: "2" reads as true and "0" as false; an absent key or other text gives
    // DefValue.
    return ok ? value != 0 : DefValue;
}

int32_t ReadIntFromReg(const ISettingsReader& reader, const QString& Key, int32_t DefValue)
{
    bool ok = false;
    const int32_t value = AsText(reader.RawValue(Key)).trimmed().toInt(&ok);
    return ok ? value : DefValue;
}

QString ReadStrFromReg(const ISettingsReader& reader, const QString& Key, const QString& DefValue)
{
    const QVariant value = reader.RawValue(Key);
    // Only an absent key yields DefValue; a stored empty value comes back as empty text.
    return value.isValid() ? AsText(value) : DefValue;
}

}  // namespace kantiro
