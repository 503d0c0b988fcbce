#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace kantiro {

// Where settings are read from: the stored values, by value name.
class ISettingsReader {
public:
    virtual ~ISettingsReader() = default;
    virtual bool KeyInReg(const QString& Key) const = 0;
    virtual QVariant RawValue(const QString& Key) const = 0;
};

// The user's settings in an INI file (by default ~/.config/Brevon/Kantiro 4.ini).
// Every call reads or writes the file itself; nothing is cached between calls.
// Thread safety: UI thread only.
class TSettingsStore : public ISettingsReader {
public:
    TSettingsStore();                              // the user's settings file
    explicit TSettingsStore(const QString& iniFile);  // a given file (tests, --settings)
    ~TSettingsStore() override;

    QString FileName() const;

    bool KeyInReg(const QString& Key) const override;
    QVariant RawValue(const QString& Key) const override;

    // Writes return false and keep the system's reason in LastError() when the file cannot be written.
    bool WriteBoolToReg(const QString& Key, bool Contens);
    bool WriteIntToReg(const QString& Key, int32_t Contens);
    bool WriteStrToReg(const QString& Key, const QString& Contens);
    QString LastError() const { return lastError_; }

private:
    bool Write(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> settings_;
    QString lastError_;
};

// Values given on a command line, in front of the stored ones.
class TSettingsOverlay : public ISettingsReader {
public:
    explicit TSettingsOverlay(const ISettingsReader& base) : base_(base) {}
    void Set(const QString& key, const QString& value) { overrides_.insert(key, value); }

    bool KeyInReg(const QString& Key) const override { return overrides_.contains(Key) || base_.KeyInReg(Key); }
    QVariant RawValue(const QString& Key) const override
    {
        return overrides_.contains(Key) ? QVariant(overrides_.value(Key)) : base_.RawValue(Key);
    }

private:
    const ISettingsReader& base_;
    QHash<QString, QString> overrides_;
};

// Typed reads with the fallback returned when the stored value is not of the expected kind.
bool ReadBoolFromReg(const ISettingsReader& reader, const QString& Key, bool DefValue);
int32_t ReadIntFromReg(const ISettingsReader& reader, const QString& Key, int32_t DefValue);
QString ReadStrFromReg(const ISettingsReader& reader, const QString& Key, const QString& DefValue);

}  // namespace kantiro
