/*
 * Builds the main window's dialogs once, up front, each given the song host; the tempo and
 * transposition forms hook themselves to their menu entries while they are being built.
 */
#include "dialogs.h"

#include "edit_tempo_form.h"
#include "edit_transpose_form.h"
#include "lyrics_offset_form.h"
#include "song_host.h"
#include "multi_file_form.h"
#include "options_form.h"

namespace kantiro::gui {

TDialogs::TDialogs(TSongHost& mainForm)
    : EditTempoForm(new TEditTempoForm(mainForm)),
      OptionsForm(new TOptionsForm(mainForm)),
      MultiFileForm(new TMultiFileForm(mainForm)),
      EditTransposeForm(new TEditTransposeForm(mainForm)),
      LyricsOffsetForm(new TLyricsOffsetForm(mainForm))
{
}

}  // namespace kantiro::gui
