/*
 * Lays out one card as three stacked bands and fills them from an offer. The constructor sets the
 * layout and styles once; Refresh then rewrites the texts, colours and visibility, and may be
 * called every frame. It picks one of three looks: coming soon, which returns early with the body
 * hidden; locked, with star progress over the picture; and unlocked, with the cover off so that
 * what is drawn behind the card shows through.
 */
#include "ui/menu/LevelCard.h"

#include "data/LevelConfig.h"
#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "ui/UiStyle.h"
#include "ui/gameplay/KindIcons.h"

#include <algorithm>

namespace drovenne::ui {
namespace {

constexpr float HeaderHeight = 96.0F;
constexpr float PictureHeight = 240.0F;
// What the header and picture leave of the card: 700 - 96 - 240 = 364.
constexpr float BodyHeight = LevelCard::Size.y - HeaderHeight - PictureHeight;
constexpr glm::vec4 LockedCover{0.20F, 0.25F, 0.31F, 0.82F};
constexpr glm::vec4 StarGold{1.0F, 0.78F, 0.30F, 1.0F};
constexpr const char* LockGlyph = "\xEF\x80\xA3"; // U+F023
constexpr float UnmetAlpha = 0.75F;

// Pins a full-width strip to the parent's top edge. Canvas y grows upwards, hence the minus: the
// body, whose top is 96 + 240, ends up at y -336.
void Band(platform::ui::RectTransform& band, platform::ui::RectTransform& parent, float top, float height)
{
    band.SetParent(&parent);
    band.anchorMin = {0.0F, 1.0F};
    band.anchorMax = {1.0F, 1.0F};
    band.pivot = {0.5F, 1.0F};
    band.sizeDelta = {0.0F, height};
    band.anchoredPosition = {0.0F, -top};
}

} // namespace

LevelCard::LevelCard(platform::ui::RectTransform& parent, int index)
    : root_("LevelCard" + std::to_string(index)), index_(index)
{
    root_.SetParent(&parent);
    root_.sizeDelta = Size;
    // The card itself is clear where the picture is: its bands carry the colour.
    root_.colour = {1.0F, 1.0F, 1.0F, 0.0F};
    // Keeps the root's zero alpha to itself; shared with the children, it would hide the bands as
    // well.
    root_.isGroupAlpha = false;
    Band(header_, root_, 0.0F, HeaderHeight);
    StylePanel(header_, 36.0F);
    // The root is the button, so the header lets the pointer pass and a click on it lands there.
    header_.isRaycastTarget = false;
    name_.SetParent(&header_);
    StyleText(name_, 48.0F);
    name_.sizeDelta = {-40.0F, 0.0F};
    name_.isAutoSizing = true;
    name_.fontSizeMax = 48.0F;

    Band(picture_, root_, HeaderHeight, PictureHeight);
    cover_.SetParent(&picture_);
    cover_.Stretch();
    coverIcon_.SetParent(&cover_);
    StyleIcon(coverIcon_, LockGlyph, Colours::White, 72.0F);
    coverIcon_.anchoredPosition = {0.0F, 50.0F};
    coverText_.SetParent(&cover_);
    StyleText(coverText_, 40.0F, Colours::White);
    coverText_.anchorMin = {0.0F, 0.0F};
    coverText_.anchorMax = {1.0F, 0.0F};
    coverText_.pivot = {0.5F, 0.0F};
    coverText_.sizeDelta = {-40.0F, 60.0F};
    coverText_.anchoredPosition = {0.0F, 60.0F};
    coverText_.isAutoSizing = true;
    coverText_.fontSizeMax = 40.0F;
    fillBack_.SetParent(&cover_);
    fillBack_.AnchorAt({0.5F, 0.0F});
    fillBack_.sizeDelta = {300.0F, 18.0F};
    fillBack_.anchoredPosition = {0.0F, 30.0F};
    fillBack_.cornerRadius = 9.0F;
    fillBack_.colour = {1.0F, 1.0F, 1.0F, 0.25F};
    fill_.SetParent(&fillBack_);
    // Anchored to the bar's left edge at full height, so Refresh only has to set a width for the
    // fill to grow rightwards.
    fill_.anchorMin = {0.0F, 0.0F};
    fill_.anchorMax = {0.0F, 1.0F};
    fill_.pivot = {0.0F, 0.5F};
    fill_.cornerRadius = 9.0F;
    fill_.colour = StarGold;

    Band(body_, root_, HeaderHeight + PictureHeight, BodyHeight);
    StylePanel(body_, 36.0F);
    body_.isRaycastTarget = false;
    highScore_.SetParent(&body_);
    StyleText(highScore_, 40.0F);
    highScore_.anchorMin = {0.0F, 1.0F};
    highScore_.anchorMax = {1.0F, 1.0F};
    highScore_.pivot = {0.5F, 1.0F};
    highScore_.sizeDelta = {0.0F, 64.0F};
    highScore_.anchoredPosition = {0.0F, -14.0F};
    for (std::size_t i = 0; i < objectives_.size(); ++i) {
        // Rows start at y -84, -134 and -184. A tick's centre lies 22 below its row's top, close
        // to the middle of the 46-unit line.
        const float y = -84.0F - 50.0F * static_cast<float>(i);
        ticks_[i].SetParent(&body_);
        StyleIcon(ticks_[i], Glyphs::Check, {0.20F, 0.62F, 0.45F, 1.0F}, 28.0F);
        ticks_[i].AnchorAt({0.0F, 1.0F});
        ticks_[i].pivot = {0.5F, 0.5F};
        ticks_[i].sizeDelta = glm::vec2(40.0F);
        ticks_[i].anchoredPosition = {40.0F, y - 22.0F};
        auto& line = objectives_[i];
        line.SetParent(&body_);
        StyleText(line, 30.0F);
        line.anchorMin = {0.0F, 1.0F};
        line.anchorMax = {1.0F, 1.0F};
        line.pivot = {0.0F, 1.0F};
        line.sizeDelta = {-90.0F, 46.0F};
        line.anchoredPosition = {70.0F, y};
        line.horizontalAlignment = platform::ui::HorizontalAlignment::Left;
        line.isAutoSizing = true;
        line.fontSizeMax = 30.0F;
    }
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        kinds_[i].SetParent(&body_);
        kinds_[i].AnchorAt({0.5F, 0.0F});
        kinds_[i].sizeDelta = glm::vec2(60.0F);
        kinds_[i].fontSize = 40.0F;
        // Centres the row of four: i - 1.5 gives x of -120, -40, 40 and 120. Another number of
        // slots needs another offset.
        kinds_[i].anchoredPosition = {(static_cast<float>(i) - 1.5F) * 80.0F, 40.0F};
    }
}

