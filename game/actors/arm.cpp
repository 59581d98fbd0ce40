// CArm: the weapon arm's slots, its aim, the wind-up, the flight and the return.
#include "game/actors/arm.h"

#include "game/actors/hero.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/sound/sound_system.h"
#include "game/world/profile.h"

#include <algorithm>
#include <cmath>

namespace {

// Action numbers passed to CInput::IsActionDown: one throws the hand, the other marks a way-point.
constexpr int kFireAction = 6;
constexpr int kWayPointAction = 7;

// From the arm sprite's anchor to the hand, per aim direction (facing right).
constexpr float kHandX[7] = {18.0f, 18.0f, 5.0f, -22.0f, -22.0f, -4.0f, 14.0f};
// Indexed by aim direction 0 to 6; HandPoint negates kHandX when facing is nonzero.
constexpr float kHandY[7] = {-35.0f, -63.0f, -88.0f, -100.0f, -1.0f, -7.0f, -22.0f};

// tan 15 and tan 75: the borders between level, 45-degree and steep aims.
constexpr float kTan15 = 0.2679492f;
constexpr float kTan75 = 3.732051f;
// The pivot of the aim above the shoulder, and how far behind the arm the cursor still counts
// as in front.
constexpr float kPivotHeight = 66.0f;
constexpr float kReachBehind = 24.0f;

// Targets lie this far below their slot's point.
constexpr float kTargetDrop = 15.0f;
// In pixels per second and pixels per second squared, as SwingState integrates them with
// TakeElapsed's seconds.
constexpr float kThrowSpeed = 1000.0f;
constexpr float kSpringForce = 10000.0f;
// The return after a hit flies slower.
constexpr float kHitReturn = 0.75f;
// The hand is home once strictly inside these distances.
constexpr float kHomeX = 64.0f;
constexpr float kHomeY = 40.0f;
constexpr float kHomeDrop = 16.0f;

// No step: the aim stays.
constexpr int8_t kNo = -1;
// Steps of StepAim by situation and current direction.
constexpr int8_t kRising[7] = {6, 0, 1, 2, kNo, 6, 4};
constexpr int8_t kFalling[7] = {1, 2, 3, kNo, kNo, 6, 0};
constexpr int8_t kCrouching[7] = {1, 2, 3, kNo, 5, 6, 0};
constexpr int8_t kTargetLow[7] = {6, 0, 1, 2, kNo, 4, 5};
constexpr int8_t kTargetHigh[7] = {kNo, 2, 3, kNo, 5, 6, kNo};

// The wind-up poses, step 6 first, by fired direction.
constexpr int8_t kWindUp[5][7] = {
    {6, 0, 1, 2, 5, 6, 0},
    {5, 6, 0, 1, 6, 0, 1},
    {4, 5, 6, 0, 0, 1, 2},
    {5, 6, 0, 1, 6, 0, 1},
    {6, 0, 1, 2, 5, 6, 0},
};

// `v` scaled to `length`; a zero vector stays zero.
CVector2 Scaled(const CVector2& v, float length)
{
    const float norm = std::sqrt(v.x * v.x + v.y * v.y);
    if (norm == 0.0f)
        return CVector2(0.0f, 0.0f);
    return CVector2(v.x * length / norm, v.y * length / norm);
}

// Exact comparison is deliberate: expectedVelocity is copied from velocity after each of the arm's
// own updates, so only a write from elsewhere makes them differ.
bool Differs(const CVector2& a, const CVector2& b)
{
    return a.x != b.x || a.y != b.y;
}

// The cursor in room pixels, the camera made whole as the resting hand reads it.
CVector2 CursorInRoom()
{
    const CInput* input = CInput::Instance();
    const CGraphics* graphics = CGraphics::Instance();
    if (!input || !graphics)
        return CVector2(0.0f, 0.0f);
    // For example, a cameraX of 100.7 gives 100 and 100.3 gives 99.
    const float cameraX = std::trunc(graphics->cameraX - 0.5f);
    const float cameraY = std::trunc(graphics->cameraY - 0.5f);
    return CVector2(static_cast<float>(input->cursorX) - cameraX,
                    static_cast<float>(input->cursorY) - cameraY);
}

// Without an input object, no action counts as down.
bool ActionDown(int action)
{
    const CInput* input = CInput::Instance();
    return input && input->IsActionDown(action);
}

// From the hand to the slot's target point.
CVector2 ToTarget(const CArm& arm, const CAnchorSlot& slot)
{
    return CVector2(slot.x - arm.position.x, slot.y + kTargetDrop - arm.position.y);
}

// Elapsed game milliseconds since the hand's time; the hand's time becomes now.
float TakeElapsed(CArm& arm, uint32_t now)
{
    // The result is in seconds: now 1016 and time 1000 give 0.016. The subtraction is unsigned, so
    // a clock wrap still yields the small difference.
    const float dt = static_cast<float>(now - arm.time) / 1000.0f;
    arm.time = now;
    return dt;
}

} // namespace

