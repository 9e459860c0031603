/*
 * Turns marked-up text into positioned, styled runs and paints those runs into a texture. Making a
 * layout sends the string through Parse (styled fragments), Tokenize (measured words, spaces and
 * breaks) and a loop that places the words line by line; Rasterize later reads the finished
 * layout, sets the glyphs into a pixel buffer and has Outline work beneath them. Both stages take
 * their fonts from one cache. That cache and the scratch buffers are function-local statics shared
 * by successive calls, so two calls must not run at the same time.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <span>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

// If a file is absent from its path, text of that weight measures zero and draws nothing.
constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Fonts stay open until the program ends: labels come back to the same few sizes.
struct FontCache {
  bool initialised = TTF_Init() == 0;
  std::map<std::pair<bool, int>, TTF_Font*> fonts;
  // Fonts have to be closed before TTF_Quit. A null entry stands for a font that failed to open.
  ~FontCache() {
    for (auto& [key, font] : fonts)
      if (font) TTF_CloseFont(font);
    if (initialised) TTF_Quit();
  }
};

TTF_Font* FontFor(bool bold, int pixelSize) {
  static FontCache cache;
  if (!cache.initialised) return nullptr;
  // Clamped before the lookup, so sizes 0 and 1 share one entry and 5000 uses the one for 1000.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  // The entry goes in as null first: a failed open is remembered, and so is tried and logged once
  // per weight and size. The cache owns the handle, and callers must not close it.
  auto [it, added] = cache.fonts.try_emplace({bold, pixelSize}, nullptr);
  if (added) {
    it->second = TTF_OpenFont(bold ? kBoldFile : kRegularFile, pixelSize);
    if (!it->second) Log::Error(std::string("Font could not be opened: ") + TTF_GetError());
  }
  return it->second;
}

struct Style {
  Color color;
  bool bold = false;
  bool italic = false;
  bool operator==(const Style&) const = default;
};

struct Fragment {
  std::string text;
  Style style;
};

TTF_Font* Prepared(const Style& s, int pixelSize) {
  TTF_Font* f = FontFor(s.bold, pixelSize);
  // Italic is not part of the cache key, so slanted and upright text share a handle. Setting the
  // style both ways here undoes whatever the previous user left on it.
  if (f) TTF_SetFontStyle(f, s.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
  return f;
}

// A piece of a fragment in one style, seen in place.
struct Piece {
  std::string_view text;
  Style style;
};

float Measure(const Piece& p, int pixelSize) {
  TTF_Font* font = Prepared(p.style, pixelSize);
  if (!font || p.text.empty()) return 0;
  // SDL_ttf reads C strings: short pieces go through a buffer on the stack.
  char buffer[256];
  int w = 0, h = 0;
  // Strictly less, to leave a byte for the terminator: 255 bytes fit, 256 take the other branch.
  if (p.text.size() < sizeof buffer) {
    p.text.copy(buffer, p.text.size());
    buffer[p.text.size()] = 0;
    TTF_SizeUTF8(font, buffer, &w, &h);
  } else {
    TTF_SizeUTF8(font, std::string(p.text).c_str(), &w, &h);
  }
  return static_cast<float>(w);
}

bool ParseHexColor(std::string_view hex, Color& out) {
  // A few names, as designers write them; green is a bright one, so gains read on dark panels.
  static constexpr std::pair<std::string_view, unsigned> kNamed[] = {
      {"black", 0x000000}, {"white", 0xFFFFFF},  {"red", 0xFF4040},    {"green", 0x40E060},
      {"blue", 0x4080FF},  {"yellow", 0xFFE040}, {"orange", 0xFFA040}, {"grey", 0x808080}};
  for (const auto& [name, rgb] : kNamed)
    if (hex == name) {
      out = Color::FromHex(rgb);
      return true;
    }
  // The length is checked before the first character is read, which also covers an empty string.
  if (hex.size() != 7 && hex.size() != 9) return false;
  if (hex[0] != '#') return false;
  unsigned v = 0;
  const char* last = hex.data() + hex.size();
  const auto [end, error] = std::from_chars(hex.data() + 1, last, v, 16);
  // Parsing must stop exactly at the end, so "#12345G" is refused although its first digits are
  // valid.
  if (error != std::errc() || end != last) return false;
  // With eight digits the last two are alpha: #FF804080 gives the colour FF8040 and an alpha of
  // 128/255, about 0.5.
  out = hex.size() == 7 ? Color::FromHex(v) : Color::FromHex(v >> 8, (v & 0xff) / 255.0f);
  return true;
}

// Splits markup into styled fragments; unknown or unbalanced tags are kept as text. Fills `out` from the
// front, reusing its elements and their strings, and returns how many it used.
size_t Parse(std::string_view text, const TextSettings& settings, std::vector<Fragment>& out) {
  // The alpha of the settings' colour is replaced by 1 here, while an eight-digit colour tag keeps
  // its own.
  const Style base{settings.color.WithAlpha(1), settings.bold, false};
  static std::vector<Color> colors;
  colors.clear();
  size_t used = 0;
  // Depths rather than flags: in <b><b>x</b>y</b> the y is still bold. Colours nest the same way
  // through their stack, each closing tag bringing back the one before.
  int bold = 0, italic = 0;
  auto current = [&] {
    Style s = base;
    if (!colors.empty()) s.color = colors.back();
    s.bold = base.bold || bold > 0;
    s.italic = italic > 0;
    return s;
  };
  auto append = [&](std::string_view piece) {
    const Style s = current();
    // Text in an unchanged style joins the previous fragment, so a tag kept as text does not split
    // what surrounds it.
    if (used > 0 && out[used - 1].style == s) {
      out[used - 1].text += piece;
      return;
    }
    if (used == out.size()) out.emplace_back();
    out[used].text.assign(piece);
    out[used++].style = s;
  };
  size_t i = 0;
  while (i < text.size()) {
    if (settings.richText && text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        Color c;
        // A closing tag with nothing open fails its test and falls through to unknown, which keeps
        // the counters from going below zero and the stack from being popped when empty.
        if (tag == "b")
          ++bold;
        else if (tag == "/b" && bold > 0)
          --bold;
        else if (tag == "i")
          ++italic;
        else if (tag == "/i" && italic > 0)
          --italic;
        else if (tag.starts_with("color=") && ParseHexColor(tag.substr(6), c))
          colors.push_back(c);
        else if (tag == "/color" && !colors.empty())
          colors.pop_back();
        else
          known = false;
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // The search starts one past i because text[i] may itself be a '<' that was not a tag. It is
    // then taken as text and the loop moves on; searching from i would find it again without end.
    const size_t next = settings.richText ? text.find('<', i + 1) : std::string_view::npos;
    const size_t end = next == std::string_view::npos ? text.size() : next;
    append(text.substr(i, end - i));
    i = end;
  }
  return used;
}

// A word, a run of spaces or a line break, possibly spread over several styles: pieces[first, first + count).
struct Token {
  enum Kind { Word, Space, Newline } kind;
  size_t first = 0;
  size_t count = 0;
  float width = 0;
};

// Fills `tokens` and the `pieces` they name; both are cleared first and keep their room.
void Tokenize(std::span<const Fragment> fragments, int pixelSize, std::vector<Token>& tokens,
              std::vector<Piece>& pieces) {
  tokens.clear();
  pieces.clear();
  for (const Fragment& f : fragments) {
    const std::string_view text = f.text;
    size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      const Token::Kind kind = c == '\n'                 ? Token::Newline
                               : (c == ' ' || c == '\t') ? Token::Space
                                                         : Token::Word;
      // A run of one kind is taken whole, but a newline stands alone, so two in a row make an
      // empty line.
      size_t j = i + 1;
      if (kind != Token::Newline)
        while (j < text.size() && text[j] != '\n' &&
               ((text[j] == ' ' || text[j] == '\t') == (kind == Token::Space)))
          ++j;
      // Pieces are views into the fragments' strings, so the fragments must stay unchanged until
      // the layout is done.
      pieces.push_back({text.substr(i, j - i), f.style});
      if (kind == Token::Word && !tokens.empty() && tokens.back().kind == Token::Word && i == 0)
        ++tokens.back().count;  // a word that changes style midway
      else
        tokens.push_back({kind, pieces.size() - 1, 1});
      i = j;
    }
  }
  // Measured once the words are joined, so a word in three styles carries the sum of its three
  // pieces and wraps as a unit.
  for (Token& t : tokens)
    if (t.kind != Token::Newline)
      for (size_t k = t.first; k < t.first + t.count; ++k) t.width += Measure(pieces[k], pixelSize);
}

// Lays a line of `radius` pixels under the glyphs: every inked pixel stamps a disc, anti-aliased at its rim,
// weighted by its own ink. Only runs when a label's picture is made again.
void Outline(std::vector<std::uint32_t>& pixels, int w, int h, float radius, Color color) {
  struct Offset {
    int dx, dy;
    float coverage;
  };
  static std::vector<Offset> disc;
  disc.clear();
  const int reach = static_cast<int>(std::ceil(radius + 0.5f));
  disc.reserve(static_cast<size_t>(2 * reach + 1) * (2 * reach + 1));
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      // For radius 1 the centre gets 1, the four direct neighbours 0.5 and the diagonals about
      // 0.09; at distance 2 the value is cut to 0 and left out.
      const float coverage = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
      if (coverage > 0) disc.push_back({dx, dy, coverage});
    }
  // Coverage is gathered apart from the pixels, since stamping into them would make fresh outline
  // count as ink.
  static std::vector<float> line;
  line.assign(pixels.size(), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float ink = (pixels[static_cast<size_t>(y) * w + x] >> 24) / 255.0f;
      if (ink <= 0) continue;
      for (const Offset& o : disc) {
        const int tx = x + o.dx, ty = y + o.dy;
        if (tx < 0 || tx >= w || ty < 0 || ty >= h) continue;
        float& a = line[static_cast<size_t>(ty) * w + tx];
        // The strongest stamp wins; adding them up would thicken the soft rim wherever discs
        // overlap.
        a = std::max(a, ink * o.coverage);
      }
    }
  const Color32 c = Color32::From(color);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t p = pixels[i];
    const float ga = (p >> 24) / 255.0f;
    // The outline shows only through what the glyph leaves open. With glyph alpha 0.4 under full
    // coverage and an opaque outline colour, la is 0.6 and the result is opaque; under a solid
    // glyph pixel it is 0.
    const float la = line[i] * color.a * (1 - ga);
    const float a = ga + la;
    // Skipping empty pixels also keeps mix from dividing by zero.
    if (a <= 0) continue;
    // Colours are stored unmultiplied, so both are weighted by their alpha and divided by the
    // total. A white glyph at alpha 0.4 over opaque black gives 255 * 0.4 / 1 = 102.
    auto mix = [&](int shift, std::uint8_t under) {
      const float glyph = ((p >> shift) & 0xFF) * ga;
      return static_cast<std::uint32_t>(std::lround((glyph + under * la) / a)) << shift;
    };
    pixels[i] =
        static_cast<std::uint32_t>(std::lround(a * 255)) << 24 | mix(16, c.r) | mix(8, c.g) | mix(0, c.b);
  }
}

}  // namespace

TextLayout TextLayout::Make(std::string_view text, const TextSettings& settings) {
  TextLayout layout;
  Make(text, settings, layout);
  return layout;
}

void TextLayout::Make(std::string_view text, const TextSettings& settings, TextLayout& layout) {
  // Scratch kept between calls: a label whose number changes every frame lays out without allocating.
  static std::vector<Fragment> fragments;
  static std::vector<Token> tokens;
  static std::vector<Piece> pieces;
  static std::vector<const Token*> pendingSpaces;
  layout.lineWidths.clear();
  layout.width = 0;
  layout.outline = 0;
  layout.outlineColor = {};
  layout.pixelSize = std::max(1, settings.pixelSize);
  TTF_Font* font = FontFor(settings.bold, layout.pixelSize);
  // Without a font the pixel size stands in for the line height.
  const float skip = font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(layout.pixelSize);
  layout.lineStep = skip * settings.lineSpacing;

  size_t runs = 0;
  int line = 0;
  float x = 0;
  pendingSpaces.clear();
  auto newLine = [&] {
    // Spaces still pending are not in x, so trailing ones do not count towards a line's width or
    // shift its alignment.
    layout.lineWidths.push_back(x);
    ++line;
    x = 0;
    pendingSpaces.clear();
  };
  auto place = [&](const Token& t) {
    for (size_t k = t.first; k < t.first + t.count; ++k) {
      const Piece& p = pieces[k];
      const float w = Measure(p, layout.pixelSize);
      Run* last = runs == 0 ? nullptr : &layout.runs[runs - 1];
      // A piece that continues the last run in the same style and line extends it, so a plain line
      // becomes a single run and a single glyph rendering.
      if (last && last->line == line && last->color == p.style.color && last->bold == p.style.bold &&
          last->italic == p.style.italic && std::fabs(last->x + last->width - x) < 0.01f) {
        last->text += p.text;
        last->width += w;
      } else {
        // A reused run still holds values from an earlier layout, so every field is set below.
        if (runs == layout.runs.size()) layout.runs.emplace_back();
        Run& run = layout.runs[runs++];
        run.text.assign(p.text);
        run.color = p.style.color;
        run.bold = p.style.bold;
        run.italic = p.style.italic;
        run.x = x;
        run.width = w;
        run.line = line;
      }
      x += w;
    }
  };

  const size_t used = Parse(text, settings, fragments);
  Tokenize(std::span<const Fragment>(fragments.data(), used), layout.pixelSize, tokens, pieces);
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Token::Newline:
        newLine();
        break;
      case Token::Space:
        pendingSpaces.push_back(&t);  // trailing spaces never force a break
        break;
      case Token::Word: {
        float spaces = 0;
        for (const Token* s : pendingSpaces) spaces += s->width;
        // With wrapWidth 100, x at 60, spaces of 5 and a word of 40, 105 is too wide: the word
        // starts the next line and the spaces vanish. At x = 0 there is no break, so a word wider
        // than the limit overflows instead of leaving an empty line, and spaces after a newline
        // stay as indentation.
        if (settings.wrapWidth >= 0 && x > 0 && x + spaces + t.width > settings.wrapWidth + 0.01f)
          newLine();
        else
          for (const Token* s : pendingSpaces) place(*s);
        pendingSpaces.clear();
        place(t);
        break;
      }
    }
  }
  // Drops the runs left from a longer earlier text.
  layout.runs.resize(runs);
  // The last line has no break to close it; this also gives empty text one line of width 0.
  layout.lineWidths.push_back(x);
  for (float w : layout.lineWidths) layout.width = std::max(layout.width, w);
  const int lines = static_cast<int>(layout.lineWidths.size());
  // The last line counts its plain height, without the spacing factor: three lines with skip 20
  // and spacing 1.5 make 30 * 2 + 20 = 80.
  layout.height = text.empty() ? 0 : layout.lineStep * static_cast<float>(lines - 1) + skip;
  if (!text.empty() && settings.outline > 0) {
    layout.outline = settings.outline;
    layout.outlineColor = settings.outlineColor;
    // Added after the widest line is known; lineWidths stay without the outline, and Rasterize
    // relies on that.
    layout.width += 2 * settings.outline;
    layout.height += 2 * settings.outline;
  }
}

std::shared_ptr<Texture> TextLayout::Rasterize(float alignX) const {
  std::shared_ptr<Texture> picture;
  Rasterize(alignX, picture);
  return picture;
}

void TextLayout::Rasterize(float alignX, std::shared_ptr<Texture>& picture) const {
  const int w = static_cast<int>(std::ceil(width));
  const int h = static_cast<int>(std::ceil(height));
  if (w <= 0 || h <= 0) {
    picture = nullptr;
    return;
  }
  // The pixels are set in here and swapped into the picture; its old ones come back for the next time.
  static std::vector<std::uint32_t> pixels;
  // Clears to transparent as well as sizing, because the buffer holds old pixels after a swap.
  pixels.assign(static_cast<size_t>(w) * h, 0);
  for (const Run& run : runs) {
    TTF_Font* font = Prepared({run.color, run.bold, run.italic}, pixelSize);
    if (!font || run.text.empty()) continue;
    const Color32 c = Color32::From(run.color);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
    if (!glyphs) continue;
    // Brings the glyphs to the buffer's layout, with alpha in the top byte, as the comparison
    // below and Outline expect.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    if (!argb) continue;
    const float inner = width - 2 * outline;
    const int ox = static_cast<int>(std::lround(outline + run.x + (inner - lineWidths[run.line]) * alignX));
    const int oy = static_cast<int>(std::lround(outline + run.line * lineStep));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
      const int ty = oy + y;
      if (ty < 0 || ty >= h) continue;
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        const int tx = ox + x;
        if (tx < 0 || tx >= w) continue;
        std::uint32_t& dst = pixels[static_cast<size_t>(ty) * w + tx];
        if ((row[x] >> 24) > (dst >> 24)) dst = row[x];  // neighbouring runs may overlap by a pixel
      }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
  }
  // Runs after the last glyph is set, so one run's outline cannot cover its neighbour's letters.
  if (outline > 0) Outline(pixels, w, h, outline, outlineColor);
  // A picture held elsewhere too stays as it is: this one gets a new one.
  if (!picture || picture.use_count() > 1) picture = std::make_shared<Texture>(w, h);
  picture->SwapArgb(w, h, pixels);
}

}  // namespace Engine
