// The one translation unit that compiles the stb header libraries the GL back end uses, on the desktop
// and in the browser: glyphs (stb_truetype), decoding pictures (stb_image), screenshots (stb_image_write).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG  // the game ships PNG pictures only
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
