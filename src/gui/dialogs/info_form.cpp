/*
 * Builds the about box: the logo on the left, and beside it the title, version, purpose and the
 * operating-system line, with a single OK button that accepts. SystemVersionText joins Qt's
 * product name with the kernel type and version.
 */
#include "dialogs/info_form.h"

#include "look/logo.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSysInfo>
#include <QVBoxLayout>

namespace kantiro::gui {

QString SystemVersionText()
{
    return QStringLiteral("%1, %2 %3").arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion());
}

TInfoForm::TInfoForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TInfoForm"));
    setWindowTitle(tr("Info über Kantiro 4"));
    auto* picture = new QLabel(this);
    picture->setPixmap(KantiroLogo(96));
    picture->setAlignment(Qt::AlignTop);

    auto* title = new QLabel(QStringLiteral("<h2>Kantiro 4</h2>"), this);
    // KANTIRO_VERSION is pasted into QStringLiteral, so the build must define it as a string
    // literal.
    auto* version = new QLabel(tr("Version %1").arg(QStringLiteral(KANTIRO_VERSION)), this);
    // Object names let these labels be looked up by name.
    version->setObjectName(QStringLiteral("L_Version"));
    auto* purpose = new QLabel(tr("Midi-Dateien für den Live-Einsatz mit Liedtexten vorbereiten:\n"
                                  "Text laden, live timen, transponieren, spielen."),
                               this);
    purpose->setWordWrap(true);
    auto* system = new QLabel(SystemVersionText(), this);
    system->setObjectName(QStringLiteral("L_System"));
    system->setWordWrap(true);
    // Selectable, so the system line can be copied.
    system->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    text->addSpacing(8);
    text->addWidget(purpose);
    text->addSpacing(8);
    text->addWidget(system);
    text->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(16);
    // Stretch 1 gives the text column all extra width, while the logo keeps its size.
    top->addLayout(text, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    resize(410, 274);
}

}  // namespace kantiro::gui
