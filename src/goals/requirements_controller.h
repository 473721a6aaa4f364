#pragma once
// The goal keeper of the game scene: the level's goals (a type code and how many such pieces
// are still to collect), their icons and counts, the flight of every collected piece to its
// goal icon (the count drops when the flight arrives), the win when every goal is met, and the
// score bar with its three star markers. The pieces report to it as their GoalTracker.

#include <array>
#include <string>
#include <vector>

#include "board/goal_tracker.h"
#include "board/level_layout.h"
#include "platform/core/life.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace bonbrio {

// The picture of a block type as goals show it, from the names of the loaded level (`level`, by
// default the current world's); null when there is none or it names no such type.
platform::SpriteHandle GoalSprite(int type, const LevelLayout* level = LevelLayout::Instance());

class RequirementsController : public platform::SingletonBehaviour<RequirementsController>,
                               public GoalTracker {
  public:
    using platform::SingletonBehaviour<RequirementsController>::Instance;
    RequirementsController() { GoalTracker::ProvideBy<RequirementsController>(); }

    // Scene references, one per goal slot unless noted; missing ones are skipped.
    std::vector<platform::Ref<platform::Image>> reqImages;
    std::vector<platform::Ref<platform::Text>> reqAmountTexts;
    std::vector<platform::Ref<platform::Image>> startScreenReqImages;  // child "Text" shows amount
    std::vector<platform::Ref<platform::Image>> successScreenGoalImages;  // child "Text" too
    std::vector<platform::Ref<platform::Image>> failScreenGoalImages;  // children "Tick", "Cross"
    std::vector<platform::Ref<platform::GameObject>> reqTicks;
    platform::Ref<platform::Slider> scoreSlider;
    platform::Ref<platform::Text> scoreText;  // the running score in figures, by the bar
    std::array<platform::Ref<platform::GameObject>, 3> starImages;  // each inside its marker
    std::string UIBlockTemplate;          // flying icon, with a child image "Image"
    std::string CollectedToGoalTemplate;  // burst with an animation "animation"

    void InitializeRequirementsArrays();
    void AddRequirement(int type, int amount);
    // The piece's code is a goal that still needs pieces.
    bool IsShapeRequired(const IShape* piece) const override;
    // Starts the piece's flight to its goal icon; the count drops when it arrives.
    void CheckRequirements(IShape* piece, float waitTime) override;
    // Shows the running score and returns the stars (0-3) it earns on the active level.
    int SetScore(int score);
    // Wins the level once every goal is met.
    void IsAllRequirementsDone();
    void SetFailScreenRequirements();

    const std::vector<int>& ReqTypes() const { return reqTypes; }
    const std::vector<int>& ReqAmounts() const { return reqAmounts; }
    // Slot of a type code, -1 when it is no goal.
    int SlotOf(int type) const;

    void Start() override;

  private:
    platform::Routine _CheckRequirements(platform::Vec3 startPoint, int type, int slot,
                                         float waitTime);

    std::vector<int> reqTypes;
    std::vector<int> reqAmounts;
};

}  // namespace bonbrio
