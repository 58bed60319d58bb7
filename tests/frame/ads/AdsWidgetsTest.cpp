#include <gmock/gmock.h>

#include "frame/ads/AdsRewardSmartButton.h"
#include "frame/ads/LocalizeText.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/sdk/TavrelKit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::TavrelKit;
using Engine::TavrelKitStandIn;
using ::testing::ElementsAre;

class FrameAdsWidgets : public TestWorld {
protected:
    // Hides the Make inherited from TestWorld within this fixture. The JSON must load as a
    // Template, since the result is dereferenced without a check. Tests that build several objects
    // give each template its own name.
    Engine::SceneObject& Make(const std::string& templateName, const std::string& json) {
        content.Write("templates/" + templateName, json);
        return Engine::Instantiate(
            *Engine::AssetDatabase::Load<Engine::Template>("templates/" + templateName));
    }

    // Compares the whole call text, placement included, and counts from the start of the recorded
    // list, so the expected numbers in a test are running totals.
    static size_t CountCalls(const std::string& call) {
        size_t count = 0;
        for (const std::string& made : TavrelKitStandIn::Calls()) {
            count += made == call ? 1 : 0;
        }
        return count;
    }

    ContentFolder content;
};

TEST_F(FrameAdsWidgets, ATextKeepsItsAuthoredWordsUntilTheSdkHasStarted) {
    TavrelKitStandIn::SetStrings({{"PLAY", "Spielen"}});
    // The delay leaves several frames in which the labels exist but the SDK has not started, which
    // is the period the loop below checks.
    TavrelKitStandIn::SetStartDelay(0.1f);
    TavrelKit::init({"key"});
    Engine::SceneObject& labels =
        Make("Labels", R"({"type": "Template", "root": {"name": "Labels", "children": [
        {"name": "Keyed", "components": [{"type": "Text", "Text": "Play"}, {"type": "LocalizeText", "key": "PLAY"}]},
        {"name": "Unkeyed", "components": [{"type": "Text", "Text": "As authored"}, {"type": "LocalizeText"}]}]}})");
    // The lambda is called on the spot so that the filled list can be const. The keyed text comes
    // first and the unkeyed one second.
    const auto texts = [&] {
        std::vector<Engine::Text*> found;
        labels.GetComponentsInChildren(found);
        return found;
    }();
    ASSERT_EQ(texts.size(), 2u);
    // The words are checked before each step, so the step that ends the loop is the one in which
    // the SDK starts. The translation must therefore be in place without a further frame.
    while (!TavrelKit::isInitialized()) {
        EXPECT_EQ(texts[0]->GetText(), "Play");
        Step();
    }
    EXPECT_EQ(texts[0]->GetText(), "Spielen") << "applied in the frame the SDK reports itself started";
    EXPECT_EQ(texts[1]->GetText(), "As authored");

    // No step follows this instantiation, so the translated text has to be set while the object is
    // being made.
    Engine::SceneObject& late = Make("Late", R"({"type": "Template", "root": {"name": "Late",
        "components": [{"type": "Text", "Text": "Play"}, {"type": "LocalizeText", "key": "PLAY"}]}})");
    EXPECT_EQ(late.GetComponent<Engine::Text>()->GetText(), "Spielen") << "at once once the SDK runs";
}

TEST_F(FrameAdsWidgets, WithoutAnIconTheButtonOnlyKeepsAskingEveryHalfSecond) {
    TavrelKitStandIn::SetRewardedAvailable(false);
    Engine::SceneObject& button = Make("Plain", R"({"type": "Template", "root": {"name": "Plain",
        "components": [{"type": "RectTransform"}, {"type": "Button"}, {"type": "AdsRewardSmartButton"}]}})");
    // The first check and the offer report happen during instantiation, before any frame has run.
    EXPECT_EQ(CountCalls("isRewardedAvailable ad_rewarded"), 1u);
    EXPECT_EQ(CountCalls("trackRewardedOffer ad_rewarded"), 1u);
    // Half a second is 30 frames at 60 per second; the extra one puts the test past the boundary.
    // The next 30 bring the total to 61, just past one second, for the third check.
    Step(31);
    EXPECT_EQ(CountCalls("isRewardedAvailable ad_rewarded"), 2u);
    Step(30);
    EXPECT_EQ(CountCalls("isRewardedAvailable ad_rewarded"), 3u);
    TavrelKitStandIn::SetRewardedAvailable(true);
    // Two seconds would hold about four checks. Only the first takes place, because it finds a
    // video, so the total goes from 3 to 4.
    Step(120);
    EXPECT_EQ(CountCalls("isRewardedAvailable ad_rewarded"), 4u) << "the checks stop once a video is there";
    EXPECT_TRUE(button.GetTransform().Children().empty()) << "no progress image without an icon";
}

TEST_F(FrameAdsWidgets, TheIconGivesWayToASquareProgressImageWhileNoVideoIsReady) {
    TavrelKitStandIn::SetRewardedAvailable(false);
    content.Write("templates/Progress", R"({"type": "Template", "root": {"name": "Progress",
        "components": [{"type": "RectTransform"}, {"type": "Image"}]}})");
    // The adsIcon value 2 refers to the child with id 2. Its 80 by 50 size is deliberately not
    // square, so the size of the progress image shows which side was used.
    Engine::SceneObject& button = Make("WithIcon", R"({"type": "Template", "root": {"name": "WithIcon",
        "components": [{"type": "RectTransform"}, {"type": "Button"},
          {"type": "AdsRewardSmartButton", "adsIcon": 2, "adsProgressTemplate": "templates/Progress",
           "trackRewardedOffer": false}],
        "children": [{"name": "Icon", "id": 2,
          "components": [{"type": "RectTransform", "SizeDelta": [80, 50]}, {"type": "Image"}]}]}})");
    Engine::Image* icon = button.GetTransform().Children().front()->GetObject().GetComponent<Engine::Image>();
    // An ASSERT, because calling front() on an empty child list in the next line would be
    // undefined.
    ASSERT_EQ(icon->GetTransform().Children().size(), 1u);
    Engine::SceneObject& progress = icon->GetTransform().Children().front()->GetObject();
    EXPECT_FALSE(icon->IsEnabled());
    EXPECT_TRUE(progress.IsActiveSelf());
    const Engine::Rect square = progress.GetComponent<Engine::RectTransform>()->Rect();
    // The square takes the shorter side of the 80 by 50 icon, so it fits inside it.
    EXPECT_FLOAT_EQ(square.width, 50);
    EXPECT_FLOAT_EQ(square.height, 50);
    // The template switches the offer report off; the plain button above, which does not set the
    // field, reports once.
    EXPECT_EQ(CountCalls("trackRewardedOffer ad_rewarded"), 0u);

    TavrelKitStandIn::SetRewardedAvailable(true);
    Step(31);
    EXPECT_TRUE(icon->IsEnabled());
    EXPECT_FALSE(progress.IsActiveSelf());
    // Availability changes while the button is off, and no step follows, so the swap back to the
    // progress image must come from the enable itself and not from the half-second check.
    button.SetActive(false);
    TavrelKitStandIn::SetRewardedAvailable(false);
    button.SetActive(true);
    EXPECT_EQ(icon->GetTransform().Children().size(), 1u) << "the progress image is made once";
    EXPECT_TRUE(progress.IsActiveSelf());
}

}  // namespace
}  // namespace Testing
