/*
 * Draws the game's sprites from plain shapes and icon font glyphs. A static initialiser registers
 * one drawing function per name prefix with the sprite library; each function receives a painter,
 * a rectangle, a tint and the sprite's name, and picks its shape and colours from that name.
 * Pictures that must keep their proportions go through Pen, which maps unit coordinates onto a
 * centred square and applies the tint, while tiles, cards, tabs and landscapes fill the whole
 * rectangle and multiply in the tint themselves. Names without a registered drawing end in
 * SimpleLook.
 */
#include "core/ui/SpriteArt.h"

#include "core/ui/UiSprites.h"
#include "data/config/GameConfiguration.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIFonts.h"
#include "engine/ui/UIPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace varnok {

using engine::ui::Rgb;
using engine::ui::SpriteLibrary;
using engine::ui::UIPainter;
using engine::ui::UIRect;

namespace {

constexpr float kPi = 3.14159265358979f;

// CurrencyColor hands out the coin, gem and energy colours as well, so a change here also reaches
// its callers.
const glm::vec4 kCoin = Rgb(0xFFC733);
const glm::vec4 kCoinDark = Rgb(0xC98A12);
const glm::vec4 kGem = Rgb(0x3FE0F0);
const glm::vec4 kGemDark = Rgb(0x1B8FB8);
const glm::vec4 kEnergy = Rgb(0x58E06A);
const glm::vec4 kStone = Rgb(0x9AA4B8);
const glm::vec4 kStoneDark = Rgb(0x5C6478);
const glm::vec4 kWhite = Rgb(0xFFFFFF);
const glm::vec4 kInk = Rgb(0x171C2B);

// Draws in a square of unit coordinates (0..1, y up) centred in the sprite's rectangle.
struct Pen {
    // Held by reference, so a Pen must not outlive the painter; the drawing functions build one
    // per call.
    UIPainter& p;
    UIRect box;
    glm::vec4 tint;

    Pen(UIPainter& painter, const UIRect& r, const glm::vec4& t) : p(painter), tint(t) {
        // The shorter side decides: a 200 by 100 rectangle starting at the origin gives a box from
        // x 50 to 150 and y 0 to 100, so the picture is never stretched and the rest stays empty.
        const float side = std::min(r.Width(), r.Height());
        const glm::vec2 c = r.Center();
        box = {c - glm::vec2(side * 0.5f), c + glm::vec2(side * 0.5f)};
    }
    float S() const { return box.Width(); }
    // In that same box, P(0.25, 0.5) is (50 + 25, 0 + 50), which is (75, 50).
    glm::vec2 P(float x, float y) const { return box.min + glm::vec2(x, y) * S(); }
    // Multiplies channel by channel, alpha included, so a tint with alpha 0.5 halves the opacity
    // of each shape.
    glm::vec4 C(const glm::vec4& c) const { return c * tint; }
    // Corner radii and stroke widths are fractions of the side too: 0.05 is 5 when the side is
    // 100.
    void Rect(float x0, float y0, float x1, float y1, const glm::vec4& c, float radius = 0.0f) const {
        p.FillRect({P(x0, y0), P(x1, y1)}, C(c), radius * S());
    }
    void Circle(float x, float y, float r, const glm::vec4& c) const { p.FillCircle(P(x, y), r * S(), C(c)); }
    void Ring(float x, float y, float r, const glm::vec4& c, float w) const { p.StrokeCircle(P(x, y), r * S(), C(c), w * S()); }
    void Poly(std::initializer_list<glm::vec2> pts, const glm::vec4& c) const {
        // The outline goes to a convex fill, so a shape with notches has to be split by its
        // caller, as Star does.
        std::vector<glm::vec2> out;
        for (const glm::vec2& q : pts) out.push_back(P(q.x, q.y));
        p.FillConvex(out, C(c));
    }
    void Line(float x0, float y0, float x1, float y1, const glm::vec4& c, float w) const {
        p.Line(P(x0, y0), P(x1, y1), C(c), w * S());
    }
    // A glyph of the icon font, centred at (x, y) and `h` high.
    void Glyph(const char* utf8, float x, float y, float h, const glm::vec4& c) const {
        // Without an icon font only the glyph is left out; the shapes around it are still drawn.
        ImFont* font = p.Fonts().Icons();
        if (!font) return;
        const float px = h * S();
        // The huge maximum width and the zero wrap width make ImGui measure the text as one uncut
        // line.
        const ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0.0f, utf8);
        const glm::vec2 at = P(x, y);
        // The text position is its top left corner, and y points up, so centring subtracts half
        // the width but adds half the height.
        p.Text(font, px, {at.x - size.x * 0.5f, at.y + size.y * 0.5f}, C(c), utf8, nullptr);
    }
    void Star(float x, float y, float outer, float inner, int points, const glm::vec4& c) const {
        // A star as triangles from its centre, since it is not convex.
        for (int i = 0; i < points * 2; ++i) {
            // The first tip points straight up, at pi / 2. Five points make ten steps of 36
            // degrees, with even steps going from a tip to a notch and odd ones from a notch back
            // to a tip.
            const float a0 = kPi / 2.0f + static_cast<float>(i) * kPi / static_cast<float>(points);
            const float a1 = a0 + kPi / static_cast<float>(points);
            const float r0 = i % 2 == 0 ? outer : inner;
            const float r1 = i % 2 == 0 ? inner : outer;
            Poly({{x, y}, {x + std::cos(a0) * r0, y + std::sin(a0) * r0}, {x + std::cos(a1) * r1, y + std::sin(a1) * r1}}, c);
        }
    }
};

