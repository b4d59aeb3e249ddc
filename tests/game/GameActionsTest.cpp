// The rules of player actions, played through scripts: what the game refuses
// changes nothing and is reported with its line.

#include "ScenarioFixture.h"

#include "game/ActionScript.h"

#include <cstring>
#include <sstream>

namespace drovenne::testing {
namespace {

using nlohmann::ordered_json;

constexpr const char* kParis = R"({"cmd":"start","level":"Paris","seed":1})";

// Spots in Paris where a new destination joins the network, far enough
// apart that each stays valid after the others.
const GridIndex kSpots[] = {
    {-24, 18}, {-16, -6}, {-16, 26}, {-12, -10}, {-8, 22}, {4, 22}, {8, -10}, {12, 22}, {12, 6}};
// Shorter than the list of spots, so PlaceLine goes round it again from the fifth placement on.
const char* const kKinds[] = {"House2", "Cafe", "FashionShop", "Library"};

// Builds the script line that places destination i, where i must be 0 to 8. For i = 5 the kind is
// 5 % 4 = 1, a Cafe, at [4,22].
std::string PlaceLine(int i)
{
    const GridIndex at = kSpots[i];
    return ordered_json{{"cmd", "place"}, {"kind", "Destination"}, {"type", kKinds[i % 4]}, {"at", {at.x, at.y}}}
        .dump();
}

// Collects refusals in a stream, so a test can read both what the game did and what it said about
// a refused line.
class ActionRules : public ScenarioTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the next line needs its runner.
        ScenarioTest::SetUp();
        runner->SetRefusalStream(refusals);
    }
    std::ostringstream refusals;
};

TEST_F(ActionRules, NinePlacementsNeverTakeTheCoinsBelowZero)
{
    Line(kParis);
    int bought = 0;
    for (int i = 0; i < 9; ++i) {
        const int before = Dump()["currentCoins"];
        Line(PlaceLine(i));
        Line(R"({"cmd":"confirm"})");
        const ordered_json after = Dump();
        ASSERT_GE(after["currentCoins"].get<int>(), 0) << "placement " << i;
        // A purchase is recognised by the coins going down, so the test needs no prices of its
        // own.
        bought += after["currentCoins"].get<int>() < before ? 1 : 0;
    }
    EXPECT_EQ(Dump()["currentDestinations"], bought);
    // The coins must run out before the ninth placement, or the refusals checked below would never
    // happen.
    EXPECT_LT(bought, 9);
    // Each unaffordable press is one line naming its script line; its
    // confirm then has nothing to confirm.
    const int firstRefused = 2 + 2 * bought;
    EXPECT_NE(
        refusals.str().find("script line " + std::to_string(firstRefused) + ": place refused: not enough coins\n"),
        std::string::npos)
        << refusals.str();
    EXPECT_NE(refusals.str().find("confirm refused: nothing selected"), std::string::npos);
}

// The lines in before set the scene after the start, line is the command that must be refused, and
// reason is the text expected after "refused: ".
struct RefusedCase {
    const char* what;
    std::vector<std::string> before;
    std::string line;
    const char* reason;
};

TEST_F(ActionRules, ARefusedActionChangesNothingAndIsReportedWithItsLine)
{
    const std::string select = R"({"cmd":"select","at":[0,10]})"; // the warehouse
    // Six placements with their confirms use up the coins, so that the upgrade below is turned
    // down for its price.
    std::vector<std::string> spent;
    for (int i = 0; i < 6; ++i) {
        spent.push_back(PlaceLine(i));
        spent.emplace_back(R"({"cmd":"confirm"})");
    }
    std::vector<std::string> spentAndSelected = spent;
    // The warehouse is selected last, because an upgrade with no selection is refused for that
    // reason and not for its price.
    spentAndSelected.push_back(select);
    const RefusedCase cases[] = {
        {"confirm with nothing placed", {}, R"({"cmd":"confirm"})", "nothing selected"},
        {"cancel with nothing placed", {}, R"({"cmd":"cancel"})", "nothing selected"},
        {"upgrade with nothing selected", {}, R"({"cmd":"upgrade","type":"Storage"})", "nothing selected"},
        {"upgrade without the coins", spentAndSelected, R"({"cmd":"upgrade","type":"Storage"})", "not enough coins"},
        {"cancel of a selected warehouse", {select}, R"({"cmd":"cancel"})", "not offered now"},
        {"upgrade of a station being placed", {PlaceLine(0)}, R"({"cmd":"upgrade","type":"Storage"})",
            "not offered now"},
        {"a second station while one is placed", {PlaceLine(0)}, PlaceLine(1), "a station is being placed or edited"},
        {"a kind the level does not build", {},
            R"({"cmd":"place","kind":"Destination","type":"Hospital","at":[20,20]})", "not built on this level"},
        {"selecting bare ground", {}, R"({"cmd":"select","at":[30,-30]})", "no station there"},
        {"dragging nothing", {}, R"({"cmd":"drag","to":[1,1]})", "nothing selected"},
        {"deselecting nothing", {}, R"({"cmd":"deselect"})", "nothing selected"},
        {"a train that is not there", {}, R"({"cmd":"train","railway":9})", "not offered now"},
    };
    for (const RefusedCase& c : cases) {
        runner = std::make_unique<ScenarioRunner>(out);
        runner->SetRefusalStream(refusals);
        refusals.str("");
        lineNumber = 0;
        Line(kParis);
        for (const std::string& line : c.before) {
            Line(line);
        }
        // The whole dump is compared as text, so a change in any value it holds fails the case,
        // not just one in the coins or stations.
        const std::string before = Dump().dump();
        Line(c.line);
        EXPECT_EQ(Dump().dump(), before) << c.what;
        // The last line reported is this one's.
        const std::string reported = refusals.str();
        ASSERT_FALSE(reported.empty()) << c.what;
        // The search begins before the closing newline to find the one ahead of it: in "a\nb\n"
        // that is index 1, so the last line starts at 2. With a single line nothing is found, and
        // npos + 1 wraps to 0, the start of the text.
        const std::string last = reported.substr(reported.rfind('\n', reported.size() - 2) + 1);
        EXPECT_EQ(last.rfind("script line " + std::to_string(lineNumber) + ": ", 0), 0U) << c.what << ": " << last;
        // The newline is part of the match, so the reason must end the line and not merely begin
        // it.
        EXPECT_NE(last.find(std::string("refused: ") + c.reason + "\n"), std::string::npos) << c.what << ": " << last;
    }
}

