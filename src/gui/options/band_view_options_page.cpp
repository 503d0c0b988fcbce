/*
 * Options page for the band view. The constructor builds a server group (on/off, port, listening
 * address, remote control) and an access group (read-only key and link, copy button, QR code,
 * problem message). It connects the controls to ShowLink, so the key, link and QR image follow the
 * current values. ShowSettings loads values with the relevant signals blocked, TakeSettings writes
 * them back, and key_ carries the key between the two. NewKey makes a key, refreshes the view and
 * emits KeyRenewed at once. Whenever the code or the message may change size, GrowWindowToFit
 * enlarges the dialog on the next event-loop turn.
 */
#include "options/band_view_options_page.h"

#include "dialogs/dialog_parts.h"
#include "look/qr_image.h"

#include "band_link.h"
#include "settings/access_key.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace kantiro::gui {

namespace {
// Pixel size of one QR module, handed to QrImage.
constexpr int kQrModulePixels = 4;
}  // namespace

TBandViewOptionsPage::TBandViewOptionsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OptionsSheet_BandView"));
    auto* server = Named(new QGroupBox(tr(" Bandansicht "), this), "GB_BandView");
    CB_BandViewActive = Named(new QCheckBox(tr("Bandansicht einschalten"), server), "CB_BandViewActive");
    CB_BandViewActive->setToolTip(tr("Text und Akkorde live im Browser jedes Handys und Tablets der Band"));
    E_BandViewPort = Named(new QSpinBox(server), "E_BandViewPort");
    // The range keeps the value inside what the quint16 cast in Link can hold.
    E_BandViewPort->setRange(1, 65535);
    E_BandViewPort->setGroupSeparatorShown(false);
    // Wide enough for seven digits plus room for the spin buttons, whatever the font.
    E_BandViewPort->setMaximumWidth(E_BandViewPort->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 40);
    CB_BandViewAddress = Named(new QComboBox(server), "CB_BandViewAddress");
    // The empty data string stands for all interfaces. ChosenAddress returns the item data, not
    // the caption.
    CB_BandViewAddress->addItem(tr("Alle Netzwerkverbindungen"), QString());
    for (const QString& address : bandview::ReachableAddresses())
        CB_BandViewAddress->addItem(address, address);
    // The loopback entry comes after the machine's reachable addresses.
    CB_BandViewAddress->addItem(tr("127.0.0.1 (nur dieser Rechner)"), QStringLiteral("127.0.0.1"));
    CB_BandViewRemote = Named(new QCheckBox(tr("Fernbedienung erlauben"), server), "CB_BandViewRemote");
    CB_BandViewRemote->setToolTip(tr("Die Seite zeigt dann Play, Stop und die Tasten für den nächsten "
                                     "und vorherigen Titel"));
    auto* form = new QFormLayout(server);
    form->addRow(CB_BandViewActive);
    form->addRow(tr("Port"), E_BandViewPort);
    form->addRow(tr("Adresse"), CB_BandViewAddress);
    form->addRow(CB_BandViewRemote);

    auto* access = Named(new QGroupBox(tr(" Zugang "), this), "GB_BandViewAccess");
    E_BandViewKey = Named(new QLineEdit(access), "E_BandViewKey");
    E_BandViewKey->setReadOnly(true);
    Btn_BandViewNewKey = Named(new QPushButton(tr("Neuen Schlüssel erzeugen"), access), "Btn_BandViewNewKey");
    Btn_BandViewNewKey->setToolTip(tr("Alte Links funktionieren danach sofort nicht mehr"));
    E_BandViewLink = Named(new QLineEdit(access), "E_BandViewLink");
    E_BandViewLink->setReadOnly(true);
    Btn_BandViewCopyLink = Named(new QPushButton(tr("Link kopieren"), access), "Btn_BandViewCopyLink");
    Img_BandViewQr = Named(new QLabel(access), "Img_BandViewQr");
    Img_BandViewQr->setAlignment(Qt::AlignCenter);
    L_BandViewProblem = Named(new QLabel(access), "L_BandViewProblem");
    L_BandViewProblem->setWordWrap(true);
    L_BandViewProblem->setStyleSheet(QStringLiteral("color: #c0392b; font-weight: bold;"));
    L_BandViewProblem->hide();
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(E_BandViewKey, 1);
    keyRow->addWidget(Btn_BandViewNewKey);
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(E_BandViewLink, 1);
    linkRow->addWidget(Btn_BandViewCopyLink);
    auto* accessLayout = new QFormLayout(access);
    accessLayout->addRow(tr("Schlüssel"), keyRow);
    accessLayout->addRow(tr("Link"), linkRow);
    accessLayout->addRow(Img_BandViewQr);
    accessLayout->addRow(L_BandViewProblem);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(server);
    layout->addWidget(access);
    layout->addStretch();

    // Switching off keeps key_, so only the link and the code vanish; switching on again reuses
    // the same key.
    connect(CB_BandViewActive, &QCheckBox::toggled, this, [this](bool on) {
        // The key is made when the view is first switched on.
        if (on && !IsAccessKey(key_))
            NewKey();
        ShowLink();
    });
    connect(E_BandViewPort, &QSpinBox::valueChanged, this, &TBandViewOptionsPage::ShowLink);
    connect(CB_BandViewAddress, &QComboBox::currentIndexChanged, this, &TBandViewOptionsPage::ShowLink);
    connect(Btn_BandViewNewKey, &QPushButton::clicked, this, &TBandViewOptionsPage::NewKey);
    connect(Btn_BandViewCopyLink, &QPushButton::clicked, this, [this] {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(Link());
    });
}

