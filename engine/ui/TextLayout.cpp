/*
 * Turns tagged text into measured lines of styled runs. Parse first splits the text into spans of
 * one colour and weight, then Layout walks them word by word, measures each piece and either adds
 * it to the last line or starts a new one. Drawing needs no further measuring, since each run
 * carries its offset and width. Sizes are in pixels throughout.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/UIFonts.h"

#include <imgui.h>

#include <cctype>
#include <cmath>
#include <map>

namespace engine::ui {

namespace {

const std::map<std::string, unsigned>& NamedColors() {
    // "green" is a lighter green than the web's #008000, which cannot be read on the game's
    // dark cards.
    static const std::map<std::string, unsigned> names = {
        {"aqua", 0x00FFFF},  {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
        {"cyan", 0x00FFFF},  {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x4CD964},
        {"grey", 0x808080},  {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
        {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},
        {"orange", 0xFFA500}, {"purple", 0x800080},  {"red", 0xFF0000},       {"silver", 0xC0C0C0},
        {"teal", 0x008080},  {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
    };
    return names;
}

// Returns -1 for anything that is not a hex digit, which ParseColor uses to reject the colour.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Length of the UTF-8 sequence starting with this byte.
size_t CharLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

} // namespace

bool TextLayout::ParseColor(const std::string& raw, glm::vec4& out) {
    std::string v = raw;
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        // Seven characters are # and RRGGBB, nine add AA. Without AA, alpha keeps its initial 1.
        if (v.size() != 7 && v.size() != 9) return false;
        float c[4] = {1, 1, 1, 1};
        // i steps over digit pairs, with the # shifting each by one: for "#4CD964", i = 0 reads
        // "4C", which is 76 and gives 76 / 255 = 0.298 for red.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            int hi = Hex(v[i + 1]);
            int lo = i + 2 < v.size() ? Hex(v[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    std::string lower;
    for (char ch : v) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto it = NamedColors().find(lower);
    if (it == NamedColors().end()) return false;
    // Unpacks 0xRRGGBB: orange, 0xFFA500, gives 255, 165 and 0 before the division.
    unsigned h = it->second;
    out = {static_cast<float>((h >> 16) & 0xFF) / 255.0f, static_cast<float>((h >> 8) & 0xFF) / 255.0f,
           static_cast<float>(h & 0xFF) / 255.0f, 1.0f};
    return true;
}

std::vector<TextLayout::Span> TextLayout::Parse(const std::string& text, const glm::vec4& color, bool bold,
                                                bool richText) {
    std::vector<Span> spans;
    // The bottom entry is the base colour. Closing tags pop only while more than one entry is
    // left, so back() is valid throughout.
    std::vector<glm::vec4> colors{color};
    int boldDepth = bold ? 1 : 0;
    std::string current;
    // Stores the gathered text under the style in force, so it must run before a tag changes the
    // colour or the bold depth. Text whose style equals the last span's is joined to it, as in
    // "a<b></b>b", which gives one span.
    auto flush = [&] {
        if (current.empty()) return;
        if (!spans.empty() && spans.back().color == colors.back() && spans.back().bold == (boldDepth > 0)) {
            spans.back().text += current;
        } else {
            spans.push_back({current, colors.back(), boldDepth > 0});
        }
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                glm::vec4 c;
                if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > (bold ? 1 : 0)) {
                    flush();
                    --boldDepth;
                } else if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if ((tag == "/color" || tag.rfind("/color=", 0) == 0) && colors.size() > 1) {
                    // Some texts close a colour with its name ("</color=green>"); it closes
                    // the open colour all the same.
                    flush();
                    colors.pop_back();
                } else {
                    // Only the "<" is then taken as text and the scan resumes right after it, so a
                    // valid tag further on is still found.
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        current += text[i];
        ++i;
    }
    flush();
    return spans;
}

float TextLayout::Measure(UIFonts& fonts, float px, bool bold, const std::string& s) {
    if (s.empty()) return 0.0f;
    ImFont* f = fonts.Pick(px, bold);
    // With no font the width is estimated per byte: 4 bytes at 20 pixels give 44.
    if (!f) return static_cast<float>(s.size()) * px * 0.55f;
    return f->CalcTextSizeA(px, 1e9f, 0.0f, s.c_str(), s.c_str() + s.size()).x;
}

TextLayout::Result TextLayout::Layout(const std::string& text, const Style& style, UIFonts& fonts) {
    Result result;
    // A pixel size of 24 at spacing 1 gives 28.8, rounded to 29.
    result.lineHeight = std::round(style.pixelSize * 1.2f * style.lineSpacing);
    const float limit = style.wrapWidth > 0.0f ? style.wrapWidth : 1e30f;
    std::vector<Span> spans = Parse(text, style.color, style.bold, style.richText);

    // There is at least one line from the start, so place can use back() and empty text is still
    // one line high.
    result.lines.emplace_back();
    // A piece in the same style as the last run extends it; otherwise a new run starts at the
    // line's current width. The width is added last because the new run's x needs the old one.
    auto place = [&](const std::string& piece, const Span& span, float w) {
        Line& line = result.lines.back();
        if (!line.runs.empty() && line.runs.back().color == span.color && line.runs.back().bold == span.bold) {
            line.runs.back().text += piece;
            line.runs.back().width += w;
        } else {
            line.runs.push_back({piece, span.color, span.bold, line.width, w});
        }
        line.width += w;
    };
    auto newLine = [&] {
        // Trailing blanks take no room at a break.
        Line& line = result.lines.back();
        // Goes back through several runs if blanks end in different styles. It runs only at a
        // break, so the last line keeps its trailing blanks.
        while (!line.runs.empty() && !line.runs.back().text.empty() && line.runs.back().text.back() == ' ') {
            Run& r = line.runs.back();
            float w = Measure(fonts, style.pixelSize, r.bold, " ");
            r.text.pop_back();
            r.width -= w;
            line.width -= w;
            if (r.text.empty()) line.runs.pop_back();
        }
        result.lines.emplace_back();
    };

    for (const Span& span : spans) {
        size_t i = 0;
        const std::string& s = span.text;
        while (i < s.size()) {
            if (s[i] == '\n') {
                newLine();
                ++i;
                continue;
            }
            // A word and the blanks after it.
            size_t end = i;
            while (end < s.size() && s[end] != ' ' && s[end] != '\n') end += CharLength(static_cast<unsigned char>(s[end]));
            size_t blanks = end;
            while (blanks < s.size() && s[blanks] == ' ') ++blanks;
            std::string word = s.substr(i, end - i);
            std::string tail = s.substr(end, blanks - end);
            float ww = Measure(fonts, style.pixelSize, span.bold, word);
            Line& line = result.lines.back();
            // With a limit of 100, a line at 70 and a word of 40, 110 is too wide and the word
            // moves down. The blanks after a word are not counted. newLine may reallocate the
            // lines, so the reference above must not be used after this.
            if (line.width > 0.0f && line.width + ww > limit) newLine();
            if (ww > limit) {
                // A word wider than the line is broken between characters.
                size_t k = 0;
                std::string piece;
                while (k < word.size()) {
                    size_t n = CharLength(static_cast<unsigned char>(word[k]));
                    std::string next = piece + word.substr(k, n);
                    // The empty check lets a line take one character even if that alone is too
                    // wide; without it the loop would never end.
                    if (!piece.empty() && result.lines.back().width + Measure(fonts, style.pixelSize, span.bold, next) > limit) {
                        place(piece, span, Measure(fonts, style.pixelSize, span.bold, piece));
                        newLine();
                        piece.clear();
                        // k has not moved, so the same character is tried again on the new line.
                        continue;
                    }
                    piece = next;
                    k += n;
                }
                if (!piece.empty()) place(piece, span, Measure(fonts, style.pixelSize, span.bold, piece));
            } else if (!word.empty()) {
                place(word, span, ww);
            }
            // Blanks never cause a break themselves; they may run past the limit and are trimmed
            // if a break follows.
            if (!tail.empty()) place(tail, span, Measure(fonts, style.pixelSize, span.bold, tail));
            i = blanks;
        }
    }
    // Taken at the end, once breaks have trimmed the line widths.
    for (const Line& l : result.lines) result.size.x = std::max(result.size.x, l.width);
    result.size.y = result.lineHeight * static_cast<float>(result.lines.size());
    return result;
}

} // namespace engine::ui
