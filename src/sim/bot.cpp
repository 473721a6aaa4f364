#include "sim/bot.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "abilities/ability_controller.h"
#include "board/constants.h"
#include "platform/core/input_file.h"
#include "platform/core/log.h"
#include "progress/user_settings.h"
#include "sim/bot_board.h"
#include "sim/bot_policy.h"
#include "tutorials/tutorial_manager.h"

namespace bonbrio::sim {

namespace {

// A play that cannot go on (a board with nothing to tap that never shuffles) ends lost after
// this much waiting; a success that never shows its screen stops waiting after the second.
constexpr double kMaxIdleSeconds = 120;
constexpr int kMaxFinishSeconds = 600;
constexpr double kIdleStepSeconds = 0.5;
constexpr std::size_t kMaxSteps = 2000;

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

bool SameStep(const Step& a, const Step& b) {
    return a.kind == b.kind && a.row == b.row && a.column == b.column && a.seconds == b.seconds &&
           a.button == b.button && a.index == b.index;
}

bool SameMove(const Move& a, const Move& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameStep);
}

Step WaitStep(double seconds) {
    Step s;
    s.kind = Step::Kind::Wait;
    s.seconds = seconds;
    return s;
}

// The play so far and a game at its end. A try plays its move on a game at the same point:
// the first on this game itself, the others on replays of every step so far in a fresh game.
// The move played for real then takes over the game its try left, so the chosen move is not
// played twice.
class Line : public Lookahead {
  public:
    Line(const Scenario& start, const SimulatorOptions& options, std::vector<Step>& steps)
        : start_(start), options_(options), steps_(steps) {}

    bool Start(std::string& fault) {
        main_ = std::make_unique<Simulator>(options_);
        if (!main_->Start(start_, fault))
            return false;
        board_ = ReadBoard(*main_);
        return true;
    }

    const BoardView& Board() const { return board_; }

    const BoardView& Try(const Move& move) override {
        for (const Tried& t : tried_)
            if (SameMove(t.move, move))
                return t.board;
        Tried t;
        t.move = move;
        t.sim = main_ ? std::move(main_) : Replay();
        std::string fault;
        if (t.sim && RunAll(*t.sim, move, fault))
            t.board = ReadBoard(*t.sim);
        tried_.push_back(std::move(t));
        return tried_.back().board;
    }

    bool Play(const Move& move, std::string& fault) {
        auto it = std::find_if(tried_.begin(), tried_.end(),
                               [&](const Tried& t) { return SameMove(t.move, move); });
        if (it != tried_.end() && it->sim) {
            main_ = std::move(it->sim);
            board_ = std::move(it->board);
        } else {
            if (!main_)
                main_ = Replay();
            if (!main_ || !RunAll(*main_, move, fault)) {
                if (fault.empty())
                    fault = "the play could not be replayed";
                return false;
            }
            board_ = ReadBoard(*main_);
        }
        tried_.clear();
        steps_.insert(steps_.end(), move.begin(), move.end());
        return true;
    }

    // Whole seconds of frames until `done` holds of the board, recorded as one wait.
    template <class Done>
    void WaitUntil(Done done, int maxSeconds) {
        int seconds = 0;
        while (!done(board_) && seconds < maxSeconds) {
            std::string fault;
            main_->Run(WaitStep(1), fault);
            board_ = ReadBoard(*main_);
            ++seconds;
        }
        if (seconds > 0)
            steps_.push_back(WaitStep(seconds));
    }

  private:
    struct Tried {
        Move move;
        std::unique_ptr<Simulator> sim;
        BoardView board;
    };

    static bool RunAll(Simulator& sim, const Move& move, std::string& fault) {
        for (const Step& s : move)
            if (!sim.Run(s, fault))
                return false;
        return true;
    }

    std::unique_ptr<Simulator> Replay() {
        auto sim = std::make_unique<Simulator>(options_);
        std::string fault;
        if (!sim->Start(start_, fault))
            return nullptr;
        for (const Step& s : steps_)
            if (!sim->Run(s, fault))
                return nullptr;
        return sim;
    }

    const Scenario& start_;
    SimulatorOptions options_;
    std::vector<Step>& steps_;
    std::unique_ptr<Simulator> main_;  // at the end of the play; null while a try has it
    BoardView board_;
    std::vector<Tried> tried_;
};

}  // namespace

std::uint64_t PlaySeed(std::uint64_t baseSeed, int level, int play) {
    return Mix(Mix(Mix(baseSeed) ^ static_cast<std::uint64_t>(level)) ^
               static_cast<std::uint64_t>(play));
}

namespace {

// The level number the game plays for `start`: its level, or its level file's (a file that
// cannot be read plays as level 1).
int LevelPlayed(const Scenario& start) {
    if (start.levelFile.empty())
        return start.level;
    const auto text = platform::ReadInputFile(start.levelFile);
    return text ? LevelOfFile(*text) : 1;
}

void AddAbilityStock(Scenario& start, int level) {
    for (int k = 0; k < AbilityController::kAbilityCount; ++k)
        if (Constants::AbilityUnlockLevels[static_cast<std::size_t>(k)] < level)
            start.settings.try_emplace(UserSettings::Key(UserSettings::kAbilityPrefix, k),
                                       AbilityController::kUnlockGift);
}

// The bot plays as a returning player: the lesson its level opens with is preset as seen (a
// value already set is kept), so a lesson level plays free, as on every play after the first.
void AddSeenLessons(Scenario& start, int level) {
    const int lesson = TutorialManager::LessonOfLevel(level).lesson;
    if (lesson > 0)
        start.settings.try_emplace(UserSettings::Key(UserSettings::kTutorialSeenPrefix, lesson),
                                   true);
}

}  // namespace

