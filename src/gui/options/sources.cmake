# The options dialog and its pages of their own: outputs, band view, remote control.
target_sources(kantiro_gui PRIVATE
  options/options_form.h options/options_form.cpp options/options_form_outputs.cpp
  options/band_view_options_page.h options/band_view_options_page.cpp
  options/remote_options_page.h options/remote_options_page.cpp
)
