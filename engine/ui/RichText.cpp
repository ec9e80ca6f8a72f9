/*
 * Turns tagged text into styled runs in three passes. Tokenize cuts the source into text and tag
 * tokens that hold offsets into it, MatchTags marks tags without a partner or with a bad colour as
 * literal, and Parse walks the tokens with a colour stack and a bold depth, merging neighbours of
 * equal style. Matching has to finish before the walk, because whether an opening tag counts
 * depends on what comes after it. ToTextRuns and PlainText build on Parse, so both agree on what
 * is a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdint>

namespace engine {

namespace {

enum class TokenKind : std::uint8_t { Text, Open, Close };
enum class TagKind : std::uint8_t { Color, Bold };

struct Token {
  TokenKind kind = TokenKind::Text;
  TagKind tag = TagKind::Color;
  std::size_t begin = 0, end = 0;  ///< the source span
  Rgba color;
  bool valid = true;     ///< an opening colour tag whose value is a colour
  bool literal = false;  ///< shown as written: unknown, unmatched or holding a bad value
};

// Splits 0xRRGGBB into opaque channels: 0xffa500 gives 255/255 = 1, 165/255 = 0.647 and 0.
constexpr Rgba Hex(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, 1};
}

struct NamedColor {
  std::string_view name;
  Rgba color;
};

// The web colour values the markup has always used (so "green" is the darker #008000).
constexpr NamedColor NAMED_COLORS[] = {
    {"white", Hex(0xffffff)},    {"black", Hex(0x000000)},     {"red", Hex(0xff0000)},
    {"green", Hex(0x008000)},    {"blue", Hex(0x0000ff)},      {"yellow", Hex(0xffff00)},
    {"cyan", Hex(0x00ffff)},     {"aqua", Hex(0x00ffff)},      {"magenta", Hex(0xff00ff)},
    {"fuchsia", Hex(0xff00ff)},  {"grey", Hex(0x808080)},      {"gray", Hex(0x808080)},
    {"orange", Hex(0xffa500)},   {"lime", Hex(0x00ff00)},      {"brown", Hex(0xa52a2a)},
    {"purple", Hex(0x800080)},   {"navy", Hex(0x000080)},      {"maroon", Hex(0x800000)},
    {"olive", Hex(0x808000)},    {"teal", Hex(0x008080)},      {"silver", Hex(0xc0c0c0)},
    {"darkblue", Hex(0x0000a0)}, {"lightblue", Hex(0xadd8e6)},
};

// The casts to unsigned char matter: std::tolower is undefined for the negative values a plain
// char can hold.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The tokens cover the source in order and without gaps, so a literal tag can be copied back from
// its span. "a<b>c</b>" gives text 0-1, open 1-4, text 4-5 and close 5-9, ends exclusive.
void Tokenize(std::string_view s, std::vector<Token>& tokens) {
  std::size_t textStart = 0;
  auto flushText = [&](std::size_t upTo) {
    if (upTo <= textStart) return;
    Token t;
    t.begin = textStart;
    t.end = upTo;
    tokens.push_back(t);
  };
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != '<') {
      ++i;
      continue;
    }
    std::size_t close = s.find('>', i + 1);
    if (close == std::string_view::npos) break;  // no tag can follow: the rest is text
    std::string_view body = s.substr(i + 1, close - i - 1);
    Token tag;
    // A second '<' before the '>' means this one opens nothing: in "1 < 2 <b>" the first is passed
    // over and the scan still finds <b>.
    bool isTag = body.find('<') == std::string_view::npos;
    if (isTag) {
      tag.begin = i;
      tag.end = close + 1;
      if (body == "b") {
        tag.kind = TokenKind::Open;
        tag.tag = TagKind::Bold;
      } else if (body == "/b") {
        tag.kind = TokenKind::Close;
        tag.tag = TagKind::Bold;
      } else if (body == "/color") {
        // The tag kind stays at its default, Color.
        tag.kind = TokenKind::Close;
      } else if (body.starts_with("color=")) {
        tag.kind = TokenKind::Open;
        std::optional<Rgba> c = RichText::ParseColor(body.substr(6));
        // A bad colour still makes a token, so that its closing tag pairs with it and not with an
        // outer colour tag.
        tag.valid = c.has_value();
        if (c) tag.color = *c;
      } else {
        isTag = false;
      }
    }
    if (!isTag) {
      ++i;  // a lone '<' is text; a tag may still start right after it
      continue;
    }
    flushText(i);
    tokens.push_back(tag);
    i = textStart = tag.end;
  }
  flushText(s.size());
}

// Afterwards the tags not marked literal are balanced within each kind, which Parse relies on when
// it pops.
void MatchTags(std::vector<Token>& tokens) {
  // One stack per tag kind, so <b> and <color> may cross without breaking each other.
  std::vector<std::size_t> open[2];
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    // The enumerator is the index, so a new TagKind needs a larger array.
    auto& stack = open[static_cast<int>(t.tag)];
    if (t.kind == TokenKind::Open) {
      stack.push_back(i);
    } else if (t.kind == TokenKind::Close) {
      if (stack.empty()) {
        t.literal = true;
        continue;
      }
      Token& o = tokens[stack.back()];
      stack.pop_back();
      // A colour tag with a bad value stays visible with its closing tag.
      if (!o.valid) o.literal = t.literal = true;
    }
  }
  for (auto& stack : open)
    for (std::size_t i : stack) tokens[i].literal = true;
}

}  // namespace

std::optional<Rgba> RichText::ParseColor(std::string_view v) {
  // The length check keeps a lone quote from matching itself as both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v.front() == '#') {
    // The lengths include the '#': six digits, or eight with alpha.
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    float ch[4] = {1, 1, 1, 1};
    // Two digits per channel; with six digits the loop ends after k = 2 and alpha stays 1. In
    // "#ff8000", k = 1 reads "80", which is 128/255.
    for (std::size_t k = 0; k * 2 + 1 < v.size(); ++k) {
      int hi = HexDigit(v[1 + k * 2]), lo = HexDigit(v[2 + k * 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Rgba{ch[0], ch[1], ch[2], ch[3]};
  }
  for (const NamedColor& n : NAMED_COLORS)
    if (EqualsIgnoreCase(v, n.name)) return n.color;
  return std::nullopt;
}

// The text must not view a string inside `out`, which is cleared before the text is read.
void RichText::Parse(std::string_view text, std::vector<RichTextRun>& out) {
  out.clear();
  std::vector<Token> tokens;
  Tokenize(text, tokens);
  MatchTags(tokens);

  std::vector<Rgba> colors;
  int boldDepth = 0;
  auto append = [&](const Token& t) {
    if (t.end == t.begin) return;
    bool hasColor = !colors.empty();
    Rgba color = hasColor ? colors.back() : Rgba{};
    bool bold = boldDepth > 0;
    // Starts a run only where the style changes, so the unclosed tag in "a<b>c" joins its
    // neighbours as a single run.
    if (out.empty() || out.back().hasColor != hasColor || out.back().color != color ||
        out.back().bold != bold)
      out.push_back({std::string(), hasColor, color, bold});
    out.back().text.append(text.substr(t.begin, t.end - t.begin));
  };
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::Text || t.literal) {
      append(t);
    } else if (t.tag == TagKind::Bold) {
      boldDepth += t.kind == TokenKind::Open ? 1 : -1;
    } else if (t.kind == TokenKind::Open) {
      colors.push_back(t.color);
    } else {
      // Cannot be empty: a closing tag that is not literal has an earlier opening tag that was
      // pushed.
      colors.pop_back();
    }
  }
}

std::vector<RichTextRun> RichText::Parse(std::string_view text) {
  std::vector<RichTextRun> out;
  Parse(text, out);
  return out;
}

std::vector<TextRun> RichText::ToTextRuns(std::string_view text, Rgba baseColor, bool bold) {
  std::vector<TextRun> runs;
  for (RichTextRun& r : Parse(text)) {
    // A tag alpha of 0.5 under a base alpha of 0.5 draws at 0.25.
    Rgba c = r.hasColor ? r.color.WithAlpha(r.color.a * baseColor.a) : baseColor;
    runs.push_back({std::move(r.text), c, bold || r.bold});
  }
  return runs;
}

std::string RichText::PlainText(std::string_view text) {
  std::string plain;
  for (const RichTextRun& r : Parse(text)) plain += r.text;
  return plain;
}

}  // namespace engine
