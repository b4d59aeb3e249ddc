/*
 * Breaks text into lines of positioned pieces and reports the block's size. The text is cut into
 * words, spaces, sprite tags and line breaks; for right-to-left text each paragraph's tokens are
 * then reversed. LineBuilder measures the tokens, wraps them and joins neighbouring text into
 * single pieces, and its Lines call sets their x from zero. LayoutText finally shifts each line
 * for its alignment and stacks the lines downward. Tokens only view the caller's text, while the
 * pieces own their strings.
 */
#include "platform/ui/TextLayout.h"

#include "platform/text/unicode/LineBreaks.h"
#include "platform/text/unicode/RightToLeft.h"

#include <algorithm>
#include <charconv>

namespace platform::ui {
namespace {

// A unit of layout that is never split across lines. The sprite field has meaning only for
// Kind::Sprite.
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
    // The span between '=' and '>' must be a number to its last character, so "<sprite=1x>" and
    // "<sprite=>" are refused. The range check keeps the cast inside the enum.
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0 ||
        index > static_cast<int>(InlineSprite::Trophy)) {
        return std::nullopt;
    }
    // Set only on success; it counts the closing '>'.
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
            // Only the '<' is consumed, so what follows it is tokenised afresh.
            ++i;
        } else {
            const bool isSpace = text[i] == ' ';
            std::size_t end = i;
            // Gathers a run of spaces or of non-spaces. Comparing bytes is enough, since no byte
            // of a multi-byte UTF-8 character equals a space, newline or '<'.
            while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == isSpace &&
                !(hasSprites && text[end] == '<')) {
                ++end;
            }
            const std::string_view run = text.substr(i, end - i);
            if (isSpace) {
                tokens.push_back({Token::Kind::Space, run});
            } else {
                // Scripts written without spaces break inside the run.
                std::size_t from = 0;
                // Relies on offsets that rise and stay within the run. The piece after the last
                // offset is added below the loop, so a run without breaks becomes one word.
                for (const std::size_t at : LineBreaksInWord(run)) {
                    tokens.push_back({Token::Kind::Word, run.substr(from, at - from)});
                    from = at;
                }
                tokens.push_back({Token::Kind::Word, run.substr(from)});
            }
            i = end;
        }
    }
    return tokens;
}

struct Line {
    std::vector<TextPiece> pieces;
    float width = 0.0F;
};

// Right-to-left text comes in display order, so its words are taken from
// the right end: the line that is read first is filled first.
class LineBuilder {
public:
    LineBuilder(const TextLayoutOptions& options, const MeasureLine& measure, bool isRightToLeft)
        : options_(options), measure_(measure), isRightToLeft_(isRightToLeft)
    {
    }

