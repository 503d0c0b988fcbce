/*
 * Creates the five dialog forms, each built with the main window's song host as its argument.
 */
#include "main/dialogs.h"

#include "dialogs/edit_tempo_form.h"
#include "dialogs/edit_transpose_form.h"
#include "dialogs/lyrics_offset_form.h"
#include "main/song_host.h"
#include "dialogs/multi_file_form.h"
#include "options/options_form.h"

namespace kantiro::gui {

// Members are initialised in declaration order, which this list repeats, so the forms are
// constructed in exactly this sequence.
TDialogs::TDialogs(TSongHost& mainForm)
    : EditTempoForm(new TEditTempoForm(mainForm)),
      OptionsForm(new TOptionsForm(mainForm)),
      MultiFileForm(new TMultiFileForm(mainForm)),
      EditTransposeForm(new TEditTransposeForm(mainForm)),
      LyricsOffsetForm(new TLyricsOffsetForm(mainForm))
{
}

}  // namespace kantiro::gui