TEST_F(ActionRules, StrictStopsAtTheFirstRefusal)
{
    Line(R"({"cmd":"start","level":"Paris","seed":1,"strict":true})");
    try {
        Line(R"({"cmd":"confirm"})");
        // Reached only if the refused confirm did not throw.
        ADD_FAILURE() << "a refused confirm went on";
    } catch (const ScenarioError& e) {
        EXPECT_EQ(e.Line(), 2);
        EXPECT_EQ(e.Problem(), "confirm refused: nothing selected");
    }
    // In strict mode the refusal travels in the exception alone and is not written to the stream
    // as well.
    EXPECT_TRUE(refusals.str().empty());
}

TEST_F(ActionRules, TheBuildOffersFollowTheCoins)
{
    Line(kParis);
    GameActions& actions = runner->Actions();
    const BuildChoice house{BuildKind::Destination, DestinationPackageType::House2};
    const BuildOffer offer = actions.OfferFor(house);
    EXPECT_EQ(offer.price, runner->Session().Context().GetDestinationPrice(DestinationPackageType::House2));
    EXPECT_TRUE(offer.isEnabled);
    // One coin short of the price tests the exact edge at which the offer must switch off.
    runner->Session().Context().CurrentGameplayData().SetCURRENT_COINS(offer.price - 1);
    EXPECT_FALSE(actions.OfferFor(house).isEnabled);
    // Check gives the reason without carrying out the press, so the button's state and the refusal
    // can be compared for the same coins.
    EXPECT_EQ(actions.Check(PressBuildButton{house, glm::vec3(0.0F)}), Refusal::NotEnoughCoins);
    EXPECT_FALSE(actions.OfferFor(BuildChoice{BuildKind::Destination, DestinationPackageType::Hospital}).isEnabled);
}

// Sends each action out as a command and back. Recorded games rely on this, as a point that
// changed slightly on the way could make a replay drift from the game played.
TEST(ActionScript, EveryActionComesBackFromItsCommandBitForBit)
{
    // Points that no short decimal holds exactly.
    const glm::vec3 point{0.1F, 0.0F, -19.000002F};
    // The DragStep must stay at index 4, where the bit comparison below picks it up.
    const GameAction actions[] = {
        PressBuildButton{{BuildKind::Destination, DestinationPackageType::Cafe}, point},
        PressBuildButton{{BuildKind::Hub}, point},
        PressBuildButton{{BuildKind::CoinGenerator}, point},
        PressMap{point},
        DragStep{point},
        Release{},
        Confirm{},
        Cancel{},
        Select{{-12, 7}},
        Deselect{},
        Upgrade{ConnectedStationUpgradeType::Connection},
        SetTimeScale{GameplayTimeScaleState::FastForward},
        PauseButton{false},
        TapTrain{1},
    };
    for (const GameAction& action : actions) {
        // Going through text and a fresh parse puts the numbers through their printed form, as in
        // a script file.
        const ordered_json command = ordered_json::parse(ActionCommand(action).dump());
        const GameAction back = ActionOfCommand(command, 1);
        EXPECT_EQ(back.index(), action.index()) << command;
        EXPECT_EQ(ActionCommand(back), ActionCommand(action)) << command;
    }
    const auto* step = std::get_if<DragStep>(&actions[4]);
    const GameAction back = ActionOfCommand(ordered_json::parse(ActionCommand(*step).dump()), 1);
    // Compares the bytes, which is stricter than ==: that would take 0.0 and -0.0 for the same
    // number.
    EXPECT_EQ(std::memcmp(&std::get<DragStep>(back).at, &step->at, sizeof(glm::vec3)), 0);
    // An unknown action name and a point with two numbers must both be turned down with a
    // ScenarioError, not filled in with defaults.
    EXPECT_THROW(ActionOfCommand(ordered_json::parse(R"({"cmd":"act","action":"Fly"})"), 3), ScenarioError);
    EXPECT_THROW(
        ActionOfCommand(ordered_json::parse(R"({"cmd":"act","action":"DragStep","point":[1,2]})"), 3), ScenarioError);
}

} // namespace
} // namespace drovenne::testing
