/*
 * A non-modal window that holds only a progress bar. Start sets the title, zeroes the bar and
 * shows the window, SetProgress moves the bar, and Finish hides it. The same window can be started
 * again.
 */
#include "dialogs/wait_form.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace kantiro::gui {

TWaitForm::TWaitForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TWaitForm"));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar"));
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 5, 10, 5);
    layout->addWidget(bar_);
    setFixedWidth(500);
    // Non-modal, so other windows keep taking input while it is shown.
    setModal(false);
}

void TWaitForm::Start(const QString& caption)
{
    setWindowTitle(caption);
    // The counter restarts, so a moving bar begins at the left on every start.
    tag_ = 0;
    bar_->setValue(0);
    show();
    raise();
}

void TWaitForm::SetProgress(int percent)
{
    if (percent < 0) {
        tag_ = (tag_ + 3) % 100;  // keeps moving while the end cannot be told
        bar_->setValue(tag_);
    } else {
        // Out-of-range values are pinned: 130 shows as 100, and -5 never reaches this branch.
        bar_->setValue(std::clamp(percent, 0, 100));
    }
}

void TWaitForm::Finish()
{
    hide();
}

}  // namespace kantiro::gui