// The slot array is zero-initialised, so no slot starts used; with usableSlots 1, only slot 0 can
// be set.
CArm::CArm()
    : firedDirection(0), returnSignX(1), returnSignY(1), returnSpeed(750), wayPointLatch(1),
      expectedVelocity(), slots(new CAnchorSlot[SlotCount]{}), usableSlots(1),
      state(&CArm::IdleState), previousState(DoNothingState), damping(15.0f), approach()
{
    // tag divides the net force in SwingState, so 1 leaves acceleration equal to force minus
    // damping.
    tag = 1.0f;
}

CArm::~CArm()
{
    delete[] slots;
}

int32_t CArm::UsableCount() const
{
    // The clamp keeps slot loops inside the array whatever usableSlots holds; a negative value
    // gives no usable slots.
    return std::min<int32_t>(usableSlots, SlotCount);
}

int32_t CArm::FindUsedSlot(int32_t n) const
{
    // Returns the index of the n-th used slot, counting from 0; with used flags 0, 1, 1, n = 1
    // returns 2.
    for (int32_t i = 0; i < UsableCount(); ++i)
        if (slots[i].used && n-- == 0)
            return i;
    return -1;
}

int32_t CArm::FirstFreeSlot() const
{
    for (int32_t i = 0; i < UsableCount(); ++i)
        if (!slots[i].used)
            return i;
    return -1;
}

void CArm::ClearSlots()
{
    for (int32_t i = 0; i < UsableCount(); ++i)
        slots[i].used = 0;
}

void CArm::SetSlot(int32_t index, float x, float y)
{
    if (index < 0 || index >= UsableCount())
        return;
    slots[index] = CAnchorSlot{x, y, 1};
}

void CArm::FreeSlot(int32_t index)
{
    if (index >= 0 && index < UsableCount())
        slots[index].used = 0;
}

CVector2 CArm::HandPoint(const CVector2& armAt, int32_t facing, int32_t direction)
{
    // Folds any frame number into 0..6; -1 becomes 6 and 9 becomes 2.
    const int32_t d = ((direction % 7) + 7) % 7;
    const float dx = facing ? -kHandX[d] : kHandX[d];
    return CVector2(armAt.x + dx, armAt.y + kHandY[d]);
}

void CArm::PlaceHand(CHero* hero)
{
    position = HandPoint(hero->armSprite.position, hero->armSprite.facing,
                         hero->armSprite.currentFrame);
}

