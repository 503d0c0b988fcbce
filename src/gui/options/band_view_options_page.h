#pragma once

// Private to its room: a page of the options dialog (options/options_form.h).

#include "settings/settings.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kantiro::gui {

// "Bandansicht": the band view's settings (on/off, port, the address to listen on, remote
// control, the access key with "Neuen Schlüssel erzeugen") with the link and its QR code for
// the phones. It works on the values it is shown and hands them back; the options dialog
// keeps its record as with every page.
// Switching the view on without a key makes one at once, so that the link can be shown.
// Thread safety: UI thread only.
class TBandViewOptionsPage : public QWidget {
    Q_OBJECT
public:
    explicit TBandViewOptionsPage(QWidget* parent = nullptr);

    // Shows the BandView* values of `settings`.
    void ShowSettings(const TSettings& settings);
    // Writes the controls' values into the BandView* fields of `settings`.
    void TakeSettings(TSettings& settings) const;
    // A message under the link when the server could not start (e.g. the port is taken);
    // empty hides it.
    void ShowServerProblem(const QString& text);

    QString Key() const { return key_; }
    // The link as shown (empty while the view is off).
    QString Link() const;

Q_SIGNALS:
    // "Neuen Schlüssel erzeugen" made `key`: old links are to stop working at once, so the
    // owner stores it and hands it to the server without waiting for OK.
    void KeyRenewed(const QString& key);

private:
    void NewKey();
    void ShowLink();
    void GrowWindowToFit();
    QString ChosenAddress() const;

    QString key_;
    QCheckBox* CB_BandViewActive;
    QSpinBox* E_BandViewPort;
    QComboBox* CB_BandViewAddress;
    QCheckBox* CB_BandViewRemote;
    QLineEdit* E_BandViewKey;
    QPushButton* Btn_BandViewNewKey;
    QLineEdit* E_BandViewLink;
    QLabel* Img_BandViewQr;
    QPushButton* Btn_BandViewCopyLink;
    QLabel* L_BandViewProblem;
};

}  // namespace kantiro::gui
