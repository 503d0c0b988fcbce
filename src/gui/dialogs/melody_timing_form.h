#pragma once

#include "lyrics/timing/melody_timing.h"
#include "song/music/melody_parts.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace kantiro::gui {

// " Text " > "Zeiten aus der Melodie vorschlagen ...": which part of the song carries the
// melody (the guess chosen; each with its track, channel, name, instrument and notes). The
// window applies the choice through the document; the capture corrects any line afterwards.
// Thread safety: UI thread only.
class TMelodyTimingForm : public QDialog {
    Q_OBJECT
public:
    TMelodyTimingForm(const AMelodyParts& parts, const std::optional<TMelodyPart>& guess, QWidget* parent);

    // The part chosen; none when the song has no part to follow (the lines are then spread).
    std::optional<TMelodyChoice> Choice() const;

    // How a part is shown: "Spur 2, Kanal 4: Melodie (Flöte), 312 Noten".
    static QString PartCaption(const TMelodyPart& part);

private:
    AMelodyParts parts_;
    QComboBox* CB_MelodyPart = nullptr;
    QLabel* L_Explanation = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

}  // namespace kantiro::gui