void TBandViewOptionsPage::ShowSettings(const TSettings& settings)
{
    // Blocking stops the toggled handler, which could make a key, and stops ShowLink running once
    // per control while values load. The single ShowLink at the end refreshes everything.
    const QSignalBlocker blockActive(CB_BandViewActive), blockPort(E_BandViewPort), blockAddress(CB_BandViewAddress);
    // key_ is set before the checkbox, so the key check below sees the stored key.
    key_ = settings.BandViewKey;
    CB_BandViewActive->setChecked(settings.BandViewActive);
    E_BandViewPort->setValue(settings.BandViewPort);
    int index = CB_BandViewAddress->findData(settings.BandViewAddress);
    // findData matches the stored data string, so an empty stored address selects the
    // all-connections item and only an unknown address reaches this branch.
    if (index < 0) {
        // An address this machine no longer has (another network): kept, so that it is not
        // changed behind the user's back; the server says when it cannot listen on it.
        CB_BandViewAddress->addItem(settings.BandViewAddress, settings.BandViewAddress);
        index = CB_BandViewAddress->count() - 1;
    }
    CB_BandViewAddress->setCurrentIndex(index);
    CB_BandViewRemote->setChecked(settings.BandViewRemote);
    // The same rule as the toggled handler, repeated here because that handler's signal is
    // blocked.
    if (settings.BandViewActive && !IsAccessKey(key_))
        NewKey();
    ShowLink();
}

void TBandViewOptionsPage::TakeSettings(TSettings& settings) const
{
    settings.BandViewActive = CB_BandViewActive->isChecked();
    settings.BandViewPort = E_BandViewPort->value();
    // Returns item data, so the all-connections entry is stored as an empty string.
    settings.BandViewAddress = ChosenAddress();
    settings.BandViewRemote = CB_BandViewRemote->isChecked();
    // key_ may be one that NewKey made while the page was open, which has already gone out through
    // KeyRenewed.
    settings.BandViewKey = key_;
}

void TBandViewOptionsPage::ShowServerProblem(const QString& text)
{
    L_BandViewProblem->setText(text);
    // An empty text hides the label so it takes no room.
    L_BandViewProblem->setVisible(!text.isEmpty());
    GrowWindowToFit();
}

void TBandViewOptionsPage::GrowWindowToFit()
{
    // The code and the message appear after the dialog took its size: a phone's camera needs
    // the whole code, so the dialog grows rather than squeeze it.
    // Measured once the layouts have taken the change (they do so on the event loop).
    QTimer::singleShot(0, this, [this] {
        // window() is the page itself when the page has no parent window; nothing is grown then,
        // nor while the dialog is hidden.
        QWidget* dialog = window();
        if (dialog == this || !dialog->isVisible())
            return;
        // expandedTo only grows: each dimension takes the larger of the current size and the size
        // hint, so the dialog never shrinks. Example: 400x300 with a hint of 420x280 becomes
        // 420x300.
        const QSize fitting = dialog->size().expandedTo(dialog->sizeHint());
        if (fitting != dialog->size())
            dialog->resize(fitting);
    });
}

QString TBandViewOptionsPage::Link() const
{
    // Empty while the view is off or no valid key exists. ShowLink uses that emptiness to disable
    // copying and hide the code.
    if (!CB_BandViewActive->isChecked() || !IsAccessKey(key_))
        return QString();
    return bandview::BandViewLink(ChosenAddress(), static_cast<quint16>(E_BandViewPort->value()), key_);
}

void TBandViewOptionsPage::NewKey()
{
    // Replaces the key without asking. The signal lets the owner store and apply it before OK.
    key_ = NewAccessKey();
    ShowLink();
    Q_EMIT KeyRenewed(key_);
}

void TBandViewOptionsPage::ShowLink()
{
    const QString link = Link();
    E_BandViewKey->setText(key_);
    // A new key may be made when a key already exists or the view is on; with neither, the button
    // stays disabled.
    Btn_BandViewNewKey->setEnabled(IsAccessKey(key_) || CB_BandViewActive->isChecked());
    Btn_BandViewCopyLink->setEnabled(!link.isEmpty());
    E_BandViewLink->setText(link);
    E_BandViewLink->setPlaceholderText(tr("(Bandansicht ausgeschaltet)"));
    // No code is made for an empty link. A null image, from either path, clears the label and
    // hides it.
    const QImage code = link.isEmpty() ? QImage() : QrImage(link, kQrModulePixels);
    Img_BandViewQr->setPixmap(code.isNull() ? QPixmap() : QPixmap::fromImage(code));
    Img_BandViewQr->setVisible(!code.isNull());
    GrowWindowToFit();
}

QString TBandViewOptionsPage::ChosenAddress() const
{
    return CB_BandViewAddress->currentData().toString();
}

}  // namespace kantiro::gui
