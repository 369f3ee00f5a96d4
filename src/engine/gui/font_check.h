#pragma once
// stb_truetype trusts every offset and count in a font file. This check walks each table it
// reads (the table directory, head, maxp, hhea, hmtx, cmap, loca, glyf with every glyph's
// outline, kern) the way stb_truetype walks it, so that only a file it can read safely reaches it.
#include <cstddef>
#include <string>

namespace cv {

// Empty when the file is safe to hand to stb_truetype; otherwise what is wrong with it.
[[nodiscard]] std::string fontFault(const unsigned char* data, size_t size);

}  // namespace cv