void CArm::AimAtCursor(const CVector2& cursor, CHero* hero, bool handOn)
{
    const CGraphics* graphics = CGraphics::Instance();
    const float cx = cursor.x - (graphics ? graphics->cameraX : 0.0f);
    const float cy = cursor.y - (graphics ? graphics->cameraY : 0.0f);
    const CSprite& arm = hero->armSprite;

    // The walk's bob moves the arm sprite; the aim pivots on the still shoulder.
    float shoulder = arm.position.y;
    // Body frames 1, 2 and 3 shift the shoulder by +1, -1 and +2 pixels.
    switch (hero->body.currentFrame) {
    case 1: shoulder += 1.0f; break;
    case 2: shoulder -= 1.0f; break;
    case 3: shoulder += 2.0f; break;
    default: break;
    }
    // The cursor counts as in front for up to 24 pixels behind the arm; farther back, h clamps to
    // 0, and the aim becomes straight up (3) or down (4) unless the cursor sits exactly level with
    // the pivot.
    const float reach = arm.facing ? (arm.position.x + kReachBehind) - cx
                                   : cx - (arm.position.x - kReachBehind);
    const float h = std::max(reach, 0.0f);
    const float pivot = shoulder - kPivotHeight;

    int32_t direction;
    if (cy < pivot) {
        const float v = pivot - cy;
        // Compares the rise with h: with h = 100, a cursor 50 above the pivot exceeds 26.8 but not
        // 100, giving direction 1.
        direction = v <= kTan15 * h ? 0 : v <= h ? 1 : v <= kTan75 * h ? 2 : 3;
    } else {
        const float v = cy - pivot;
        direction = v <= kTan15 * h ? 0 : v <= h ? 6 : v <= kTan75 * h ? 5 : 4;
    }
    // A hand away from the arm is shown by adding HandAway to the direction.
    hero->armSprite.currentFrame = static_cast<uint16_t>(direction + (handOn ? 0 : HandAway));
}

// Steps the aim one direction per call by a table picked first from vertical velocity, then
// crouching, then the target; returns false when the hand is away, no table applies or the entry
// is kNo.
bool CArm::StepAim(CHero* hero, int32_t target)
{
    const int32_t d = hero->armSprite.currentFrame;
    if (d >= HandAway)
        return false;
    const float vy = hero->body.velocity.y;
    const int8_t* table = nullptr;
    if (vy < 0.0f)
        table = kRising;
    else if (vy > 0.0f)
        table = kFalling;
    else if (hero->state == &CHero::CrouchState)
        table = kCrouching;
    else if (target == 0 || target == 5 || target == 6)
        table = kTargetLow;
    else if (target == 1 || target == 2)
        table = kTargetHigh;
    if (!table || table[d] == kNo)
        return false;
    hero->armSprite.currentFrame = static_cast<uint16_t>(table[d]);
    return true;
}

bool CArm::IsAway() const
{
    // These are the states in which the hand is off the arm.
    return state == &CArm::SwingState || state == &CArm::RetractMoveState ||
           state == &CArm::RetractState;
}

int32_t CArm::IdleState(CHero* hero, uint32_t now, bool)
{
    CArm& arm = hero->arm;
    const CProfile* profile = CProfile::Instance();
    // The resting arm shows frame 2 with the upgrade, otherwise 0.
    arm.currentFrame = profile && profile->armUpgrade ? 2 : 0;
    const CVector2 cursor = CursorInRoom();

    if (ActionDown(kFireAction)) {
        arm.wayPointLatch = 1;
        const int32_t free = arm.FirstFreeSlot();
        // With every usable slot taken, the throw does not start.
        if (free < 0)
            return 0;
        arm.SetSlot(free, cursor.x, cursor.y);
        arm.previousState = arm.state;
        arm.state = &CArm::ShotStep6State;
        arm.firedDirection = hero->armSprite.currentFrame;
        hero->armSprite.time = now;
        // A way-point set earlier is flown to before the new target.
        const CAnchorSlot& first = arm.slots[arm.FindUsedSlot(0)];
        // The slot was just set, so FindUsedSlot(0) always finds an index here, at or before it.
        arm.approach = ToTarget(arm, first);
        arm.velocity = Scaled(arm.approach, kThrowSpeed);
        // Copying the velocity keeps SwingState from taking the throw's own velocity for a hit.
        arm.expectedVelocity = arm.velocity;
        return 0;
    }
    // Releasing the key re-arms the latch, so holding it marks a single way-point.
    if (!ActionDown(kWayPointAction)) {
        arm.wayPointLatch = 1;
        return 0;
    }
    if (arm.wayPointLatch) {
        arm.wayPointLatch = 0;
        // The last usable slot is kept for the thrown hand itself.
        const int32_t free = arm.FirstFreeSlot();
        // With three usable slots, way-points can go only into slots 0 and 1.
        if (free >= 0 && free < arm.UsableCount() - 1)
            arm.SetSlot(free, cursor.x, cursor.y);
    }
    return 0;
}

