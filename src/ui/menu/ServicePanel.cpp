/*
 * Lays out one card as either a leaderboard or an achievements page, the kind being fixed at
 * construction, and fills it from the offer that the menu actions hand back. Refresh is the entry
 * point: it mirrors the columns if the reading direction has changed, sets the status and page
 * number, then passes the offer to the one filler that suits the kind. The rows are made once and
 * reused, so a filler sets texts and colours and hides the rows it has no data for. Presses go
 * back as submitted actions.
 */
#include "ui/menu/ServicePanel.h"

#include "data/RuntimeData.h"
#include "kit/social/LinklyIds.h"
#include "kit/text/Lingly.h"
#include "ui/UiStyle.h"

#include <cstdio>

namespace drovenne::ui {
namespace {

namespace ids = pebblekit::LinklyIds;

// Eleven rows fill 594 units: the last starts at -195 - 540 = -735 and its text box ends at -783,
// clear of the page label at -844. A change to either value or to the row count has to keep that
// gap.
constexpr float RowHeight = 54.0F;
constexpr float RowsTop = -195.0F;

// Anchors and pivot at the parent's top left make x the text's left edge and y a negative distance
// down. Mirror relies on this when it works out a column's place from the right.
void Place(platform::ui::Text& text, platform::ui::RectTransform& parent, float x, float width, float y,
    platform::ui::HorizontalAlignment alignment, float size)
{
    text.SetParent(&parent);
    StyleText(text, size);
    text.anchorMin = {0.0F, 1.0F};
    text.anchorMax = {0.0F, 1.0F};
    text.pivot = {0.0F, 1.0F};
    text.sizeDelta = {width, RowHeight - 6.0F};
    text.anchoredPosition = {x, y};
    text.horizontalAlignment = alignment;
    text.isAutoSizing = true;
    text.fontSizeMax = size;
}

// The same column seen from the card's right edge, for readers from the right.
void Mirror(platform::ui::Text& text, float cardWidth)
{
    using platform::ui::HorizontalAlignment;
    // The rank column at 80 with width 110 goes to 1500 - 80 - 110 = 1310 on a 1500 card. A second
    // call gives 1500 - 1310 - 110 = 80 again, so the same function serves both directions;
    // centred text keeps its alignment.
    text.anchoredPosition.x = cardWidth - text.anchoredPosition.x - text.sizeDelta.x;
    if (text.horizontalAlignment == HorizontalAlignment::Left) {
        text.horizontalAlignment = HorizontalAlignment::Right;
    } else if (text.horizontalAlignment == HorizontalAlignment::Right) {
        text.horizontalAlignment = HorizontalAlignment::Left;
    }
}

void Replace(std::string& text, const std::string& placeholder, const std::string& value)
{
    // The search resumes behind the inserted value, so a value that contains the placeholder is
    // not expanded again. The placeholder must not be empty, or the search would go on matching
    // without end.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

// The calendar day of an ISO 8601 time.
std::string Day(const std::string& date) { return date.substr(0, 10); }

// Which description each achievement has, by its key.
const char* DescriptionKey(const std::string& key)
{
    struct Kind {
        const char* key;
        const char* text;
    };
    static constexpr Kind kinds[] = {{ids::ACH_RICHIE_RICH, "ACH_DESC_COINS_GAME"},
        {ids::ACH_HOARDER, "ACH_DESC_STORAGE_GAME"}, {ids::ACH_GREEDY, "ACH_DESC_BEFORE_UPGRADE"},
        {ids::ACH_BUILDER, "ACH_DESC_BRIDGES_GAME"}, {ids::ACH_HIGHWAY_STAR, "ACH_DESC_STARS"},
        {ids::ACH_EBAY, "ACH_DESC_PARCELS"}, {ids::ACH_ALIBABA, "ACH_DESC_PARCELS"},
        {ids::ACH_AMAZON, "ACH_DESC_PARCELS"}, {ids::ACH_LUNAR_CYCLE, "ACH_DESC_DAYS"},
        {ids::ACH_SOLSTICE, "ACH_DESC_DAYS"}, {ids::ACH_HAPPY_BIRTHDAY, "ACH_DESC_DAYS"},
        {ids::ACH_UNICORN, "ACH_DESC_COINS"}, {ids::ACH_MAGNATE, "ACH_DESC_COINS"},
        {ids::ACH_MILLIONAIRE, "ACH_DESC_COINS"}, {ids::ACH_TESSELWICK, "ACH_DESC_STATIONS"},
        {ids::ACH_NESTLE, "ACH_DESC_STATIONS"}, {ids::ACH_WALMART, "ACH_DESC_STATIONS"},
        {ids::ACH_TRAIN_DIGGER, "ACH_DESC_TRAIN_COINS"}, {ids::ACH_COSMOPOLIS, "ACH_DESC_BRIDGES"},
        {ids::ACH_E_ZONE, "ACH_DESC_GENERATOR_COINS"}, {ids::ACH_GREEN_PLANET, "ACH_DESC_GENERATOR_COINS"},
        {ids::ACH_ECOTOPIA, "ACH_DESC_GENERATOR_COINS"}};
    for (const Kind& kind : kinds) {
        if (key == kind.key) {
            return kind.text;
        }
    }
    // A key without an entry above gets the level text, so a new achievement of another sort needs
    // its own entry.
    return "ACH_DESC_LEVEL";
}

} // namespace

ServicePanel::ServicePanel(platform::ui::RectTransform& parent, IMenuActions& menus, MenuPanel kind)
    : menus_(menus), kind_(kind), card_(kind == MenuPanel::Leaderboards ? "LeaderboardPanel" : "AchievementsPanel")
{
    card_.SetParent(&parent);
    card_.sizeDelta = {1500.0F, 1000.0F};
    StylePanel(card_, 48.0F);
    StyleCardTitle(title_, card_, 60.0F, 360.0F, 90.0F);
    title_.isAutoSizing = true;
    title_.fontSizeMax = 60.0F;
    Place(status_, card_, 80.0F, 1340.0F, -132.0F, platform::ui::HorizontalAlignment::Centre, 34.0F);
    status_.colour = Colours::InkSoft;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        const float y = RowsTop - RowHeight * static_cast<float>(i);
        using platform::ui::HorizontalAlignment;
        if (kind == MenuPanel::Leaderboards) {
            Place(row.first, card_, 80.0F, 110.0F, y, HorizontalAlignment::Right, 36.0F);
            Place(row.second, card_, 240.0F, 640.0F, y, HorizontalAlignment::Left, 36.0F);
            Place(row.third, card_, 900.0F, 240.0F, y, HorizontalAlignment::Right, 36.0F);
            Place(row.fourth, card_, 1180.0F, 240.0F, y, HorizontalAlignment::Right, 32.0F);
        } else {
            Place(row.first, card_, 80.0F, 380.0F, y, HorizontalAlignment::Left, 34.0F);
            Place(row.second, card_, 480.0F, 680.0F, y, HorizontalAlignment::Left, 28.0F);
            Place(row.third, card_, 1180.0F, 240.0F, y, HorizontalAlignment::Right, 30.0F);
        }
        // The achievements layout leaves the fourth text without a parent or a place, so it has to
        // stay off; ShowAchievements switches just the other three.
        row.fourth.SetActive(kind == MenuPanel::Leaderboards);
        row.second.colour = kind == MenuPanel::Leaderboards ? Colours::Ink : Colours::InkSoft;
    }
    Place(pageLabel_, card_, 550.0F, 400.0F, -844.0F, platform::ui::HorizontalAlignment::Centre, 34.0F);
    pageLabel_.colour = Colours::InkSoft;
    const auto arrow = [this](platform::ui::Button& button, platform::ui::Icon& icon, const char* glyph, float x) {
        button.SetParent(&card_);
        button.AnchorAt({0.5F, 0.0F});
        button.sizeDelta = glm::vec2(96.0F);
        button.anchoredPosition = {x, 80.0F};
        StyleButton(button, Colours::PanelMuted, 48.0F);
        icon.SetParent(&button);
        StyleIcon(icon, glyph, Colours::Ink, 44.0F);
    };
    arrow(previous_, previousIcon_, Glyphs::ChevronLeft, -280.0F);
    arrow(next_, nextIcon_, Glyphs::ChevronRight, 280.0F);
    close_.SetParent(&card_);
    close_.AnchorAt({1.0F, 1.0F});
    close_.sizeDelta = glm::vec2(96.0F);
    close_.anchoredPosition = {-30.0F, -30.0F};
    StyleButton(close_, Colours::PanelMuted, 48.0F);
    closeIcon_.SetParent(&close_);
    StyleIcon(closeIcon_, Glyphs::Times, Colours::Ink, 44.0F);
    // The handlers capture this, so the panel has to stay at its address for as long as the
    // buttons can be clicked.
    previous_.OnClick.Subscribe([this] { menus_.Submit(PressMenuButton{MenuButton::PreviousPage}); });
    next_.OnClick.Subscribe([this] { menus_.Submit(PressMenuButton{MenuButton::NextPage}); });
    close_.OnClick.Subscribe([this] { menus_.Submit(PressMenuButton{MenuButton::CloseService}); });
}

platform::ui::Button& ServicePanel::Button(MenuButton button)
{
    return button == MenuButton::PreviousPage ? previous_ : button == MenuButton::NextPage ? next_ : close_;
}

std::string ServicePanel::Name(const std::string& key) { return pebblekit::Lingly::GetLocal("ACH_NAME_" + key); }

std::string ServicePanel::Description(const AchievementRow& row)
{
    std::string text = pebblekit::Lingly::GetLocal(DescriptionKey(row.key));
    Replace(text, "{n}", std::to_string(row.threshold));
    // The two lists are paired by index: the achievement at a given position belongs to the
    // leaderboard at the same one, whose localised name fills {w}. The achievements list must be
    // at least as long as the leaderboards, as at() throws past the end.
    for (std::size_t level = 0; level < ids::Leaderboards.size(); ++level) {
        if (row.key == ids::Achievements.at(level)) {
            Replace(text, "{w}", pebblekit::Lingly::GetLocal(ids::Leaderboards.at(level)));
        }
    }
    return text;
}

void ServicePanel::Refresh()
{
    FaceReadingDirection();
    const ServiceScreenOffer offer = menus_.ServiceScreen();
    // The first state that holds wins, so signed out hides loading and failed. The status is set
    // before the fillers run because ShowScores reads it to decide on its own message.
    if (offer.isSignedOut) {
        status_.text = pebblekit::Lingly::GetLocal("SERVICE_SIGNED_OUT");
    } else if (offer.isLoading) {
        status_.text = pebblekit::Lingly::GetLocal("LOADING");
    } else if (offer.isFailed) {
        status_.text = pebblekit::Lingly::GetLocal("SERVICE_FAILED");
    } else {
        status_.text = "";
    }
    // Pages count from zero in the offer: page 0 of 3 reads 1 / 3.
    pageLabel_.text = std::to_string(offer.page + 1) + " / " + std::to_string(offer.pageCount);
    if (kind_ == MenuPanel::Leaderboards) {
        ShowScores(offer);
    } else {
        ShowAchievements(offer);
    }
}

void ServicePanel::FaceReadingDirection()
{
    const bool isMirrored = pebblekit::Lingly::IsRightToLeft();
    // Mirroring is a toggle, so it must run only on a change of direction; repeating it at each
    // refresh would flip the columns back and forth.
    if (isMirrored == isMirrored_) {
        return;
    }
    isMirrored_ = isMirrored;
    for (Row& row : rows_) {
        for (auto* text : {&row.first, &row.second, &row.third, &row.fourth}) {
            Mirror(*text, card_.sizeDelta.x);
        }
    }
}

void ServicePanel::ShowScores(const ServiceScreenOffer& offer)
{
    title_.text = pebblekit::Lingly::GetLocal("LEADERBOARDS") +
        (offer.boardKey.empty() ? "" : " \xE2\x80\x94 " + pebblekit::Lingly::GetLocal(offer.boardKey));
    // An empty list is reported only if no other status is up, so a board still loading is not
    // called empty.
    if (status_.text.empty() && offer.scores.empty()) {
        status_.text = pebblekit::Lingly::GetLocal("LB_NO_SCORES");
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        // Scores past the eleventh row are not drawn, and rows past the end of the list are
        // switched off so that no earlier page's text remains in view.
        const bool isShown = i < offer.scores.size();
        for (auto* text : {&row.first, &row.second, &row.third, &row.fourth}) {
            text->SetActive(isShown);
        }
        if (!isShown) {
            continue;
        }
        const LeaderboardRow& score = offer.scores[i];
        row.first.text = std::to_string(score.rank) + ".";
        row.second.text = score.player;
        row.third.text = std::to_string(score.score);
        row.fourth.text = Day(score.date);
        const glm::vec4 ink =
            score.isLocalPlayer ? RuntimeData::Turquoise() * glm::vec4(0.6F, 0.6F, 0.6F, 1.0F) : Colours::Ink;
        for (auto* text : {&row.first, &row.second, &row.third}) {
            text->colour = ink;
        }
        row.fourth.colour = Colours::InkSoft;
    }
}

void ServicePanel::ShowAchievements(const ServiceScreenOffer& offer)
{
    title_.text = pebblekit::Lingly::GetLocal("ACHEIVEMENTS");
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        const bool isShown = i < offer.achievements.size() && !offer.isSignedOut;
        for (auto* text : {&row.first, &row.second, &row.third}) {
            text->SetActive(isShown);
        }
        if (!isShown) {
            continue;
        }
        const AchievementRow& achievement = offer.achievements[i];
        row.first.text = Name(achievement.key);
        row.second.text = Description(achievement);
        // Completion outranks the percentage. Otherwise 12.34 reads 12.3%, and a percentage of
        // zero reads as locked.
        if (achievement.isCompleted) {
            std::string unlocked = pebblekit::Lingly::GetLocal("ACH_UNLOCKED");
            Replace(unlocked, "{d}", Day(achievement.unlockedDate));
            row.third.text = unlocked;
        } else if (achievement.percentage > 0.0) {
            char percent[16];
            std::snprintf(percent, sizeof percent, "%.1f%%", achievement.percentage);
            row.third.text = percent;
        } else {
            row.third.text = pebblekit::Lingly::GetLocal("ACH_LOCKED");
        }
        row.first.colour =
            achievement.isCompleted ? RuntimeData::Turquoise() * glm::vec4(0.6F, 0.6F, 0.6F, 1.0F) : Colours::Ink;
        // Reads the colour just given to the name, so it has to follow that assignment.
        row.third.colour = achievement.isCompleted ? row.first.colour : Colours::InkSoft;
    }
}

} // namespace drovenne::ui
