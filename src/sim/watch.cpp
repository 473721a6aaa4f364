#include "sim/watch.h"

#include "platform/core/world.h"
#include "platform/core/world_system.h"
#include "platform/headless/headless_runner.h"

namespace bonbrio::sim {

namespace {

// Called at the end of every frame's updates, before the frame's destroys and scene loads.
class FrameHook : public platform::WorldSystem {
  public:
    explicit FrameHook(std::function<void()> frame) : frame_(std::move(frame)) {}
    void OnPhase(platform::FramePhase phase) override {
        if (phase == platform::FramePhase::LateUpdate && frame_)
            frame_();
    }

  private:
    std::function<void()> frame_;
};

}  // namespace

WatchedPlay::WatchedPlay(SimulatorOptions options, Scenario scenario)
    : scenario_(std::move(scenario)), sim_(std::move(options)) {}

WatchedPlay::~WatchedPlay() = default;

platform::World& WatchedPlay::world() {
    return sim_.runner().world();
}

bool WatchedPlay::Start(std::function<void()> frame, std::string& fault) {
    if (!sim_.Start(scenario_, fault))
        return false;
    // Only watches: it adds no object and changes nothing the game reads.
    world().AddSystem<FrameHook>(std::move(frame));
    return true;
}

bool WatchedPlay::Next(std::string& fault) {
    if (finished())
        return false;
    inStep_ = true;
    const bool played = sim_.Run(scenario_.steps[next_], fault);
    inStep_ = false;
    if (!played) {
        fault = "steps[" + std::to_string(next_) + "]: " + fault;
        return false;
    }
    ++next_;
    return true;
}

void WatchedPlay::Idle() {
    sim_.runner().Step();
}

std::string WatchedPlay::Status(const WatchControls& controls) const {
    // The step under way, or the last one played between steps.
    const std::size_t shown = inStep_ ? next_ + 1 : next_;
    std::string s = "step " + std::to_string(shown) + "/" + std::to_string(scenario_.steps.size());
    s += "   " + std::to_string(controls.speed()) + "x";
    if (finished())
        s += "   end";
    else if (!controls.Running())
        s += "   paused";
    return s;
}

void AddWatchOverlay(platform::DrawList& list, int width, const std::string& text) {
    // Sized from the screen's width, so it reads the same in any window.
    const float unit = static_cast<float>(width) / 1080.0f;
    // Bottom right, beside the character: nothing of the game's is shown there.
    const platform::Rect box{static_cast<float>(width) - 580 * unit, 20 * unit, 560 * unit,
                             70 * unit};
    platform::DrawCommand back;
    back.kind = platform::DrawCommand::Kind::Rect;
    back.center = box.Center();
    back.size = {box.width, box.height};
    back.color = platform::Color(0, 0, 0, 0.6f);
    list.commands.push_back(back);
    platform::DrawCommand label;
    label.kind = platform::DrawCommand::Kind::Text;
    label.text = text;
    label.fontSize = 40 * unit;
    label.bold = true;
    label.wrap = false;
    label.align = platform::TextAlign::Left;
    label.rect = {box.x + 20 * unit, box.y, box.width - 40 * unit, box.height};
    label.color = platform::Color(1, 1, 1, 1);
    list.commands.push_back(label);
}

}  // namespace bonbrio::sim
