// CBike: a light cycle on the arena's grid of 16-pixel cells: the round's start, the boost,
// the turns on cell centres, the trail it writes into the collision layer, and its laser.
#include "game/ui/bike.h"

#include "game/app/control_loop.h"
#include "game/input/input.h"
#include "game/sound/sound_system.h"
#include "game/ui/arena.h"
#include "game/world/room.h"
#include "game/world/world.h"

#include <algorithm>
#include <cstdlib>

int32_t ArenaRoundResult = RoundRunning;
int32_t ArenaCountdown = 5;
int32_t ArenaPointsToWin = 5;

namespace {

constexpr float kMotionUnit = 35.0f;      // velocities are pixels per this many ms
constexpr float kRefillRate = 0.25f;      // boost refills at a quarter of the time passed
constexpr float kCoverTravel = 160.0f / CBike::FullBoost;
constexpr float kBoostedLaser = 1.25f;
constexpr float kPlainLaser = 2.0f;

// Actions of player 1; player 2's are the same four from 8.
constexpr int kTurnRight = 0;
constexpr int kTurnLeft = 1;
constexpr int kBoostKey = 2;
constexpr int kLaserKey = 3;
constexpr int kPlayerTwoActions = 8;
constexpr int kNextRoundKey = 15;
constexpr int kLeaveKey = 12;

// Trail piece offsets by the two sides of the cell the trail joins.
constexpr int kVertical = 0;
constexpr int kHorizontal = 3;
constexpr int kLeftBottom = 6;
constexpr int kLeftTop = 9;
constexpr int kTopRight = 12;
constexpr int kRightBottom = 15;
constexpr int kNoPiece = -1;

bool Held(int action)
{
    const CInput* input = CInput::Instance();
    return input && input->IsActionDown(action);
}

// The cell of a room coordinate, truncated toward zero; kept within int16 so that a bike far
// off the grid still lands in a cell outside it.
int16_t CellOf(float v)
{
    const float c = std::clamp(v, -16000.0f * CBike::CellSize, 16000.0f * CBike::CellSize);
    return static_cast<int16_t>(static_cast<int32_t>(c) / CBike::CellSize);
}

float CellCentre(int16_t cell)
{
    return static_cast<float>(cell * CBike::CellSize + CBike::CellSize / 2);
}

int Sign(float v)
{
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

int Sign(int v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

bool Inside(const CTileLayer* g, int x, int y)
{
    return g && g->cells && x >= 0 && y >= 0 && x < g->width && y < g->height;
}

// Cells off the grid count as taken, so a bike can never write outside it.
bool Taken(const CTileLayer* g, int x, int y)
{
    return !Inside(g, x, y) || g->cells[size_t(y) * size_t(g->width) + size_t(x)] !=
                                   CTileLayer::EmptyCell;
}

// Where a laser may free a cell: inside the border walls.
bool InsideWalls(const CTileLayer* g, int x, int y)
{
    return g && x >= 1 && y >= 1 && x <= g->width - 2 && y <= g->height - 2;
}

// The shape of the trail in the cell the bike has just left, from the cell before it (q) and
// the cell it is in now (n).
int PieceOffset(int nx, int ny, int qx, int qy, int32_t heading)
{
    if (nx == qx && ny != qy)
        return kVertical;
    if (ny == qy && nx != qx)
        return kHorizontal;
    if (nx == qx || ny == qy)
        return kNoPiece;
    // Where n lies from q; a bike now moving vertically sees the corners mirrored both ways.
    int dx = Sign(nx - qx), dy = Sign(ny - qy);
    if (heading == 0 || heading == 2) {
        dx = -dx;
        dy = -dy;
    }
    if (dx < 0)
        return dy < 0 ? kLeftBottom : kLeftTop;
    return dy > 0 ? kTopRight : kRightBottom;
}

// A component keeps its sign and gets the magnitude; 0 stays 0.
float WithMagnitude(float v, float magnitude)
{
    return static_cast<float>(Sign(v)) * magnitude;
}

} // namespace

CTileLayer* ArenaGrid()
{
    const CControlLoop* app = GetApp();
    CRoom* room = app && app->world ? app->world->CurrentRoom() : nullptr;
    return room ? &room->layers[2] : nullptr;
}

void ClearArenaGrid()
{
    CTileLayer* g = ArenaGrid();
    if (!g || !g->cells)
        return;
    for (int32_t r = 1; r < g->height - 1; ++r)
        for (int32_t c = 1; c < g->width - 1; ++c)
            g->SetTile(c, r, CTileLayer::EmptyCell);
}

CBike::CBike()
    : hud(), player(1), lasers(LaserCount), turnLatch(0), laserFlying(0), turnDirection(0),
      boosting(0), boostEnergy(FullBoost), bike(), laser(), cellX(0), cellY(0),
      previousCellX(0), previousCellY(0), earlierCellX(0), earlierCellY(0), score(0),
      lastUpdateTime(0), started(0), lastLaserCellX(0), lastLaserCellY(0)
{
    hud.scoreLabel.position = CVector2(0.0f, -67.0f);
    hud.lasersLabel.position = CVector2(0.0f, -36.0f);
    hud.boostLabel.position = CVector2(0.0f, -3.0f);
    hud.boostBar.position = CVector2(96.0f, -3.0f);
    Reset(1);
}

CBike::~CBike() = default;

void CBike::Reset(int32_t p)
{
    player = p;
    started = lastUpdateTime = turnLatch = laserFlying = turnDirection = boosting = 0;
    lasers = LaserCount;
    boostEnergy = FullBoost;

    const bool one = p == 1;
    bike.position = bike.previousPosition = one ? CVector2(488.0f, 328.0f) : CVector2(504.0f, 344.0f);
    bike.velocity = CVector2(0.0f, 0.0f);
    bike.facing = one ? 3 : 1;
    bike.currentFrame = 0;
    bike.tag = NormalSpeed;
    bike.speed = BoostSpeed;

    // The cell before that lies one cell behind the direction the bike will start in.
    cellX = previousCellX = CellOf(bike.position.x);
    cellY = previousCellY = earlierCellY = CellOf(bike.position.y);
    earlierCellX = static_cast<int16_t>(cellX + (one ? 1 : -1));

    laser.position = laser.previousPosition = bike.position;
    laser.velocity = CVector2(0.0f, 0.0f);
    laser.currentFrame = 0;
    laser.facing = bike.facing;
    laser.tag = 10.0f;
    laser.speed = 20.0f;
    lastLaserCellX = lastLaserCellY = 0;

    hud.bikeIcon.position = CVector2(one ? 96.0f : 904.0f, -70.0f);
    hud.laserIcon.position = CVector2(one ? 96.0f : 904.0f, -40.0f);
    hud.boostCover.position = CVector2(one ? 256.0f : 600.0f, -3.0f);
    if (!one) {
        hud.scoreLabel.position.x = hud.lasersLabel.position.x = hud.boostLabel.position.x = 920.0f;
        hud.boostBar.position.x = 760.0f;
    }
}

void CBike::NewRound()
{
    ArenaRoundResult = RoundRunning;
    ClearArenaGrid();
    ArenaCountdown = 5;
    Reset(player);
}

void CBike::SetSpeed(float magnitude)
{
    bike.velocity = CVector2(WithMagnitude(bike.velocity.x, magnitude),
                             WithMagnitude(bike.velocity.y, magnitude));
}

void CBike::StartMoving()
{
    started = 1;
    bike.velocity.x = player == 1 ? -NormalSpeed : NormalSpeed;
    if (player == 2)
        ArenaCountdown = 0;
}

void CBike::Update(uint32_t now)
{
    if (lastUpdateTime == 0)
        lastUpdateTime = static_cast<int32_t>(now);
    const float dt = static_cast<float>(now - static_cast<uint32_t>(lastUpdateTime));
    lastUpdateTime = static_cast<int32_t>(now);

    if (bike.velocity.x == 0.0f && player == 1 && ArenaCountdownStep(now))
        return;
    if (ArenaCountdown == 1)
        StartMoving();

    if (ArenaRoundResult != RoundRunning) {
        if (ArenaRoundResult > 0 && Held(kNextRoundKey))
            ArenaRoundResult = RoundNextAsked;
        else if (ArenaRoundResult > 0 && Held(kLeaveKey))
            ArenaRoundResult = RoundLeaveAsked;
        return;
    }

    if (boosting)
        boostEnergy = std::max(boostEnergy - dt, 0.0f);
    else if (boostEnergy < FullBoost)
        boostEnergy = std::min(boostEnergy + dt * kRefillRate, FullBoost);
    if (boostEnergy <= 0.0f) {
        boostEnergy = 0.0f;
        boosting = 0;
        SetSpeed(NormalSpeed);
    }
    hud.boostCover.position.x = player == 1 ? 96.0f + boostEnergy * kCoverTravel
                                            : 760.0f - boostEnergy * kCoverTravel;

    bike.previousPosition = bike.position;
    bike.position += bike.velocity * (dt / kMotionUnit);
    UpdateTrail();
    if (laserFlying)
        laser.position += laser.velocity * (dt / kMotionUnit);
    ReadControls();
}

void CBike::ReadControls()
{
    const int base = player == 1 ? 0 : kPlayerTwoActions;
    const bool right = Held(base + kTurnRight), left = Held(base + kTurnLeft);
    if (!right && !left) {
        turnLatch = 0;
    } else {
        if (left && !right)
            turnDirection = -1;
        else if (right && !left)
            turnDirection = 1;
        Turn();
    }

    if (Held(base + kBoostKey)) {
        if (!boosting)
            Boost();
    } else {
        SetSpeed(NormalSpeed);
        boosting = 0;
    }

    if (Held(base + kLaserKey) && !laserFlying)
        FireLaser();
}

void CBike::Turn()
{
    if (turnLatch || turnDirection == 0)
        return;
    const int32_t d = turnDirection;
    CVector2& v = bike.velocity;
    if (v.x != 0.0f) {
        const float o = v.x > 0.0f ? -8.0f : 8.0f;
        const int16_t cell = CellOf(bike.position.x);
        if (cell == CellOf(bike.previousPosition.x + o))
            return;
        bike.position.x = CellCentre(cell);
        v.y = static_cast<float>(d) * v.x;
        v.x = 0.0f;
        bike.currentFrame = 1;
    } else if (v.y != 0.0f) {
        const float o = v.y > 0.0f ? -8.0f : 8.0f;
        const int16_t cell = CellOf(bike.position.y);
        if (cell == CellOf(bike.previousPosition.y + o))
            return;
        bike.position.y = CellCentre(cell);
        v.x = static_cast<float>(-d) * v.y;
        v.y = 0.0f;
        bike.currentFrame = 0;
    } else {
        return;
    }
    bike.facing = (bike.facing + d + 4) % 4;
    turnLatch = 1;
}

void CBike::Boost()
{
    if (boostEnergy == 0.0f || !started)
        return;
    SetSpeed(BoostSpeed);
    boosting = 1;
}

void CBike::FireLaser()
{
    if (lasers <= 0 || (bike.velocity.x == 0.0f && bike.velocity.y == 0.0f))
        return;
    if (CSoundSystem* sound = CSoundSystem::Instance())
        sound->PlaySfx(SfxBikeLaser);
    --lasers;
    if (boosting) {
        laser.velocity = bike.velocity * kBoostedLaser;
        laser.position = bike.position + laser.velocity;
    } else {
        laser.velocity = bike.velocity * kPlainLaser;
        laser.position = bike.position + bike.velocity;
    }
    laser.currentFrame = bike.currentFrame;
    laserFlying = 1;
}

void CBike::UpdateTrail()
{
    CTileLayer* g = ArenaGrid();
    const int16_t nx = CellOf(bike.position.x), ny = CellOf(bike.position.y);
    cellX = nx;
    cellY = ny;
    const int offset = nx == previousCellX && ny == previousCellY
                           ? kNoPiece
                           : PieceOffset(nx, ny, earlierCellX, earlierCellY, bike.facing);
    if (offset != kNoPiece) {
        const uint16_t piece = static_cast<uint16_t>(player + offset);
        // A bike that crossed several cells in one step leaves the piece in each of them.
        if (nx == previousCellX || ny == previousCellY) {
            const int sx = Sign(nx - previousCellX), sy = Sign(ny - previousCellY);
            while (std::abs(nx - previousCellX) + std::abs(ny - previousCellY) > 1 &&
                   ArenaRoundResult == RoundRunning) {
                if (Taken(g, previousCellX, previousCellY)) {
                    ArenaRoundResult = -player;
                    break;
                }
                g->SetTile(previousCellX, previousCellY, piece);
                previousCellX = static_cast<int16_t>(previousCellX + sx);
                previousCellY = static_cast<int16_t>(previousCellY + sy);
            }
        }
        // Leaving a taken cell is the crash: the bike ran into it one step before.
        if (Taken(g, previousCellX, previousCellY))
            ArenaRoundResult = -player;
        else
            g->SetTile(previousCellX, previousCellY, piece);
        earlierCellX = previousCellX;
        earlierCellY = previousCellY;
        previousCellX = nx;
        previousCellY = ny;
    }

    if (!laserFlying) {
        lastLaserCellX = lastLaserCellY = 0;
        return;
    }
    const int lx = CellOf(laser.position.x), ly = CellOf(laser.position.y);
    if (lastLaserCellX == 0)
        lastLaserCellX = lx;
    if (lastLaserCellY == 0)
        lastLaserCellY = ly;
    // A laser that crossed several cells in one step hits the first taken one on its way.
    if ((lx == lastLaserCellX) != (ly == lastLaserCellY)) {
        const int sx = Sign(lx - lastLaserCellX), sy = Sign(ly - lastLaserCellY);
        int px = lastLaserCellX, py = lastLaserCellY;
        while (std::abs(lx - px) + std::abs(ly - py) >= 2 && ArenaRoundResult == RoundRunning &&
               laserFlying) {
            if (!InsideWalls(g, px, py))
                laserFlying = 0;
            else if (Taken(g, px, py)) {
                g->SetTile(px, py, CTileLayer::EmptyCell);
                laserFlying = 0;
            }
            px += sx;
            py += sy;
        }
    }
    const int tx = lx + Sign(laser.velocity.x), ty = ly + Sign(laser.velocity.y);
    if (InsideWalls(g, tx, ty)) {
        if (laserFlying && Taken(g, tx, ty)) {
            g->SetTile(tx, ty, CTileLayer::EmptyCell);
            laserFlying = 0;
        }
    } else {
        laserFlying = 0;
    }
    lastLaserCellX = tx;
    lastLaserCellY = ty;
}
