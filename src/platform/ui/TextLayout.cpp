#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <charconv>

namespace platform::ui {
namespace {

struct Token {
    enum class Kind { Word, Space, Sprite, Break };
    Kind kind = Kind::Word;
    std::string_view text;
    InlineSprite sprite = InlineSprite::Coin;
};

// "<sprite=N>" at the front of text, if it is one.
std::optional<InlineSprite> SpriteTag(std::string_view text, std::size_t& length)
{
    constexpr std::string_view open = "<sprite=";
    if (!text.starts_with(open)) {
        return std::nullopt;
    }
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    int index = -1;
    const auto digits = text.substr(open.size(), close - open.size());
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0 ||
        index > static_cast<int>(InlineSprite::Trophy)) {
        return std::nullopt;
    }
    length = close + 1;
    return static_cast<InlineSprite>(index);
}

std::vector<Token> Tokenise(std::string_view text, bool hasSprites)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 0;
        if (text[i] == '\n') {
            tokens.push_back({Token::Kind::Break, text.substr(i, 1)});
            ++i;
        } else if (hasSprites && text[i] == '<') {
            if (const auto sprite = SpriteTag(text.substr(i), length)) {
                tokens.push_back({Token::Kind::Sprite, text.substr(i, length), *sprite});
                i += length;
                continue;
            }
            // Not a tag we know: shown as it is.
            tokens.push_back({Token::Kind::Word, text.substr(i, 1)});
            ++i;
        } else {
            const bool isSpace = text[i] == ' ';
            std::size_t end = i;
            while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == isSpace &&
                !(hasSprites && text[end] == '<')) {
                ++end;
            }
            tokens.push_back({isSpace ? Token::Kind::Space : Token::Kind::Word, text.substr(i, end - i)});
            i = end;
        }
    }
    return tokens;
}

struct Line {
    std::vector<TextPiece> pieces;
    float width = 0.0F;
};

class LineBuilder {
public:
    LineBuilder(const TextLayoutOptions& options, const MeasureLine& measure) : options_(options), measure_(measure) { }

    void Add(const Token& token)
    {
        const float width = token.kind == Token::Kind::Sprite ? InlineSpriteWidth * options_.fontSize
                                                              : measure_(token.text, options_.fontSize).x;
        const bool isVisible = token.kind != Token::Kind::Space;
        if (isVisible && options_.wrapWidth && HasVisible() &&
            Current().width + pendingSpace_ + width > *options_.wrapWidth) {
            NewLine();
        }
        if (!isVisible) {
            // Spaces only count once something follows them on the line.
            if (HasVisible()) {
                pendingSpace_ += width;
                pendingSpaceText_ += token.text;
            }
            return;
        }
        Line& line = Current();
        if (pendingSpace_ > 0.0F) {
            AppendText(line, pendingSpaceText_, pendingSpace_);
            pendingSpace_ = 0.0F;
            pendingSpaceText_.clear();
        }
        if (token.kind == Token::Kind::Sprite) {
            TextPiece piece;
            piece.sprite = token.sprite;
            piece.topLeft.x = line.width;
            piece.width = width;
            line.pieces.push_back(piece);
            line.width += width;
        } else {
            AppendText(line, token.text, width);
        }
    }

    void NewLine()
    {
        lines_.emplace_back();
        pendingSpace_ = 0.0F;
        pendingSpaceText_.clear();
    }

    std::vector<Line>& Lines()
    {
        Current();
        return lines_;
    }

private:
    Line& Current()
    {
        if (lines_.empty()) {
            lines_.emplace_back();
        }
        return lines_.back();
    }
    bool HasVisible() { return !Current().pieces.empty(); }

    // Neighbouring characters are drawn as one run.
    static void AppendText(Line& line, std::string_view text, float width)
    {
        if (!line.pieces.empty() && !line.pieces.back().sprite) {
            line.pieces.back().text += text;
            line.pieces.back().width += width;
        } else {
            TextPiece piece;
            piece.text = std::string(text);
            piece.topLeft.x = line.width;
            piece.width = width;
            line.pieces.push_back(piece);
        }
        line.width += width;
    }

    const TextLayoutOptions& options_;
    const MeasureLine& measure_;
    std::vector<Line> lines_;
    float pendingSpace_ = 0.0F;
    std::string pendingSpaceText_;
};

} // namespace

TextBlock LayoutText(std::string_view text, const TextLayoutOptions& options, const MeasureLine& measure)
{
    LineBuilder builder(options, measure);
    for (const Token& token : Tokenise(text, options.hasSprites)) {
        if (token.kind == Token::Kind::Break) {
            builder.NewLine();
        } else {
            builder.Add(token);
        }
    }
    std::vector<Line>& lines = builder.Lines();

    TextBlock block;
    block.lineHeight = measure("Ag", options.fontSize).y;
    block.lineCount = static_cast<int>(lines.size());
    float widest = 0.0F;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
    }
    const float boxWidth = options.alignWidth > 0.0F ? options.alignWidth : widest;
    block.size = {widest, block.lineHeight * static_cast<float>(lines.size())};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        float shift = 0.0F;
        if (options.alignment == HorizontalAlignment::Centre) {
            shift = (boxWidth - line.width) * 0.5F;
        } else if (options.alignment == HorizontalAlignment::Right) {
            shift = boxWidth - line.width;
        }
        for (TextPiece& piece : line.pieces) {
            piece.topLeft.x += shift;
            piece.topLeft.y = block.lineHeight * static_cast<float>(i);
            block.pieces.push_back(std::move(piece));
        }
    }
    return block;
}

} // namespace platform::ui
