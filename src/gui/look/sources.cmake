# How the windows look: styles and palettes, the prompter's fonts, the LEDs, the logo and the
# QR code of a link.
target_sources(kantiro_gui PRIVATE
  look/styles.h look/styles.cpp
  look/zeileur_fonts.h look/zeileur_fonts.cpp
  look/led.h look/led.cpp
  look/logo.h look/logo.cpp
  look/qr_image.h look/qr_image.cpp
)
