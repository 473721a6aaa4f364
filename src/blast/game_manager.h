#pragma once
// The game scene's play loop: builds the board when the scene starts, turns a tap into a blast,
// lets pieces fall and refills the board, counts moves, adds points, searches the groups,
// shuffles a board without any, and closes the level (success, out of moves, extra moves).
// Boosters, obstacles and goals tell it through the shared delays how long their animations
// last, so that falling pieces wait for them. The layers below reach it as their PlayLoop.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/play_loop.h"
#include "board/shapes_array.h"
#include "board/types.h"
#include "platform/anim/animation_player.h"
#include "platform/core/life.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/ui/graphic.h"

namespace bonbrio {

class GameManager : public platform::SingletonBehaviour<GameManager>, public PlayLoop {
  public:
    using platform::SingletonBehaviour<GameManager>::Instance;

    // Scene references, set by the scene.
    platform::Ref<platform::Text> movesText;
    std::string remainingMovesAnimTemplate;  // template name of the left-over move marker
    platform::Ref<platform::GameObject> levelCompleteAnim;
    platform::Ref<platform::AnimationPlayer> girlSkeletonIdleHappyAnim;
    platform::Ref<platform::AnimationPlayer> girlSkeletonSadAnim;
    platform::Ref<platform::Text> pointAnimText;

    GameManager();
    ~GameManager() override;

    // The board grid; it exists from the scene's start on.
    ShapesArray& Shapes() override { return *shapes; }
    bool HasShapes() const override { return static_cast<bool>(shapes); }

    int Score() const { return score; }
    // Adds points (a negative amount is none); the score stops at the largest int instead of
    // wrapping, and the stars follow it.
    void AddScore(std::int64_t points);
    int MovesLeft() const { return movesLeft; }
    int StarCount() const { return starCount; }
    bonbrio::GameState GameState() const override { return gameState; }
    void SetGameState(bonbrio::GameState s) { gameState = s; }
    float DestroyDelay() const { return destroyDelay; }
    void SetDestroyDelay(float d) { destroyDelay = d; }
    float ChangePositionDelay() const override { return changePositionDelay; }
    void SetChangePositionDelay(float d) override { changePositionDelay = d; }
    bool InstantiateNewToy() const { return instantiateNewToy; }
    void SetInstantiateNewToy(bool v) override { instantiateNewToy = v; }
    const std::string& DestroyWaveID() const override { return destroyWaveID; }
    platform::Vec2 HitPosition() const { return hitPosition; }
    void SetHitPosition(platform::Vec2 p) override { hitPosition = p; }
    // Toys waiting to leave the board; entries of toys that are gone read null.
    std::vector<platform::Ref<platform::GameObject>>& ObjectsCheckingForToy() override {
        return objectsCheckingForToy;
    }
    const std::vector<CellList>& AllMatches() const { return allMatches; }
    const std::vector<CellList>& AllBoosterMatches() const { return allBoosterMatches; }
    const std::vector<int>& InstantiateToyList() const { return instantiateToyList; }
    const std::string& RemainingMovesAnimTemplate() const { return remainingMovesAnimTemplate; }
    // Catalogue code -> template name of every piece the scene can make.
    const std::map<int, std::string>& BlockTemplates() const { return blockTemplates; }

    // Blasts the colour group `list`, tapped at cell v (x = row, y = column), of colour st.
    void DestroyMatches(CellList list, platform::Vec2 v, ShapeType st);
    // Fall, refill, 25 * n * n points for the n cells of list, and a new group search.
    void ReArrangeBoard(CellList list, bool isDecreaseMoves, float decreaseWaitTime) override;
    bool UpperRowsHasStableObjects(int shapeRow, int column) const;
    bool LowerRowsHaveStableObject(int shapeRow, int column, int targetRow) const;
    // A piece of the code on the cell, entered into the grid; nothing for a code without
    // template.
    void CreateShape(int row, int col, int type) override;
    // Makes a piece of the code from its template at `position`; null without template.
    IShape* MakePiece(int type, platform::Vec3 position);
    bool IsPointerOverUIObject() const;

    // Shuffle routines alive now: one at most.
    int ShufflesRunning() const { return shufflesRunning; }

    // Group finding and hint pictures; shuffles a board without colour groups.
    void FindAllMatches();
    void FindBlockMatches();
    void FindBoosterMatches();
    // The colour group or booster group holding the cell; null when none does.
    const CellList* FindGroupOf(const std::vector<CellList>& groups, int row, int column) const;

    // Level finish.
    void LevelSuccess() override;
    void GameOver();
    void KeepPlayingMoreMoves(int move);
    void RemainingMovesAnim(int rRow, int rCol);
    void GirlAnimate(bool happy);

    void Start() override;
    void Update() override;

  private:
    using Visited = std::array<std::array<bool, Constants::Columns>, Constants::Rows>;
    void FindBoostersRecursive(int row, int col, CellList& matchList, Visited& boosterCheckList);
    void UpdateMovesText();
    // Tells the lessons of the first levels that a piece was tapped.
    void ReportLessonTap(bool booster);
    int RefillCode();
    // The first cell, in a fresh random order of all cells, that passes `accept`; false when
    // none does.
    template <class Accept>
    bool DrawCell(Accept accept, int& row, int& column);

    platform::Routine _CheckHit(platform::GameObject* hitGo);
    platform::Routine _DecreaseMoves(float waitTime);
    platform::Routine _Shuffle();
    platform::Routine _PlaceSuccessBoosters();
    platform::Routine _PointAnimation(int point);

    std::map<int, std::string> blockTemplates;
    std::unique_ptr<ShapesArray> shapes;
    int score = 0;
    int movesLeft = 0;
    bonbrio::GameState gameState = bonbrio::GameState::None;
    platform::Ref<platform::GameObject> hitGo;
    std::vector<CellList> allMatches;
    std::vector<CellList> allBoosterMatches;
    // The lists of the last search, emptied: the next search fills them again instead of
    // allocating new ones.
    std::vector<CellList> spareGroups;
    int starCount = 1;
    float destroyDelay = 0;
    float changePositionDelay = 0;
    bool instantiateNewToy = false;
    std::vector<int> instantiateList;
    std::vector<int> instantiateToyList;
    std::string destroyWaveID;
    platform::Vec2 hitPosition;
    std::vector<platform::Ref<platform::GameObject>> objectsCheckingForToy;
    // Move counts that used the last move and have not yet decided the level; no tap is taken
    // meanwhile, or it would be played beyond the move limit.
    int movesRunningOut = 0;
    platform::RoutineHandle shuffle;  // the shuffle on its way, if any
    int shufflesRunning = 0;
};

}  // namespace bonbrio