// t = 0 gives a and t = 1 gives b; t is not clamped, and alpha is blended along with the colour.
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

std::string Tail(const std::string& name) {
    // "Icons/Towers/Mortar" gives "Mortar". A name without a slash comes back whole, and one that
    // ends in a slash gives an empty string.
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Case matters and a match anywhere counts, so callers must test a longer word before a shorter
// one that it contains.
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

void Coin(const Pen& pen, float x = 0.5f, float y = 0.5f, float r = 0.42f) {
    // The dark disc goes first and sits slightly lower, so a thin rim stays visible below the
    // coin. At the default size it reaches down to 0.5 - 0.0336 - 0.42, about 0.046, still inside
    // the square.
    pen.Circle(x, y - r * 0.08f, r, kCoinDark);
    pen.Circle(x, y, r, kCoin);
    pen.Ring(x, y, r * 0.72f, kCoinDark, r * 0.1f);
    pen.Rect(x - r * 0.12f, y - r * 0.42f, x + r * 0.12f, y + r * 0.42f, kCoinDark, r * 0.06f);
}

void Gem(const Pen& pen, float x = 0.5f, float y = 0.5f, float r = 0.42f) {
    // Three layers, each over the last: a dark outline, a smaller bright body that leaves the
    // outline as an edge, and a pale facet at the top.
    pen.Poly({{x - r, y + r * 0.3f}, {x - r * 0.55f, y + r * 0.8f}, {x + r * 0.55f, y + r * 0.8f}, {x + r, y + r * 0.3f}, {x, y - r}},
             kGemDark);
    pen.Poly({{x - r * 0.8f, y + r * 0.3f}, {x - r * 0.45f, y + r * 0.68f}, {x + r * 0.45f, y + r * 0.68f}, {x + r * 0.8f, y + r * 0.3f},
              {x, y - r * 0.8f}},
             kGem);
    pen.Poly({{x - r * 0.45f, y + r * 0.68f}, {x, y + r * 0.3f}, {x + r * 0.45f, y + r * 0.68f}}, Mix(kGem, kWhite, 0.55f));
}

void Bolt(const Pen& pen, float x = 0.5f, float y = 0.5f, float r = 0.45f) {
    pen.Poly({{x + r * 0.25f, y + r}, {x - r * 0.55f, y - r * 0.1f}, {x + r * 0.05f, y - r * 0.1f}}, kEnergy);
    pen.Poly({{x - r * 0.05f, y + r * 0.1f}, {x + r * 0.55f, y + r * 0.1f}, {x - r * 0.25f, y - r}}, kEnergy);
    pen.Poly({{x - r * 0.55f, y - r * 0.1f}, {x + r * 0.55f, y + r * 0.1f}, {x + r * 0.05f, y - r * 0.1f}, {x - r * 0.05f, y + r * 0.1f}},
             kEnergy);
}

void Currency(UIPainter& p, const UIRect& r, const glm::vec4& t, const std::string& name) {
    const Pen pen(p, r, t);
    const bool particle = Has(name, "Particle");
    const float size = particle ? 0.3f : 0.42f;
    // The whole name is searched here, and whatever is neither a gem nor energy shows as a coin.
    if (Has(name, "Gem")) Gem(pen, 0.5f, 0.5f, size);
    else if (Has(name, "Energy")) Bolt(pen, 0.5f, 0.5f, size + 0.03f);
    else Coin(pen, 0.5f, 0.5f, size);
}

// A tile behind a reward: a soft rounded square in the reward's colour.
glm::vec4 BackgroundColor(const std::string& tail) {
    // Looked up by exact match, unlike the substring tests elsewhere: "Coin" finds its colour,
    // while "Coins" would get the grey default.
    static const std::map<std::string, unsigned> colors = {
        {"Coin", 0x8A6414}, {"Gem", 0x166A86}, {"Energy", 0x1F6E33}, {"Fragment", 0x5B3E96}, {"Key", 0x6B6F80},
        {"Reward", 0x8A3D2C}, {"Shop", 0x2E4A7A}, {"Normal", 0x4B5563}, {"Good", 0x1E4FA0}, {"Better", 0x6D28D9},
        {"Excellent", 0xB45309}};
    auto it = colors.find(tail);
    return it == colors.end() ? Rgb(0x3A4258) : Rgb(it->second);
}

void Background(UIPainter& p, const UIRect& r, const glm::vec4& t, const std::string& name) {
    const glm::vec4 c = BackgroundColor(Tail(name));
    const float radius = std::min(r.Width(), r.Height()) * 0.18f;
    p.FillRect(r, Mix(c, kInk, 0.35f) * t, radius);
    // Both axes are inset by a share of the width, so the rim is equally thick all round: a 200 by
    // 100 tile loses 10 on each side.
    UIRect inner{r.min + glm::vec2(r.Width() * 0.05f), r.max - glm::vec2(r.Width() * 0.05f)};
    p.FillRect(inner, c * t, radius * 0.85f);
    // With y pointing up, running from the centre to the maximum covers the upper half.
    UIRect shine{{inner.min.x, inner.Center().y}, inner.max};
    p.FillRect(shine, glm::vec4(1, 1, 1, 0.08f) * t, radius * 0.85f);
}

glm::vec4 TowerColor(const std::string& tail) {
    // The first match wins, and a name that matches none gets stone, which suits the keep that
    // Tower draws in that case.
    if (Has(tail, "MachineGun")) return Rgb(0x8BA3B8);
    if (Has(tail, "Rocket") || Has(tail, "Missile")) return Rgb(0xE0614B);
    if (Has(tail, "Mortar")) return Rgb(0x8C7A5B);
    if (Has(tail, "Catapult")) return Rgb(0xB07D48);
    if (Has(tail, "Grenade")) return Rgb(0x6E9A4E);
    if (Has(tail, "Flame")) return Rgb(0xF28C28);
    if (Has(tail, "Laser")) return Rgb(0xE04BD0);
    if (Has(tail, "Ice")) return Rgb(0x7FD6F5);
    if (Has(tail, "Tesla")) return Rgb(0xF5D742);
    return kStone;
}

// A tower seen from the side: a stone base and the top that tells the kinds apart.
void Tower(const Pen& pen, const std::string& tail) {
    // The tests below mirror those in TowerColor. A new kind needs a branch in both, or it comes
    // out as a grey keep.
    const glm::vec4 c = TowerColor(tail);
    const glm::vec4 dark = Mix(c, kInk, 0.45f);
    pen.Poly({{0.2f, 0.08f}, {0.8f, 0.08f}, {0.7f, 0.36f}, {0.3f, 0.36f}}, kStoneDark);
    // This band ends at y 0.4; a new top has to start at about that height to stand on the base.
    pen.Rect(0.26f, 0.3f, 0.74f, 0.4f, kStone, 0.03f);
    if (Has(tail, "MachineGun")) {
        pen.Rect(0.3f, 0.4f, 0.7f, 0.62f, c, 0.06f);
        pen.Rect(0.5f, 0.5f, 0.95f, 0.55f, dark, 0.02f);
        pen.Rect(0.5f, 0.58f, 0.95f, 0.63f, dark, 0.02f);
    } else if (Has(tail, "Rocket") || Has(tail, "Missile")) {
        pen.Rect(0.3f, 0.4f, 0.62f, 0.55f, dark, 0.04f);
        pen.Rect(0.22f, 0.55f, 0.42f, 0.9f, c, 0.08f);
        pen.Rect(0.5f, 0.55f, 0.7f, 0.9f, c, 0.08f);
        pen.Circle(0.32f, 0.9f, 0.07f, Rgb(0xFFE3D8));
        pen.Circle(0.6f, 0.9f, 0.07f, Rgb(0xFFE3D8));
    } else if (Has(tail, "Mortar")) {
        pen.Poly({{0.24f, 0.4f}, {0.76f, 0.4f}, {0.68f, 0.72f}, {0.32f, 0.72f}}, c);
        pen.Circle(0.5f, 0.72f, 0.17f, dark);
        pen.Circle(0.5f, 0.72f, 0.1f, kInk);
    } else if (Has(tail, "Catapult")) {
        pen.Rect(0.3f, 0.4f, 0.7f, 0.5f, dark, 0.02f);
        pen.Line(0.4f, 0.45f, 0.8f, 0.88f, c, 0.07f);
        pen.Circle(0.82f, 0.88f, 0.09f, Rgb(0x7A7F8C));
        pen.Rect(0.34f, 0.5f, 0.42f, 0.66f, c, 0.02f);
    } else if (Has(tail, "Grenade")) {
        pen.Circle(0.5f, 0.6f, 0.22f, c);
        for (int i = 0; i < 3; ++i) {
            // The three barrels are centred at y 0.5, 0.6 and 0.7.
            const float y = 0.5f + static_cast<float>(i) * 0.1f;
            pen.Rect(0.6f, y - 0.03f, 0.92f, y + 0.03f, dark, 0.02f);
        }
    } else if (Has(tail, "Flame")) {
        pen.Rect(0.26f, 0.4f, 0.5f, 0.78f, Rgb(0xC0392B), 0.1f);
        pen.Rect(0.5f, 0.52f, 0.84f, 0.6f, dark, 0.02f);
        pen.Poly({{0.84f, 0.5f}, {0.96f, 0.56f}, {0.84f, 0.66f}}, c);
    } else if (Has(tail, "Laser")) {
        pen.Rect(0.44f, 0.4f, 0.56f, 0.56f, dark, 0.02f);
        pen.Circle(0.5f, 0.7f, 0.22f, c);
        pen.Circle(0.5f, 0.7f, 0.12f, Rgb(0xFFD6F8));
    } else if (Has(tail, "Ice")) {
        pen.Poly({{0.5f, 0.95f}, {0.68f, 0.64f}, {0.5f, 0.4f}, {0.32f, 0.64f}}, c);
        pen.Poly({{0.5f, 0.95f}, {0.58f, 0.66f}, {0.5f, 0.44f}}, Mix(c, kWhite, 0.5f));
    } else if (Has(tail, "Tesla")) {
        for (int i = 0; i < 4; ++i) {
            // The coils start at y 0.44, 0.53, 0.62 and 0.71; each is 0.05 high, which leaves gaps
            // of 0.04.
            const float y = 0.44f + static_cast<float>(i) * 0.09f;
            pen.Rect(0.36f, y, 0.64f, y + 0.05f, Rgb(0xC47F2C), 0.02f);
        }
        // Drawn after the coils, so the rod runs in front of them.
        pen.Rect(0.47f, 0.4f, 0.53f, 0.8f, dark, 0.02f);
        pen.Circle(0.5f, 0.84f, 0.11f, c);
    } else {
        // The base building's gun: a small keep.
        pen.Rect(0.3f, 0.4f, 0.7f, 0.78f, kStone, 0.02f);
        // The battlements span x 0.3 to 0.38, 0.46 to 0.54 and 0.62 to 0.7, so the outer two end
        // flush with the wall.
        for (int i = 0; i < 3; ++i) pen.Rect(0.3f + static_cast<float>(i) * 0.16f, 0.78f, 0.38f + static_cast<float>(i) * 0.16f, 0.88f, kStone);
    }
}

void TowerIcon(UIPainter& p, const UIRect& r, const glm::vec4& t, const std::string& name) { Tower(Pen(p, r, t), Tail(name)); }

// A fragment: a torn piece of a tower card.
void Fragment(UIPainter& p, const UIRect& r, const glm::vec4& t, const std::string& name) {
    const Pen pen(p, r, t);
    // A name without a tower kind, such as the "Random" that Shop passes in, gives a
    // stone-coloured piece.
    const glm::vec4 c = TowerColor(Tail(name));
    pen.Poly({{0.2f, 0.12f}, {0.82f, 0.2f}, {0.88f, 0.7f}, {0.6f, 0.92f}, {0.14f, 0.8f}}, Mix(c, kInk, 0.3f));
    // Slightly smaller than the shape beneath it, which stays visible as a dark edge.
    pen.Poly({{0.26f, 0.2f}, {0.76f, 0.26f}, {0.8f, 0.66f}, {0.58f, 0.84f}, {0.2f, 0.74f}}, c);
    pen.Glyph("\xE2\x9A\x99", 0.5f, 0.52f, 0.42f, Mix(c, kInk, 0.55f)); // ⚙
}

void Chest(const Pen& pen, const glm::vec4& wood, const glm::vec4& trim) {
    pen.Rect(0.14f, 0.16f, 0.86f, 0.56f, wood, 0.05f);
    pen.Rect(0.14f, 0.56f, 0.86f, 0.78f, Mix(wood, kWhite, 0.12f), 0.12f);
    // Covers the seam at y 0.56 where body and lid meet, so it has to come after both.
    pen.Rect(0.14f, 0.52f, 0.86f, 0.6f, trim, 0.02f);
    pen.Rect(0.44f, 0.4f, 0.56f, 0.62f, trim, 0.03f);
    pen.Rect(0.22f, 0.16f, 0.3f, 0.78f, trim, 0.0f);
    pen.Rect(0.7f, 0.16f, 0.78f, 0.78f, trim, 0.0f);
}

void Key(const Pen& pen, const glm::vec4& c) {
    pen.Ring(0.34f, 0.62f, 0.16f, c, 0.08f);
    pen.Line(0.46f, 0.52f, 0.84f, 0.2f, c, 0.08f);
    // The teeth start on the shaft: at x 0.7 its height is 0.52 - 0.32 * 0.24 / 0.38, about 0.32.
    pen.Line(0.7f, 0.32f, 0.78f, 0.4f, c, 0.07f);
    pen.Line(0.78f, 0.25f, 0.86f, 0.33f, c, 0.07f);
}

void Shop(UIPainter& p, const UIRect& r, const glm::vec4& t, const std::string& name) {
    const Pen pen(p, r, t);
    const std::string tail = Tail(name);
    if (Has(tail, "CoinPack")) {
        // The last character sets the number of small coins: "CoinPack4" gives 4. The clamp
        // catches a name without a digit, since 'k' - '0' is 59 and becomes 6.
        const int n = std::clamp(tail.back() - '0', 1, 6);
        for (int i = 0; i < n; ++i) {
            // Three columns at x 0.3, 0.5 and 0.7, with rows at y 0.3 and 0.48. The row comes from
            // integer division, so the fourth coin, i = 3, starts the second row.
            const float x = 0.3f + 0.4f * static_cast<float>(i % 3) / 2.0f;
            const float y = 0.3f + 0.18f * static_cast<float>(i / 3);
            Coin(pen, x, y, 0.17f);
        }
        // One large coin goes on top for each pack size.
        Coin(pen, 0.5f, 0.58f, 0.26f);
    } else if (Has(tail, "GemPack")) {
        Gem(pen, 0.34f, 0.36f, 0.2f);
        Gem(pen, 0.66f, 0.36f, 0.2f);
        Gem(pen, 0.5f, 0.6f, 0.28f);
    } else if (Has(tail, "Energy")) {
        Bolt(pen, 0.5f, 0.5f, 0.4f);
        if (Has(tail, "Gems")) Gem(pen, 0.78f, 0.22f, 0.16f);
    } else if (Has(tail, "LegendaryChest") || Has(tail, "SpecialChest")) {
        // Tested before the plain chest, because these names contain "Chest" as well and would
        // otherwise be drawn in wood.
        Chest(pen, Rgb(0x6D28D9), kCoin);
    } else if (Has(tail, "Chest")) {
        Chest(pen, Rgb(0x8A5A2B), kStone);
    } else if (Has(tail, "Fragment")) {
        // Fragment builds its own Pen from the same rectangle, so it needs the painter and the
        // tint rather than this pen.
        Fragment(p, r, t, "Icons/Fragments/Random");
    } else if (Has(tail, "ChapterPack") || Has(tail, "BeginnerPack")) {
        pen.Rect(0.18f, 0.14f, 0.82f, 0.74f, Rgb(0xB83A5E), 0.08f);
        pen.Rect(0.45f, 0.14f, 0.55f, 0.74f, kCoin);
        pen.Rect(0.18f, 0.4f, 0.82f, 0.48f, kCoin);
        pen.Circle(0.4f, 0.8f, 0.09f, kCoin);
        pen.Circle(0.6f, 0.8f, 0.09f, kCoin);
    } else {
        pen.Star(0.5f, 0.5f, 0.4f, 0.18f, 5, kCoin);
    }
}

void Reward(UIPainter& p, const UIRect& r, const glm::vec4& t, const std::string& name) {
    const Pen pen(p, r, t);
    if (Has(name, "Random")) {
        pen.Rect(0.2f, 0.2f, 0.8f, 0.8f, Rgb(0x5B3E96), 0.12f);
        pen.Glyph("?", 0.5f, 0.5f, 0.5f, kWhite);
    } else {
        // Each reward not marked random looks the same, a wooden chest with gold trim.
        Chest(pen, Rgb(0x8A5A2B), kCoin);
    }
}

void KeyIcon(UIPainter& p, const UIRect& r, const glm::vec4& t, const std::string& name) {
    Key(Pen(p, r, t), Has(name, "Gold") ? kCoin : Rgb(0xD7DCE6));
}

// Perks and stats: a glyph on a small disc, in a colour per kind.
void Symbol(UIPainter& p, const UIRect& r, const glm::vec4& t, const std::string& name) {
    const Pen pen(p, r, t);
    const std::string tail = Tail(name);
    struct Look {
        const char* glyph;
        unsigned color;
    };
    // Perks and stats share this table, so a tail such as "Damage" looks the same under either
    // prefix. The glyphs are UTF-8 bytes and show only if the icon font contains them.
    static const std::map<std::string, Look> looks = {
        {"Damage", {"\xE2\x9A\x94", 0xE0614B}},  {"Range", {"\xE2\x97\x8E", 0x58B0F0}},   {"Speed", {"\xE2\x96\xB6", 0x58E06A}},
        {"Critical", {"\xE2\x9C\xB8", 0xF5D742}}, {"Blast", {"\xE2\x9C\xBA", 0xF28C28}},   {"Health", {"\xE2\x99\xA5", 0xE04B6A}},
        {"Coins", {"\xE2\x97\x89", 0xFFC733}},    {"CardStarter", {"\xE2\x98\x85", 0xB794F4}}, {"CardReRoll", {"\xE2\x86\xBB", 0x7FD6F5}},
        {"CardFourth", {"\xE2\x9D\xB9", 0xF5D742}}};
    auto it = looks.find(tail);
    // A tail not in the table gets a pale star instead of an empty disc.
    const Look look = it == looks.end() ? Look{"\xE2\x98\x85", 0xB3BDD1} : it->second;
    // The disc is the glyph's own colour darkened towards ink, which keeps the glyph readable on
    // it.
    pen.Circle(0.5f, 0.5f, 0.46f, Mix(Rgb(look.color), kInk, 0.6f));
    pen.Ring(0.5f, 0.5f, 0.44f, Rgb(look.color), 0.05f);
    pen.Glyph(look.glyph, 0.5f, 0.5f, 0.56f, Rgb(look.color));
}

// A world as a small landscape in its colours.
void Level(UIPainter& p, const UIRect& r, const glm::vec4& t, const std::string& name) {
    struct Look {
        unsigned sky, far, near, detail;
    };
    static const std::map<std::string, Look> looks = {
        {"Forest", {0x7EC8E3, 0x3F8F4A, 0x2D6B36, 0x1E4D26}},   {"Desert", {0xF6C98B, 0xE0A458, 0xC98A3E, 0x5E8C3A}},
        {"Dungeon", {0x3B3552, 0x5A5270, 0x463F5C, 0xF28C28}},  {"Arctic", {0xBFE6F5, 0xE8F4FA, 0xD0E6F0, 0x7FB2CC}},
        {"Tutorial", {0x8FD3F0, 0x6FBF5A, 0x54A344, 0x8C6A4A}}, {"DailyChallenge", {0x4B2A6E, 0x7A3F8F, 0x5C2E70, 0xF5D742}}};
    std::string tail = Tail(name);
    // "ForestImage" is cut to "Forest", so both names share one entry; a tail that is just "Image"
    // is kept as it is.
    if (tail.size() > 5 && tail.compare(tail.size() - 5, 5, "Image") == 0) tail.resize(tail.size() - 5);
    auto it = looks.find(tail);
    // An unknown world gets the same colours as "Tutorial".
    const Look look = it == looks.end() ? Look{0x8FD3F0, 0x6FBF5A, 0x54A344, 0x8C6A4A} : it->second;
    const float radius = std::min(r.Width(), r.Height()) * 0.12f;
    p.FillRect(r, Rgb(look.sky) * t, radius);
    // The hills are large circles centred below the rectangle and would spill out of it. Nothing
    // between here and PopClip may return early, or the clip would stay in force for later
    // drawing.
    p.PushClip(r);
    const float w = r.Width(), h = r.Height();
    p.FillCircle({r.min.x + w * 0.78f, r.min.y + h * 0.76f}, h * 0.1f, Mix(Rgb(0xFFF3C4), Rgb(look.sky), 0.2f) * t);
    // This hill peaks at -0.35 + 0.85 = 0.5 of the height; the next two reach 0.4 and 0.25, so the
    // near one leaves the far ones visible behind it.
    p.FillCircle({r.min.x + w * 0.2f, r.min.y - h * 0.35f}, h * 0.85f, Rgb(look.far) * t);
    p.FillCircle({r.min.x + w * 0.85f, r.min.y - h * 0.45f}, h * 0.85f, Rgb(look.far) * t);
    p.FillCircle({r.min.x + w * 0.5f, r.min.y - h * 0.9f}, h * 1.15f, Rgb(look.near) * t);
    // A winding path and a few trees, rocks or crystals in the world's detail colour.
    p.Line({r.min.x + w * 0.1f, r.min.y}, {r.min.x + w * 0.45f, r.min.y + h * 0.2f}, Rgb(0xD9C49A) * t, h * 0.05f);
    p.Line({r.min.x + w * 0.45f, r.min.y + h * 0.2f}, {r.min.x + w * 0.62f, r.min.y + h * 0.1f}, Rgb(0xD9C49A) * t, h * 0.05f);
    for (int i = 0; i < 4; ++i) {
        // The four triangles stand at 16, 38, 60 and 82 percent of the width, with their feet
        // alternating between 0.28 and 0.33 of the height.
        const float x = r.min.x + w * (0.16f + 0.22f * static_cast<float>(i));
        const float y = r.min.y + h * (0.28f + 0.05f * static_cast<float>(i % 2));
        p.FillConvex({{x - h * 0.06f, y}, {x + h * 0.06f, y}, {x, y + h * 0.18f}}, Rgb(look.detail) * t);
    }
    p.PopClip();
}

glm::vec4 TierColor(const std::string& tierName, glm::vec4 fallback) {
    const GameConfiguration* config = GameConfiguration::Instance();
    // Sprites may be drawn before the configuration has loaded, so the caller's fallback stands
    // in. The tier is looked up again on each call, and the real colour is used once it is
    // available.
    if (!config || !config->IsLoaded()) return fallback;
    for (const auto& spec : config->ItemConfiguration()._tierSpecifications) {
        // Empty entries are skipped, and the first specification whose tier name matches decides.
        if (spec && ToString(spec->Tier) == tierName) return spec->Color;
    }
    return fallback;
}

std::string TierOf(const std::string& tail, const char* prefix) {
    // "FrameRare" with the prefix "Frame" gives "Rare"; a tail without the prefix is returned
    // unchanged.
    return tail.compare(0, std::char_traits<char>::length(prefix), prefix) == 0 ? tail.substr(std::char_traits<char>::length(prefix)) : tail;
}

// Card frames and card backgrounds in the tier's colour.
void CardFrame(UIPainter& p, const UIRect& r, const glm::vec4& t, const std::string& name) {
    const std::string tail = Tail(name);
    const float radius = std::min(r.Width(), r.Height()) * 0.1f;
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test.
    if (tail.rfind("Frame", 0) == 0) {
        const glm::vec4 c = TierColor(TierOf(tail, "Frame"), kStone);
        p.FillRect(r, Mix(c, kInk, 0.55f) * t, radius);
        // The border never gets thinner than 2: a shorter side of 30 would give 1.5, while one of
        // 100 gives 5.
        p.StrokeRect(r, c * t, radius, std::max(2.0f, std::min(r.Width(), r.Height()) * 0.05f));
        UIRect top{{r.min.x, r.Center().y}, r.max};
        p.FillRect(top, glm::vec4(c.r, c.g, c.b, 0.18f) * t, radius);
    } else if (tail.rfind("Background", 0) == 0) {
        const glm::vec4 c = TierColor(TierOf(tail, "Background"), Rgb(0x3A4258));
        p.FillRect(r, Mix(c, kInk, 0.3f) * t, radius);
    } else {
        p.FillRect(r, Rgb(0x3A4258) * t, radius);
    }
}

// The tab bar's button backgrounds.
void Tab(UIPainter& p, const UIRect& r, const glm::vec4& t, const std::string& name) {
    const float radius = std::min(r.Width(), r.Height()) * 0.3f;
    // A name without this word is drawn as the selected tab.
    if (Has(name, "Deselected")) {
        p.FillRect(r, Rgb(0x2A3350) * t, radius);
    } else {
        p.FillRect(r, Rgb(0xC98A12) * t, radius);
        // The face stops 8 percent short of the top, so the darker gold beneath shows there as a
        // strip.
        UIRect inner{r.min, {r.max.x, r.max.y - r.Height() * 0.08f}};
        p.FillRect(inner, Rgb(0xFFC733) * t, radius);
    }
}

// A padlock over a world not yet unlocked.
void Lock(UIPainter& p, const UIRect& r, const glm::vec4& t, const std::string&) {
    const Pen pen(p, r, t);
    // The shackle comes first so that the body hides its lower part: the ring reaches down to
    // about 0.42, and the body's top is at 0.58.
    pen.Ring(0.5f, 0.62f, 0.2f, Rgb(0xD7DCE6), 0.08f);
    pen.Rect(0.22f, 0.1f, 0.78f, 0.58f, kCoin, 0.08f);
    pen.Rect(0.22f, 0.1f, 0.78f, 0.2f, kCoinDark, 0.06f);
    pen.Circle(0.5f, 0.4f, 0.07f, kInk);
    pen.Rect(0.47f, 0.22f, 0.53f, 0.38f, kInk, 0.02f);
}

// Names without a drawing here keep the glyph or plain colour of the sprite looks' data.
void SimpleLook(UIPainter& p, const UIRect& r, const glm::vec4& t, const std::string& name) {
    // The lookup uses the full name, not just the part after the last slash.
    const UiSprites::Look look = UiSprites::Current().Find(name);
    if (look.glyph.empty()) {
        p.FillRect(r, look.color * t, std::min(r.Width(), r.Height()) * 0.15f);
        return;
    }
    Pen(p, r, t).Glyph(look.glyph.c_str(), 0.5f, 0.5f, look.scale, look.color);
}

} // namespace