// Shows the wind-up pose for the fired direction, unless stuck, and moves to next once WindUpStep
// milliseconds have passed since the arm sprite's time.
int32_t CArm::WindUp(CHero* hero, uint32_t now, bool stuck, int step, ArmState next)
{
    CArm& arm = hero->arm;
    if (!stuck) {
        // Fired direction 2 steps through poses 1, 0, 6, 0, 1 as step goes 0 to 4.
        const int32_t f = ((arm.firedDirection % 7) + 7) % 7;
        hero->armSprite.currentFrame = static_cast<uint16_t>(kWindUp[step][f]);
        arm.PlaceHand(hero);
    }
    if (now - hero->armSprite.time >= WindUpStep) {
        hero->armSprite.time = now;
        arm.previousState = arm.state;
        arm.state = next;
    }
    return 0;
}

int32_t CArm::ShotStep6State(CHero* hero, uint32_t now, bool stuck)
{
    return WindUp(hero, now, stuck, 0, &CArm::ShotStep5State);
}

int32_t CArm::ShotStep5State(CHero* hero, uint32_t now, bool stuck)
{
    return WindUp(hero, now, stuck, 1, &CArm::ShotStep4State);
}

int32_t CArm::ShotStep4State(CHero* hero, uint32_t now, bool stuck)
{
    return WindUp(hero, now, stuck, 2, &CArm::ShotStep3State);
}

int32_t CArm::ShotStep3State(CHero* hero, uint32_t now, bool stuck)
{
    return WindUp(hero, now, stuck, 3, &CArm::ShotStep2State);
}

int32_t CArm::ShotStep2State(CHero* hero, uint32_t now, bool stuck)
{
    return WindUp(hero, now, stuck, 4, &CArm::ShotStep1State);
}

// The hand leaves: the sprite shows the fired direction plus HandAway, the hand is placed even
// when stuck, and the swing begins with its sound.
int32_t CArm::ShotStep1State(CHero* hero, uint32_t, bool stuck)
{
    CArm& arm = hero->arm;
    if (!stuck) {
        const int32_t f = ((arm.firedDirection % 7) + 7) % 7;
        hero->armSprite.currentFrame = static_cast<uint16_t>(f + HandAway);
    }
    arm.PlaceHand(hero);
    arm.previousState = arm.state;
    arm.state = &CArm::SwingState;
    if (CSoundSystem* sound = CSoundSystem::Instance())
        sound->PlaySfx(SfxArmShot);
    return 0;
}

// Pulls the hand toward the first used slot, freeing each slot as it is reached or passed; it
// retracts when no slot is left, or after a hit.
int32_t CArm::SwingState(CHero* hero, uint32_t now, bool)
{
    CArm& arm = hero->arm;
    arm.currentFrame = 0;
    const int32_t j = arm.FindUsedSlot(0);
    if (j < 0) {
        arm.expectedVelocity = arm.velocity;
        arm.previousState = arm.state;
        arm.state = &CArm::RetractMoveState;
        return 0;
    }
    // Something other than the flight changed the velocity: the hand hit it.
    if (Differs(arm.velocity, arm.expectedVelocity)) {
        arm.FreeSlot(j);
        arm.state = &CArm::RetractState;
        return 0;
    }

    const CAnchorSlot& slot = arm.slots[j];
    arm.previousPosition = arm.position;
    const CVector2 force = Scaled(ToTarget(arm, slot), kSpringForce);
    // A pull of fixed size 10000 toward the target, less 15 times the velocity, divided by tag;
    // flying straight at the target, the pull and the damping balance near 667 pixels per second.
    arm.acceleration = CVector2((force.x - arm.damping * arm.velocity.x) / arm.tag,
                                (force.y - arm.damping * arm.velocity.y) / arm.tag);
    const float dt = TakeElapsed(arm, now);
    // Velocity is updated first and the new velocity then moves the position.
    arm.velocity = arm.velocity + arm.acceleration * dt;
    arm.expectedVelocity = arm.velocity;
    arm.position = arm.position + arm.velocity * dt;

    const CVector2 left = ToTarget(arm, slot);
    // A positive dot product means the target still lies ahead along the approach; zero or less
    // means it was reached or passed.
    if (left.x * arm.approach.x + left.y * arm.approach.y > 0.0f)
        return 0;
    // Reached or passed: on to the next used slot, if any.
    const CVector2 reached(slot.x, slot.y);
    arm.FreeSlot(j);
    const int32_t k = arm.FindUsedSlot(0);
    if (k >= 0)
        arm.approach = CVector2(arm.slots[k].x - reached.x, arm.slots[k].y - reached.y);
    return 0;
}

