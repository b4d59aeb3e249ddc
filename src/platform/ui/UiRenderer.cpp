/*
 * Walks a canvas once per Draw and turns each visited placement into quads and text draws. Painter
 * picks a method by the element's type; elements are laid out in their own unscaled units, mapped
 * to canvas units through the placement, and turned into pixels last. Lengths go through Pixels
 * and points through CanvasToPixels, and the two must not be mixed. Text, wrapped or auto-sized,
 * depends on a measuring function that answers in canvas units, so the layout code needs no
 * knowledge of the screen.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/render/Renderer.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {

// Compared with the element's own alpha times the placement's; below it nothing is drawn, an
// image's shadow included.
constexpr float MinAlpha = 0.002F;
// Floor of the auto-size search: it is returned even when the text does not fit at this size.
constexpr float MinAutoSize = 8.0F;
constexpr const char* TrophyGlyph = "\xEF\x82\x91"; // U+F091

// Scales alpha only and leaves the colour channels as they are, so the result is not
// premultiplied.
glm::vec4 Faded(glm::vec4 colour, float alpha) { return {colour.r, colour.g, colour.b, colour.a * alpha}; }

// Common form of Text and RichText for PaintText. It holds views instead of copies, so it must not
// outlive the strings it was built from.
struct TextJob {
    std::string_view text;
    std::string_view family;
    glm::vec4 colour;
    float fontSize;
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    bool isWrapping;
    bool hasSprites;
};

class Painter {
public:
    Painter(Renderer& renderer, const Canvas& canvas) : renderer_(renderer), canvas_(canvas) { }

    void Paint(const Placement& p)
    {
        const glm::vec2 scale = p.CanvasScale();
        // Catches an axis scaled to nearly zero as well as a negative scale.
        if (scale.x < 1e-4F || scale.y < 1e-4F) {
            return;
        }
        // The first matching type wins, and an element of none of these types draws nothing.
        if (const auto* image = dynamic_cast<const Image*>(p.element)) {
            PaintImage(*image, p);
        } else if (const auto* text = dynamic_cast<const Text*>(p.element)) {
            const float size = text->isAutoSizing ? AutoSize(*text, p) : text->fontSize;
            // The last flag is hasSprites: plain text keeps a sprite tag as ordinary characters,
            // matching what AutoSize measured.
            PaintText({text->text, text->family, text->colour, size, text->horizontalAlignment, text->verticalAlignment,
                          text->isWrapping, false},
                p);
        } else if (const auto* rich = dynamic_cast<const RichText*>(p.element)) {
            PaintText({rich->text, rich->family, rich->colour, rich->fontSize, rich->horizontalAlignment,
                          rich->verticalAlignment, rich->isWrapping, true},
                p);
        } else if (const auto* icon = dynamic_cast<const Icon*>(p.element)) {
            PaintIcon(*icon, p);
        }
    }

private:
    float Pixels(float canvasUnits) const { return canvasUnits * canvas_.PixelsPerUnit(); }

    // Takes a centre in canvas units, while the renderer wants the corner in pixels, hence the
    // half size taken off after conversion.
    void Quad(glm::vec2 canvasCentre, glm::vec2 canvasSize, glm::vec4 colour, float radius, float softness)
    {
        UiQuad quad;
        quad.size = {Pixels(canvasSize.x), Pixels(canvasSize.y)};
        quad.position = canvas_.CanvasToPixels(canvasCentre) - quad.size * 0.5F;
        quad.colour = colour;
        quad.cornerRadius = Pixels(radius);
        quad.softness = Pixels(softness);
        renderer_.DrawQuad(quad);
    }

    void PaintImage(const Image& image, const Placement& p)
    {
        const float alpha = image.colour.a * p.alpha;
        if (alpha < MinAlpha) {
            return;
        }
        const glm::vec2 scale = p.CanvasScale();
        const glm::vec2 centre = p.CanvasCentre();
        const glm::vec2 size = p.CanvasSize();
        // The smaller scale keeps corners round under uneven scaling: radius 10 at scale (2, 1)
        // stays 10.
        const float radius = image.cornerRadius * std::min(scale.x, scale.y);
        // Drawn first so that the image covers it. It fades with the image as well: shadow alpha
        // 0.4, image 0.5 and placement 0.5 give 0.1.
        if (image.hasShadow) {
            const Shadow& shadow = image.shadow;
            Quad(centre + shadow.offset * scale, size, Faded(shadow.colour, alpha), radius + shadow.softness * 0.5F,
                shadow.softness * std::min(scale.x, scale.y));
        }
        // Passes the placement's alpha alone, because Faded already multiplies by the image's own;
        // the combined alpha would count that twice.
        Quad(centre, size, Faded(image.colour, p.alpha), radius, 0.0F);
    }

    // Measures in pixels and divides back: at 2 pixels per unit, size 36 is measured at 72 pixels,
    // and 200 pixels wide becomes 100 units. The family is copied into the callable, which also
    // captures this and so must not outlive the painter.
    MeasureLine Measurer(std::string_view family) const
    {
        return [this, family = std::string(family)](std::string_view text, float fontSize) {
            TextStyle style;
            style.family = family;
            style.pixelSize = std::max(1.0F, Pixels(fontSize));
            return renderer_.MeasureText(text, style) / canvas_.PixelsPerUnit();
        };
    }

    // The largest size up to the maximum at which the text fits its rectangle.
    float AutoSize(const Text& text, const Placement& p) const
    {
        // The rectangle is in the element's own units; PaintText applies the scale later, so the
        // chosen size does not depend on it.
        const glm::vec2 box = p.rect.Size();
        const MeasureLine measure = Measurer(text.family);
        const auto fits = [&](float size) {
            TextLayoutOptions options;
            options.fontSize = size;
            if (text.isWrapping) {
                options.wrapWidth = box.x;
            }
            const TextBlock block = LayoutText(text.text, options, measure);
            // Width is tested even when wrapping, since a single word can be wider than the wrap
            // width. Half a unit of slack absorbs rounding.
            return block.size.x <= box.x + 0.5F && block.size.y <= box.y + 0.5F;
        };
        float low = MinAutoSize;
        float high = std::max(MinAutoSize, text.fontSizeMax);
        if (fits(high)) {
            return high;
        }
        // Bisection: high is known not to fit, low fits or is the minimum. From 8 to 72 the gap of
        // 64 halves to 0.5 in seven steps.
        for (int i = 0; i < 10 && high - low > 0.5F; ++i) {
            const float middle = (low + high) * 0.5F;
            (fits(middle) ? low : high) = middle;
        }
        // Rounds down so the result does not exceed the size found, e.g. 23.5 gives 23; it stays
        // at least 8.
        return std::floor(low);
    }

    void PaintText(const TextJob& job, const Placement& p)
    {
        const float alpha = job.colour.a * p.alpha;
        if (job.text.empty() || alpha < MinAlpha) {
            return;
        }
        const MeasureLine measure = Measurer(job.family);
        TextLayoutOptions options;
        options.fontSize = job.fontSize;
        options.hasSprites = job.hasSprites;
        options.alignment = job.horizontal;
        // Set without wrapping too, so centred and right-aligned lines follow the rectangle and
        // not the widest line.
        options.alignWidth = p.rect.Size().x;
        if (job.isWrapping) {
            options.wrapWidth = p.rect.Size().x;
        }
        const TextBlock block = LayoutText(job.text, options, measure);

        // Here y grows upward, so top is the block's upper edge. For a rectangle from -50 to 50
        // and a block 40 high it is 50 at the top, 20 in the middle and -10 at the bottom.
        float top = p.rect.max.y;
        if (job.vertical == VerticalAlignment::Middle) {
            top = p.rect.Centre().y + block.size.y * 0.5F;
        } else if (job.vertical == VerticalAlignment::Bottom) {
            top = p.rect.min.y + block.size.y;
        }
        const glm::mat3 toCanvas = p.OwnToCanvas();
        const glm::vec2 scale = p.CanvasScale();
        const auto toPixels = [&](glm::vec2 local) {
            // The third component of 1 makes the matrix apply its translation.
            return canvas_.CanvasToPixels(glm::vec2(toCanvas * glm::vec3(local, 1.0F)));
        };
        TextStyle style;
        style.family = std::string(job.family);
        style.pixelSize = Pixels(job.fontSize * scale.y);
        style.colour = Faded(job.colour, p.alpha);
        for (const TextPiece& piece : block.pieces) {
            // Piece offsets run downward, hence the subtraction.
            const glm::vec2 topLeft(p.rect.min.x + piece.topLeft.x, top - piece.topLeft.y);
            if (!piece.sprite) {
                renderer_.DrawText(piece.text, toPixels(topLeft), style);
                continue;
            }
            // Sprites are placed by their centre: half the piece's width to the right and half a
            // line down.
            const glm::vec2 centre = topLeft + glm::vec2(piece.width * 0.5F, -block.lineHeight * 0.5F);
            PaintSprite(*piece.sprite, glm::vec2(toCanvas * glm::vec3(centre, 1.0F)), job.fontSize * scale.y, p.alpha);
        }
    }

    void PaintSprite(InlineSprite sprite, glm::vec2 canvasCentre, float em, float alpha)
    {
        if (sprite == InlineSprite::Coin) {
            // Each radius is half its size, which makes the quads discs. The face goes over the
            // rim and leaves a ring 0.11 em wide.
            Quad(canvasCentre, glm::vec2(0.78F * em), Faded(UiRenderer::CoinRim, alpha), 0.39F * em, 0.0F);
            Quad(canvasCentre, glm::vec2(0.56F * em), Faded(UiRenderer::CoinFace, alpha), 0.28F * em, 0.0F);
            return;
        }
        TextStyle style;
        style.family = Icon::IconFontFamily;
        style.pixelSize = Pixels(0.8F * em);
        style.colour = Faded(UiRenderer::CoinRim, alpha);
        // The measured size is already in pixels, so it is halved and subtracted after the centre
        // is converted.
        const glm::vec2 size = renderer_.MeasureText(TrophyGlyph, style);
        renderer_.DrawText(TrophyGlyph, canvas_.CanvasToPixels(canvasCentre) - size * 0.5F, style);
    }

    void PaintIcon(const Icon& icon, const Placement& p)
    {
        const float alpha = icon.colour.a * p.alpha;
        // The small margin keeps a turn of exactly 90 degrees on the normal glyph; 180 degrees
        // takes the turned one, or the normal one if that is empty.
        const bool isTurned = std::abs(p.CanvasTurn()) > glm::half_pi<float>() + 1e-3F;
        const std::string& glyph = isTurned && !icon.turnedGlyph.empty() ? icon.turnedGlyph : icon.glyph;
        if (glyph.empty() || alpha < MinAlpha) {
            return;
        }
        TextStyle style;
        style.family = icon.family;
        style.pixelSize = Pixels(icon.fontSize * p.CanvasScale().y);
        style.colour = Faded(icon.colour, p.alpha);
        const glm::vec2 size = renderer_.MeasureText(glyph, style);
        renderer_.DrawText(glyph, canvas_.CanvasToPixels(p.CanvasCentre()) - size * 0.5F, style);
    }

    Renderer& renderer_;
    const Canvas& canvas_;
};

} // namespace

void UiRenderer::Draw(const Canvas& canvas)
{
    Painter painter(renderer_, canvas);
    // The callback refers to the local painter and is valid only during this call.
    canvas.Visit([&painter](const Placement& p) { painter.Paint(p); });
}

} // namespace platform::ui