    // Takes words, spaces and sprites; a Break token has to go to NewLine instead, or it would be
    // measured as text.
    void Add(const Token& token)
    {
        float width = InlineSpriteWidth * options_.fontSize;
        if (token.kind != Token::Kind::Sprite) {
            const glm::vec2 size = measure_(token.text, options_.fontSize);
            width = size.x;
            tallest_ = std::max(tallest_, size.y);
        }
        const bool isVisible = token.kind != Token::Kind::Space;
        // With a wrap width of 100, a line of 70, a pending space of 10 and a word of 25 come to
        // 105, so the word starts a new line. On a line with nothing visible the test is skipped,
        // so a word wider than the limit is placed there and overflows.
        if (isVisible && options_.wrapWidth && HasVisible() &&
            Current().width + pendingSpace_ + width > *options_.wrapWidth) {
            NewLine();
        }
        if (!isVisible) {
            // Spaces only count once something follows them on the line.
            if (HasVisible()) {
                // Held back rather than appended, because the next word may wrap and leave the
                // space behind.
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
            piece.width = width;
            line.pieces.push_back(piece);
            line.width += width;
        } else {
            AppendText(line, token.text, width);
        }
    }

    // The tallest piece of text measured, which may stand higher than the
    // font's own line.
    float Tallest() const { return tallest_; }

    void NewLine()
    {
        lines_.emplace_back();
        // Dropping the held spaces keeps them from widening the finished line or indenting the
        // next.
        pendingSpace_ = 0.0F;
        pendingSpaceText_.clear();
    }

    // Pieces placed left to right along each line.
    std::vector<Line>& Lines()
    {
        // Makes sure there is a line even when no token was added, so empty text still has the
        // height of one line.
        Current();
        for (Line& line : lines_) {
            if (isRightToLeft_) {
                // The pieces were added from the right end, so they are turned round before x is
                // handed out. This changes the stored lines, so call Lines once, after the last
                // Add.
                std::reverse(line.pieces.begin(), line.pieces.end());
            }
            float x = 0.0F;
            for (TextPiece& piece : line.pieces) {
                piece.topLeft.x = x;
                x += piece.width;
            }
        }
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
    void AppendText(Line& line, std::string_view text, float width) const
    {
        // A sprite ends the run: text after it starts a new piece.
        if (!line.pieces.empty() && !line.pieces.back().sprite) {
            std::string& joined = line.pieces.back().text;
            // In right-to-left text the newcomer stands to the left of what is already there, so
            // it goes in front.
            joined = isRightToLeft_ ? std::string(text) + joined : joined + std::string(text);
            // Widths are summed, not measured again for the joined string.
            line.pieces.back().width += width;
        } else {
            TextPiece piece;
            piece.text = std::string(text);
            piece.width = width;
            line.pieces.push_back(piece);
        }
        line.width += width;
    }

    // Held by reference, as is the measuring function, so both must outlive the builder.
    const TextLayoutOptions& options_;
    const MeasureLine& measure_;
    bool isRightToLeft_ = false;
    float tallest_ = 0.0F;
    std::vector<Line> lines_;
    float pendingSpace_ = 0.0F;
    std::string pendingSpaceText_;
};

} // namespace

TextBlock LayoutText(std::string_view text, const TextLayoutOptions& options, const MeasureLine& measure)
{
    // Decided once for the whole text: a single right-to-left letter sends all its paragraphs down
    // the reversed path.
    const bool isRightToLeft = HasRightToLeftLetters(text);
    LineBuilder builder(options, measure, isRightToLeft);
    std::vector<Token> tokens = Tokenise(text, options.hasSprites);
    if (isRightToLeft) {
        // Each paragraph's words from the right; paragraphs stay in order.
        auto start = tokens.begin();
        while (start != tokens.end()) {
            const auto end =
                std::find_if(start, tokens.end(), [](const Token& t) { return t.kind == Token::Kind::Break; });
            std::reverse(start, end);
            // Steps over the Break, which stays in place between the paragraphs; the last
            // paragraph may have none.
            start = end == tokens.end() ? end : end + 1;
        }
    }
    for (const Token& token : tokens) {
        if (token.kind == Token::Kind::Break) {
            builder.NewLine();
        } else {
            builder.Add(token);
        }
    }
    std::vector<Line>& lines = builder.Lines();

    TextBlock block;
    // The sample has a capital and a descender, and it gives a height even when the text holds no
    // words. One tall piece raises all lines alike, which keeps the spacing even.
    block.lineHeight = std::max(measure("Ag", options.fontSize).y, builder.Tallest());
    block.lineCount = static_cast<int>(lines.size());
    float widest = 0.0F;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
    }
    // Without an alignWidth, lines are aligned against the widest one: for widths of 100 and 60,
    // centring shifts the second by 20.
    const float boxWidth = options.alignWidth > 0.0F ? options.alignWidth : widest;
    // Reports the widest line, not the width used for alignment.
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
            // Added to the x from Lines, so the pieces keep their spacing and the line moves as a
            // whole.
            piece.topLeft.x += shift;
            piece.topLeft.y = block.lineHeight * static_cast<float>(i);
            // Moves the piece's string out of the builder, whose lines are not read for text after
            // this.
            block.pieces.push_back(std::move(piece));
        }
    }
    return block;
}

} // namespace platform::ui
