// The one translation unit that compiles the stb header libraries the GL back end uses: glyphs
// (stb_truetype), decoding pictures (stb_image) and writing screenshots (stb_image_write). The
// same code serves the desktop and the browser build.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG  // the game ships PNG pictures only
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