void AddAbilityStock(Scenario& start) {
    AddAbilityStock(start, LevelPlayed(start));
}

namespace {

PlayResult PlayQuietly(const Scenario& start, const PlayOptions& options) {
    PlayResult result;
    result.scenario = start;
    result.scenario.steps.clear();
    const int level = LevelPlayed(start);
    if (options.abilities)
        AddAbilityStock(result.scenario, level);
    AddSeenLessons(result.scenario, level);
    result.outcome.level = start.level;
    result.outcome.seed = start.seed;
    auto policy = MakePolicy(options.policy);
    if (!policy) {
        result.fault = "unknown policy \"" + options.policy + "\"";
        return result;
    }
    SimulatorOptions simulator = options.simulator;
    // Every game of this play (replays too) adds to one list of its own.
    if (options.checkBoard)
        simulator.boardViolations = std::make_shared<std::vector<std::string>>();
    struct TakeViolations {
        const SimulatorOptions& from;
        PlayResult& to;
        ~TakeViolations() {
            if (from.boardViolations)
                to.violations = *from.boardViolations;
        }
    } take{simulator, result};
    Line line(result.scenario, simulator, result.scenario.steps);
    if (!line.Start(result.fault))
        return result;
    const int moveLimit = line.Board().movesLeft;
    const std::vector<GoalState> startGoals = line.Board().goals;
    double idle = 0;
    int taps = 0;
    std::array<int, AbilityController::kAbilityCount> abilities{};
    while (result.scenario.steps.size() < kMaxSteps) {
        const BoardView& board = line.Board();
        if (!board.hasBoard || board.state == GameState::Success || board.state == GameState::Over)
            break;
        Move move;
        if (board.abilitySelected >= 0) {
            // An ability left waiting for its tap would take the next one: its box unselects it.
            Step box;
            box.kind = Step::Kind::Ability;
            box.index = board.abilitySelected;
            if (!line.Play({box}, result.fault))
                return result;
            continue;
        }
        // The move count or a shuffle may still be under way when no tap can be taken.
        if (board.state == GameState::None && board.movesLeft > 0 && !LegalTaps(board).empty()) {
            move = policy->Choose(Turn{board, startGoals, options.abilities, line});
            result.fault = MoveFault(board, move, options.abilities);
            if (!result.fault.empty())
                return result;
        }
        if (move.empty())
            move = {WaitStep(kIdleStepSeconds)};
        const Step& first = move.front();
        if (first.kind == Step::Kind::Wait) {
            move.front().seconds = std::max(first.seconds, kIdleStepSeconds);
            idle += move.front().seconds;
            if (idle > kMaxIdleSeconds)
                break;
        }
        const Step::Kind kind = first.kind;
        const int ability = first.index;
        if (!line.Play(move, result.fault))
            return result;
        if (kind == Step::Kind::Tap)
            ++taps;
        else if (kind == Step::Kind::Ability)
            ++abilities[static_cast<std::size_t>(ability)];
    }
    if (line.Board().state == GameState::Success)
        line.WaitUntil([](const BoardView& b) { return b.Shows("SuccessScreen"); },
                       kMaxFinishSeconds);
    const BoardView& end = line.Board();
    PlayOutcome& o = result.outcome;
    o.won = end.state == GameState::Success;
    o.taps = taps;
    o.abilities = abilities;
    o.movesLeft = o.won ? std::max(0, moveLimit - taps) : 0;
    o.score = end.score;
    o.stars = o.won ? end.stars : 0;
    return result;
}

}  // namespace

PlayResult Play(const Scenario& start, const PlayOptions& options) {
    // The games' own log lines are no part of a play's result.
    const platform::LogSink previous = platform::SetLogSink([](std::string_view) {});
    PlayResult result = PlayQuietly(start, options);
    platform::SetLogSink(previous);
    return result;
}

std::vector<PlayResult> RunPlays(const RunOptions& options,
                                 const std::function<void(int done, int total)>& progress) {
    const int plays = std::max(0, options.plays);
    const std::size_t total = options.levels.size() * static_cast<std::size_t>(plays);
    std::vector<PlayResult> results(total);
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t done = 0;
    auto work = [&] {
        for (std::size_t i = next++; i < total; i = next++) {
            const int level = options.levels[i / static_cast<std::size_t>(plays)];
            const int play = static_cast<int>(i % static_cast<std::size_t>(plays));
            Scenario start = options.base;
            start.level = level;
            start.seed = PlaySeed(options.seed, level, play);
            results[i] = Play(start, options.play);
            results[i].outcome.level = level;
            results[i].outcome.play = play;
            {
                std::lock_guard lock(mutex);
                ++done;
            }
            changed.notify_one();
        }
    };
    const int threads = static_cast<int>(
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(1, options.threads)), 1,
                                std::max<std::size_t>(total, 1)));
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back(work);
        std::unique_lock lock(mutex);
        while (done < total) {
            changed.wait_for(lock, std::chrono::milliseconds(200));
            if (progress && done < total) {
                const int d = static_cast<int>(done);
                lock.unlock();
                progress(d, static_cast<int>(total));
                lock.lock();
            }
        }
    }
    if (progress)
        progress(static_cast<int>(total), static_cast<int>(total));
    return results;
}

}  // namespace bonbrio::sim
