// CBlock: the shuttle, switch, group-move and rest states, and the final boss's arm.
// Chains and drawing are in block_chain.cpp.
#include "game/actors/block.h"

#include "game/actors/button.h"
#include "game/actors/enemy.h"
#include "game/app/control_loop.h"
#include "game/world/room.h"
#include "game/world/world.h"

namespace {

// Group value meaning the block has none; CheckSwitches never starts or stops such a block.
constexpr uint16_t kNoGroup = 0xFFFF;
constexpr int32_t kColonelKind = 6666;
constexpr uint16_t kColonelArm = 666;
// Milliseconds RestState waits after the last movement step before switching back to MoveState.
constexpr uint32_t kRestTime = 1000;
// Where the arm hangs from the final boss, and where it swings to on his striking frame.
constexpr float kArmAbove = 182.0f;
constexpr float kArmStrikeRight = 183.0f;
constexpr float kArmStrikeLeft = 119.0f;

// Groups 100-199 obey switches, 200-299 move together, 300-399 form chains; any other group, or
// none, runs on its own timer in WaitState.
bool SwitchGroup(uint16_t g) { return g >= 100 && g <= 199; }
bool MoveGroup(uint16_t g) { return g >= 200 && g <= 299; }
bool ChainGroup(uint16_t g) { return g >= 300 && g <= 399; }

bool SwitchPressed(const CButton& button)
{
    return button.pressed != 0;
}

// Once popped up the switch reads as not pressed, so the next CheckSwitches stops every block of
// its group.
void PopUp(CButton& button)
{
    button.pressed = 0;
    button.currentAnimation = CButton::UpAnimation;
}

// Null when there is no app or no world, which the callers treat as having nothing to do.
CRoom* RoomOfApp()
{
    CControlLoop* app = GetApp();
    return app && app->world ? app->world->CurrentRoom() : nullptr;
}

// Milliseconds from `from` to `to`, negative when `to` comes first.
int32_t Since(uint32_t to, uint32_t from)
{
    // Unsigned subtraction handles wrapping: Since(5, 0xFFFFFFFE) is 7, Since(3, 10) is -7.
    return static_cast<int32_t>(to - from);
}

// Every block of the group stops driving itself, and a switch group's switches pop up.
void ComeToRest(CRoom* room, CBlock* block)
{
    // The group is deactivated at most once however many switches pass the filter. For a move
    // group every switch of the room passes, so a room without switches leaves its blocks active.
    bool restDone = false;
    for (CButton* s : room->switches) {
        if (!s || (SwitchGroup(block->group) && s->group != block->group))
            continue;
        // Nothing in the loop changes block states, so this gives the same answer for every
        // switch.
        if (!AllBlocksOfGroupInState(room, block->group, CBlock::WaitState))
            continue;
        if (!restDone) {
            for (CBlock* b : room->blocks)
                if (b->group == block->group)
                    b->active = 0;
            restDone = true;
        }
        if (SwitchGroup(block->group))
            PopUp(*s);
    }
}

} // namespace

CBlock::CBlock()
    : step(), rows(0), columns(0), wait(1000), startDelay(0), triggerTime(0), setupPosition(),
      endAX(0), endBX(0), endAY(0), endBY(0), group(kNoGroup), active(0), direction(0),
      phaseStart(0), travelTime(0), previousMoveTime(0), state(WaitState),
      previousState(DoNothingState)
{
}

CBlock::~CBlock() = default;

bool CBlock::CheckSwitches(CBlock* block)
{
    CRoom* room = RoomOfApp();
    return room ? CheckSwitches(room, block) : false;
}

// An up switch is checked first and always stops the block. After that an already active block
// returns false, so true means a start. With no switch of the group, an inactive block starts.
bool CBlock::CheckSwitches(CRoom* room, CBlock* block)
{
    if (block->group == kNoGroup || MoveGroup(block->group))
        return false;
    for (const CButton* s : room->switches) {
        if (s && s->group == block->group && !SwitchPressed(*s)) {
            block->previousState = block->state;
            block->state = WaitState;
            block->active = 0;
            return false;
        }
    }
    if (block->active)
        return false;
    block->previousState = block->state;
    block->state = MoveState;
    block->active = 1;
    return true;
}

int32_t CBlock::WaitState(CRoom* room, CBlock* block, uint32_t now)
{
    // Keeps the block's displacement zero for this frame unless something moves it.
    block->previousPosition = block->position;
    if (CheckSwitches(room, block))
        return 0;
    const uint16_t g = block->group;
    if (!block->active) {
        block->velocity = CVector2(0.0f, 0.0f);
        // A movement stopped at its last frame resumes from there.
        block->triggerTime = block->phaseStart - block->time + now;
        // An inactive move group is restarted only once every block of the group has waited longer
        // than its wait.
        if (Since(now, block->phaseStart) > block->wait && MoveGroup(g) &&
            AllBlocksOfGroupInState(room, g, WaitState))
            SetBlockGroupState(room, g, MoveState, now);
        return 0;
    }
    // A zero phaseStart marks a delayed block not yet scheduled. Example: now 500 and delay 300
    // give phaseStart 800, so with wait 1000 the block first moves once now passes 1800.
    if (block->startDelay != 0 && block->phaseStart == 0)
        block->phaseStart = now + block->startDelay;
    if (Since(now, block->phaseStart) > block->wait) {
        // Switch groups start only through CheckSwitches, never by the timer.
        if (SwitchGroup(g))
            return 0;
        if (MoveGroup(g)) {
            if (AllBlocksOfGroupInState(room, g, WaitState))
                SetBlockGroupState(room, g, MoveState, now);
            return 0;
        }
        block->state = ChainGroup(g) ? ChainMoveState : MoveState;
        block->triggerTime = now;
        block->previousState = WaitState;
        return 0;
    }
    // Still inside the wait at an end.
    block->velocity = CVector2(0.0f, 0.0f);
    if (SwitchGroup(g) || MoveGroup(g))
        ComeToRest(room, block);
    return 0;
}