// Sends the hand straight toward its place on the arm at returnSpeed, or at 0.75 of it after a
// hit, and restores the idle arm once the hand is near.
void CArm::Return(CHero* hero, uint32_t now, bool move)
{
    CArm& arm = hero->arm;
    const int32_t direction = hero->armSprite.currentFrame;
    // Home is the hand point only while the sprite shows an away frame; otherwise it is (0, 0).
    const CVector2 home = direction >= HandAway && direction < 2 * HandAway
                              ? HandPoint(hero->armSprite.position, hero->armSprite.facing,
                                          direction)
                              : CVector2(0.0f, 0.0f);
    const float dx = home.x - arm.position.x;
    const float dy = home.y - arm.position.y;
    arm.returnSignX = dx > 0.0f ? 1 : -1;
    arm.returnSignY = dy > 0.0f ? 1 : -1;
    const float s = static_cast<float>(arm.returnSpeed) * (move ? 1.0f : kHitReturn);
    // Split the speed between the axes so that the hand heads for home at exactly s.
    const float q = dx == 0.0f ? 0.0f : s * s / (dy * dy / (dx * dx) + 1.0f);
    // With dx = 30, dy = 40 and s = 750, q = 202500, giving a velocity of (450, 600). When dx is
    // 0, all the speed goes to y.
    arm.velocity = CVector2(std::sqrt(q) * static_cast<float>(arm.returnSignX),
                            std::sqrt(std::max(s * s - q, 0.0f)) *
                                static_cast<float>(arm.returnSignY));
    // Only the uninterrupted return records its velocity; RetractState does not.
    if (move)
        arm.expectedVelocity = arm.velocity;

    arm.previousPosition = arm.position;
    const float dt = TakeElapsed(arm, now);
    arm.position = arm.position + arm.velocity * dt;

    const float ax = home.x - arm.position.x;
    const float ay = home.y - arm.position.y - kHomeDrop;
    // The hand is home when within 64 pixels of home.x and with y strictly between home.y - 56 and
    // home.y + 24.
    if (!(-kHomeX < ax && ax < kHomeX && -kHomeY < ay && ay < kHomeY))
        return;
    arm.PlaceHand(hero);
    arm.previousPosition = arm.position;
    if (!move)
        arm.currentFrame = 0;
    arm.previousState = arm.state;
    arm.state = &CArm::IdleState;
    // Arrival drops any way-points left and removes HandAway from the frame, returning the sprite
    // to its aim.
    arm.ClearSlots();
    if (hero->armSprite.currentFrame >= HandAway)
        hero->armSprite.currentFrame = static_cast<uint16_t>(hero->armSprite.currentFrame - HandAway);
}

int32_t CArm::RetractMoveState(CHero* hero, uint32_t now, bool)
{
    CArm& arm = hero->arm;
    // A velocity changed from outside during the return switches to the slower RetractState.
    if (Differs(arm.velocity, arm.expectedVelocity)) {
        arm.state = &CArm::RetractState;
        return 0;
    }
    Return(hero, now, true);
    return 0;
}

int32_t CArm::RetractState(CHero* hero, uint32_t now, bool)
{
    // Arm frame 1 marks a return after a hit.
    hero->arm.currentFrame = 1;
    Return(hero, now, false);
    return 0;
}
