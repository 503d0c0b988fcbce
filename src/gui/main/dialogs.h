#pragma once

namespace kantiro::gui {

class TEditTempoForm;
class TEditTransposeForm;
class TLyricsOffsetForm;
class TSongHost;
class TMultiFileForm;
class TOptionsForm;

// The dialogs beside the main window, made once when the program starts, in the order the
// program has always made them; the main window owns them and they answer its menu entries.
struct TDialogs {
    explicit TDialogs(TSongHost& mainForm);

    TEditTempoForm* EditTempoForm;
    TOptionsForm* OptionsForm;
    TMultiFileForm* MultiFileForm;
    TEditTransposeForm* EditTransposeForm;
    TLyricsOffsetForm* LyricsOffsetForm;
};

}  // namespace kantiro::gui