void SpriteArt::RegisterAll() {
    // Catches names that match none of the registrations below.
    SpriteLibrary::SetFallback(&SimpleLook);
    SpriteLibrary::RegisterPrefix("Icons/Currencies/", &Currency);
    SpriteLibrary::RegisterPrefix("Icons/Backgrounds/", &Background);
    SpriteLibrary::RegisterPrefix("Icons/Towers/", &TowerIcon);
    SpriteLibrary::RegisterPrefix("Icons/Fragments/", &Fragment);
    SpriteLibrary::RegisterPrefix("Icons/Shop/", &Shop);
    SpriteLibrary::RegisterPrefix("Icons/Rewards/", &Reward);
    SpriteLibrary::RegisterPrefix("Icons/Keys/", &KeyIcon);
    SpriteLibrary::RegisterPrefix("Icons/Perks/", &Symbol);
    SpriteLibrary::RegisterPrefix("Icons/Stats/", &Symbol);
    SpriteLibrary::RegisterPrefix("Levels/", &Level);
    // With no slash at the end, this prefix also covers names that continue directly, such as
    // "Cards/FrameRare". CardFrame serves both card prefixes and tells them apart by the tail.
    SpriteLibrary::RegisterPrefix("Cards/Frame", &CardFrame);
    SpriteLibrary::RegisterPrefix("Cards/Background", &CardFrame);
    SpriteLibrary::RegisterPrefix("UI/Tab", &Tab);
    // Registered as one exact name, not as a prefix.
    SpriteLibrary::Register("UI/Lock", &Lock);
}

glm::vec4 SpriteArt::CurrencyColor(const std::string& resourceType) {
    // Compares the exact type name, unlike the sprite drawing, which searches for a part of it;
    // any other type gets the coin colour.
    if (resourceType == "Gem") return kGem;
    if (resourceType == "Energy") return kEnergy;
    return kCoin;
}

namespace {
// The pictures are there before the first frame is drawn.
const bool registered = [] {
    // Initialising this constant is what triggers the registration, so no start-up code has to
    // call it.
    SpriteArt::RegisterAll();
    return true;
}();
} // namespace

} // namespace varnok