int32_t CBlock::MoveState(CRoom* room, CBlock* block, uint32_t now)
{
    block->velocity = block->direction == 0 ? block->step : block->step * -1.0f;
    // phaseStart is taken from triggerTime only on entering from a wait or a rest, so the movement
    // keeps its timing while it runs.
    if (block->previousState == WaitState || block->previousState == RestState)
        block->phaseStart = block->triggerTime;
    // A zero travel time is treated as 1 ms to avoid dividing by zero.
    const float travel = static_cast<float>(block->travelTime ? block->travelTime : 1);
    // A movement triggered a moment ahead has not begun: it stays at its start.
    float p = static_cast<float>(Since(now, block->phaseStart)) / travel;
    if (p < 0.0f)
        p = 0.0f;
    // Example: travel 2000 ms and 500 ms elapsed give p 0.25, or 0.75 when returning from B to A.
    if (block->direction != 0)
        p = 1.0f - p;
    // Reaching either end flips the direction and waits, and phaseStart now starts that wait.
    if (block->direction == 0 && p > 1.0f) {
        p = 1.0f;
        block->active = 1;
        block->direction = 1;
        block->phaseStart = now;
        block->state = WaitState;
    } else if (block->direction != 0 && p < 0.0f) {
        p = 0.0f;
        block->direction = 0;
        block->active = 1;
        block->phaseStart = now;
        block->state = WaitState;
    }
    block->previousPosition = block->position;
    block->previousMoveTime = block->time;
    block->time = now;
    const float ax = static_cast<float>(block->endAX), ay = static_cast<float>(block->endAY);
    block->position = CVector2(ax + (static_cast<float>(block->endBX) - ax) * p,
                               ay + (static_cast<float>(block->endBY) - ay) * p);
    block->previousState = MoveState;
    // Run after moving so that a switch that came up this frame stops the block at once.
    CheckSwitches(room, block);
    return 0;
}

int32_t CBlock::RestState(CRoom*, CBlock* block, uint32_t now)
{
    block->previousPosition = block->position;
    block->velocity = CVector2(0.0f, 0.0f);
    // The trigger is shifted by the time spent resting, keeping the movement's progress. When that
    // lands after now, previousMoveTime moves to phaseStart and the trigger to now.
    block->triggerTime = block->phaseStart - block->previousMoveTime + now;
    if (Since(block->triggerTime, now) > 0) {
        block->previousMoveTime = block->phaseStart;
        block->triggerTime = now;
    }
    block->time = now;
    // The final boss's arm never leaves the rest by itself.
    if (block->group == kColonelArm)
        return 0;
    // Entering MoveState from RestState makes it take phaseStart from triggerTime.
    if (Since(now, block->previousMoveTime) > static_cast<int32_t>(kRestTime)) {
        block->previousState = block->state;
        block->state = MoveState;
    }
    return 0;
}

int32_t CBlock::FollowColonelState(CRoom* room, CBlock* block, uint32_t)
{
    // Only the first enemy of that kind is followed.
    for (const CEnemy* e : room->enemies) {
        if (!e || e->kind != kColonelKind)
            continue;
        block->previousPosition = block->position;
        block->position = CVector2(e->position.x, e->position.y - kArmAbove);
        block->facing = e->facing;
        // On his frame 1 the arm shifts 183 px left when he faces 0 and 119 px right otherwise.
        if (e->currentFrame == 1)
            block->position.x += e->facing == 0 ? -kArmStrikeRight : kArmStrikeLeft;
        return 0;
    }
    return 0;
}

bool AllBlocksOfGroupInState(uint16_t group, BlockState state)
{
    const CRoom* room = RoomOfApp();
    // Without a room there are no blocks to check, so the answer is true.
    return room ? AllBlocksOfGroupInState(room, group, state) : true;
}

bool AllBlocksOfGroupInState(const CRoom* room, uint16_t group, BlockState state)
{
    for (const CBlock* b : room->blocks)
        if (b->group == group && b->state != state)
            return false;
    return true;
}

void SetBlockGroupState(uint16_t group, BlockState state)
{
    CControlLoop* app = GetApp();
    CRoom* room = app && app->world ? app->world->CurrentRoom() : nullptr;
    if (room)
        SetBlockGroupState(room, group, state, app->world->gameTime);
}

void SetBlockGroupState(CRoom* room, uint16_t group, BlockState state, uint32_t now)
{
    for (CBlock* b : room->blocks) {
        if (b->group != group)
            continue;
        // Waiting blocks stay waiting rather than being put to rest.
        if (state == CBlock::RestState && b->state == CBlock::WaitState)
            continue;
        b->previousState = b->state;
        b->state = state;
        // MoveState then takes phaseStart from this trigger, because the block's previous state is
        // kept as its old one.
        if (state == CBlock::MoveState)
            b->triggerTime = now;
        // Every state except the wait leaves the block active.
        b->active = state != CBlock::WaitState ? 1 : 0;
    }
}
