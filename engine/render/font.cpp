#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Fonts stay open until the program ends: labels come back to the same few sizes.
struct FontCache {
  bool initialised = TTF_Init() == 0;
  std::map<std::pair<bool, int>, TTF_Font*> fonts;
  ~FontCache() {
    for (auto& [key, font] : fonts)
      if (font) TTF_CloseFont(font);
    if (initialised) TTF_Quit();
  }
};

TTF_Font* FontFor(bool bold, int pixelSize) {
  static FontCache cache;
  if (!cache.initialised) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1000);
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
  if (f) TTF_SetFontStyle(f, s.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
  return f;
}

float Measure(const Fragment& f, int pixelSize) {
  TTF_Font* font = Prepared(f.style, pixelSize);
  int w = 0, h = 0;
  if (font && !f.text.empty()) TTF_SizeUTF8(font, f.text.c_str(), &w, &h);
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
  if (hex.size() != 7 && hex.size() != 9) return false;
  if (hex[0] != '#') return false;
  unsigned v = 0;
  const char* last = hex.data() + hex.size();
  const auto [end, error] = std::from_chars(hex.data() + 1, last, v, 16);
  if (error != std::errc() || end != last) return false;
  out = hex.size() == 7 ? Color::FromHex(v) : Color::FromHex(v >> 8, (v & 0xff) / 255.0f);
  return true;
}

// Splits markup into styled fragments; unknown or unbalanced tags are kept as text.
std::vector<Fragment> Parse(std::string_view text, const TextSettings& settings) {
  const Style base{settings.color.WithAlpha(1), settings.bold, false};
  std::vector<Fragment> out;
  std::vector<Color> colors;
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
    if (!out.empty() && out.back().style == s)
      out.back().text += piece;
    else
      out.push_back({std::string(piece), s});
  };
  size_t i = 0;
  while (i < text.size()) {
    if (settings.richText && text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        Color c;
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
    const size_t next = settings.richText ? text.find('<', i + 1) : std::string_view::npos;
    const size_t end = next == std::string_view::npos ? text.size() : next;
    append(text.substr(i, end - i));
    i = end;
  }
  return out;
}

// A word, a run of spaces or a line break, possibly spread over several styles.
struct Token {
  enum Kind { Word, Space, Newline } kind;
  std::vector<Fragment> parts;
  float width = 0;
};

std::vector<Token> Tokenize(const std::vector<Fragment>& fragments, int pixelSize) {
  std::vector<Token> tokens;
  for (const Fragment& f : fragments) {
    size_t i = 0;
    while (i < f.text.size()) {
      const char c = f.text[i];
      const Token::Kind kind = c == '\n'                 ? Token::Newline
                               : (c == ' ' || c == '\t') ? Token::Space
                                                         : Token::Word;
      size_t j = i + 1;
      if (kind != Token::Newline)
        while (j < f.text.size() && f.text[j] != '\n' &&
               ((f.text[j] == ' ' || f.text[j] == '\t') == (kind == Token::Space)))
          ++j;
      Fragment piece{f.text.substr(i, j - i), f.style};
      if (kind == Token::Word && !tokens.empty() && tokens.back().kind == Token::Word && i == 0)
        tokens.back().parts.push_back(std::move(piece));  // a word that changes style midway
      else
        tokens.push_back({kind, {std::move(piece)}});
      i = j;
    }
  }
  for (Token& t : tokens)
    for (const Fragment& p : t.parts)
      if (t.kind != Token::Newline) t.width += Measure(p, pixelSize);
  return tokens;
}

// Lays a line of `radius` pixels under the glyphs: every inked pixel stamps a disc, anti-aliased at its rim,
// weighted by its own ink. Only runs when a label's picture is made again.
void Outline(std::vector<std::uint32_t>& pixels, int w, int h, float radius, Color color) {
  struct Offset {
    int dx, dy;
    float coverage;
  };
  std::vector<Offset> disc;
  const int reach = static_cast<int>(std::ceil(radius + 0.5f));
  disc.reserve(static_cast<size_t>(2 * reach + 1) * (2 * reach + 1));
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const float coverage = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
      if (coverage > 0) disc.push_back({dx, dy, coverage});
    }
  std::vector<float> line(pixels.size(), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float ink = (pixels[static_cast<size_t>(y) * w + x] >> 24) / 255.0f;
      if (ink <= 0) continue;
      for (const Offset& o : disc) {
        const int tx = x + o.dx, ty = y + o.dy;
        if (tx < 0 || tx >= w || ty < 0 || ty >= h) continue;
        float& a = line[static_cast<size_t>(ty) * w + tx];
        a = std::max(a, ink * o.coverage);
      }
    }
  const Color32 c = Color32::From(color);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t p = pixels[i];
    const float ga = (p >> 24) / 255.0f;
    const float la = line[i] * color.a * (1 - ga);
    const float a = ga + la;
    if (a <= 0) continue;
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
  layout.pixelSize = std::max(1, settings.pixelSize);
  TTF_Font* font = FontFor(settings.bold, layout.pixelSize);
  const float skip = font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(layout.pixelSize);
  layout.lineStep = skip * settings.lineSpacing;

  int line = 0;
  float x = 0;
  std::vector<const Token*> pendingSpaces;
  auto newLine = [&] {
    layout.lineWidths.push_back(x);
    ++line;
    x = 0;
    pendingSpaces.clear();
  };
  auto place = [&](const Token& t) {
    for (const Fragment& p : t.parts) {
      const float w = Measure(p, layout.pixelSize);
      Run* last = layout.runs.empty() ? nullptr : &layout.runs.back();
      if (last && last->line == line && last->color == p.style.color && last->bold == p.style.bold &&
          last->italic == p.style.italic && std::fabs(last->x + last->width - x) < 0.01f) {
        last->text += p.text;
        last->width += w;
      } else {
        layout.runs.push_back({p.text, p.style.color, p.style.bold, p.style.italic, x, w, line});
      }
      x += w;
    }
  };

  const std::vector<Token> tokens = Tokenize(Parse(text, settings), layout.pixelSize);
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
  layout.lineWidths.push_back(x);
  for (float w : layout.lineWidths) layout.width = std::max(layout.width, w);
  const int lines = static_cast<int>(layout.lineWidths.size());
  layout.height = text.empty() ? 0 : layout.lineStep * static_cast<float>(lines - 1) + skip;
  if (!text.empty() && settings.outline > 0) {
    layout.outline = settings.outline;
    layout.outlineColor = settings.outlineColor;
    layout.width += 2 * settings.outline;
    layout.height += 2 * settings.outline;
  }
  return layout;
}

std::shared_ptr<Texture> TextLayout::Rasterize(float alignX) const {
  const int w = static_cast<int>(std::ceil(width));
  const int h = static_cast<int>(std::ceil(height));
  if (w <= 0 || h <= 0) return nullptr;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * h, 0);
  for (const Run& run : runs) {
    TTF_Font* font = Prepared({run.color, run.bold, run.italic}, pixelSize);
    if (!font || run.text.empty()) continue;
    const Color32 c = Color32::From(run.color);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
    if (!glyphs) continue;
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
  if (outline > 0) Outline(pixels, w, h, outline, outlineColor);
  auto texture = std::make_shared<Texture>(w, h);
  texture->SetArgb(std::move(pixels));
  return texture;
}

}  // namespace Engine