void LevelCard::Refresh(const LevelCardOffer& offer, int starsEarned)
{
    const auto levels = RuntimeData::LevelData().LevelConfigs();
    // The coming-soon card has no level, so its index is not looked up. For other cards the index
    // must lie within the level list.
    const LevelConfig* level = offer.isComingSoon ? nullptr : &*levels[static_cast<std::size_t>(offer.index)];
    // Must change together with the cover: it tells MenuUI which cards need a picture drawn behind
    // them.
    showsLandmarks_ = level != nullptr && offer.isUnlocked;
    cover_.SetActive(!showsLandmarks_);
    body_.SetActive(level != nullptr);
    if (level == nullptr) {
        name_.text = "\xE2\x80\xA6";
        cover_.colour = Colours::PanelMuted;
        coverIcon_.glyph = "\xEF\x86\xB2"; // U+F1B2 a parcel on its way
        coverIcon_.colour = Colours::InkSoft;
        coverText_.text = "More cities soon";
        coverText_.colour = Colours::InkSoft;
        fillBack_.SetActive(false);
        // The body is inactive now, so its texts, ticks and kinds may keep their old values.
        return;
    }
    name_.text = pebblekit::Lingly::GetLocal(level->LevelUIName());
    if (!offer.isUnlocked) {
        // Both covered looks set the glyph and colours in full, since the card may have shown the
        // other look before.
        cover_.colour = LockedCover;
        coverIcon_.glyph = LockGlyph;
        coverIcon_.colour = Colours::White;
        coverText_.colour = Colours::White;
        coverText_.text = pebblekit::Lingly::ForDisplay(pebblekit::Lingly::GetLocalUnFixed("STARS_TO_UNLOCK") + "  " +
            std::to_string(starsEarned) + " / " + std::to_string(offer.starsToUnlock));
        fillBack_.SetActive(true);
        // With 12 of 30 stars the share is 0.4 and the fill 120 of the bar's 300 units. Surplus
        // stars stop at a full bar, and a requirement of zero counts as met, which avoids the
        // division.
        const float share = offer.starsToUnlock > 0
            ? std::clamp(static_cast<float>(starsEarned) / static_cast<float>(offer.starsToUnlock), 0.0F, 1.0F)
            : 1.0F;
        fill_.sizeDelta = {fillBack_.sizeDelta.x * share, 0.0F};
    }
    highScore_.text = pebblekit::Lingly::ForDisplay("<sprite=1> " + std::to_string(offer.highScore));
    const auto objectives = level->ObjectivesData();
    // A level with fewer than three objectives leaves the spare lines empty; those beyond the
    // third are not shown.
    for (std::size_t i = 0; i < objectives_.size(); ++i) {
        const bool isMet = offer.objectivesMet[i];
        objectives_[i].text = i < objectives.size()
            ? RuntimeData::GetObjectivesString(objectives[i].objectiveType, objectives[i].value)
            : std::string();
        objectives_[i].colour.a = isMet ? 1.0F : UnmetAlpha;
        ticks_[i].SetActive(isMet);
    }
    const auto kinds = level->DestinationPackageTypeData();
    // Spare slots are switched off and the row is not centred again, so two kinds take the two
    // left places.
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        kinds_[i].SetActive(i < kinds.size());
        if (i < kinds.size()) {
            kinds_[i].glyph = DestinationGlyph(kinds[i].destinationPackageType);
            kinds_[i].colour = DestinationColour(kinds[i].destinationPackageType);
        }
    }
}

} // namespace drovenne::ui
