// The enemies' share of a game frame: the busiest room of the generated world, filled to 64
// enemies of every ordinary kind with 40 shots in flight, run headless as the main loop runs
// it (world update, then drawing), against the drawing alone of the same room.
#include "game/actors/enemy.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "platform/d3d9/d3d9_test.h"
#include "tools/makeworld/sample_world.h"
#include "tools/makeworld/world_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kEnemies = 64;
constexpr size_t kShots = 40;
// The sample room with the most kinds: a NoteBat, a File, a GridBug and a BigBug.
constexpr uint16_t kSector = 2, kRoom = 11;

struct Game {
    CControlLoop* app = nullptr;
    size_t shotsLaunched = 0;

    CWorld& World() { return *app->world; }
    CRoom& Room() { return *app->world->CurrentRoom(); }
};

Game* game = nullptr;

// Every ordinary kind, spread over the room's floor and air.
void FillRoom(CRoom& room)
{
    const std::function<void(CEnemy&, int32_t)> kinds[] = {
        [](CEnemy& e, int32_t x) { e.SetupByte(1, x, 640, x + 160, 640); },
        [](CEnemy& e, int32_t x) { e.SetupByte(2, x, 640, x + 160, 640); },
        [](CEnemy& e, int32_t x) { e.SetupBit(0, float(x), 640, 16, 640); },
        [](CEnemy& e, int32_t x) { e.SetupBit(1, float(x), 640, float(x + 160), 640); },
        [](CEnemy& e, int32_t x) { e.SetupNoteBat(2, x, 300, x + 200, 360); },
        [](CEnemy& e, int32_t x) { e.SetupBigBug(x, 640, 992, 640); },
        [](CEnemy& e, int32_t x) {
            e.kind = EnemyGridBugRequest;
            e.SetupBigBug(x, 640, 992, 640);
        },
        [](CEnemy& e, int32_t x) { e.SetupDiskThrow(x, 640, 992, 640); },
        [](CEnemy& e, int32_t x) { e.SetupSpike(32, x, 640, 96); },
    };
    for (size_t i = 0; room.enemies.size() < kEnemies; ++i) {
        auto* e = new CEnemy();
        kinds[i % std::size(kinds)](*e, static_cast<int32_t>(96 + (i * 53) % 800));
        e->time = game->World().gameTime;
        room.enemies.push_back(e);
    }
}

// Shots across the room's upper half, fired anew as walls take them.
void KeepShotsInFlight(CRoom& room, uint32_t now)
{
    while (room.projectiles.size() < kShots) {
        auto* shot = new CActor();
        shot->CreateAnimations(1);
        shot->animations[0].CreateFrames(1, 0);
        shot->animations[0].SetFrame(0, 16, 16, 0, 0, 32, 32, 32, 32);
        shot->animations[0].SetFrameRect(12, 12, 25, -5, 12, 1);
        if (CTextureRecord* t = CGraphics::Instance()->LoadTexture("art assests\\ProJ1.png"))
            shot->texture = t->texture;
        const size_t k = game->shotsLaunched++;
        shot->position = shot->previousPosition = CVector2(100.0f + float(k * 37 % 800), 150.0f + float(k * 23 % 200));
        shot->velocity = CVector2(k % 2 ? 180.0f : -180.0f, float(k % 5) * 20.0f - 40.0f);
        shot->time = now;
        room.projectiles.push_back(shot);
    }
}

// The room as the benchmark wants it before each frame: its enemies (a File's Bits trimmed
// away), its shots, and a hero who stays in play.
void Prepare()
{
    CRoom& room = game->Room();
    while (room.enemies.size() > kEnemies) {
        delete room.enemies.back();
        room.enemies.pop_back();
    }
    FillRoom(room);
    KeepShotsInFlight(room, game->World().gameTime);
    CHero& hero = game->World().hero;
    hero.health = 5;
    if (hero.state == DoNothingState)
        hero.state = CHero::WalkState;
    hero.healthRow.time = game->World().gameTime;
}

// Frames as the main loop runs them: input, world update and, with `draw`, the drawing.
void RunFrames(benchmark::State& state, bool draw)
{
    for (auto _ : state) {
        state.PauseTiming();
        Prepare();
        state.ResumeTiming();
        game->app->input->Poll();
        game->World().Update();
        if (draw)
            game->app->graphics->RenderFrame();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GameFrame(benchmark::State& state)
{
    RunFrames(state, true);
    state.counters["enemies"] = double(game->Room().enemies.size());
    state.counters["shots"] = double(game->Room().projectiles.size());
}

void BM_UpdateOnly(benchmark::State& state)
{
    RunFrames(state, false);
}

void BM_DrawingOnly(benchmark::State& state)
{
    Prepare();
    for (auto _ : state)
        game->app->graphics->RenderFrame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_GameFrame)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_UpdateOnly)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_DrawingOnly)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("VANTRO_HEADLESS", "1", 1);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("enemy_frame_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    if (!makeworld::WriteSampleWorld(makeworld::WorldFolder(folder.string()))) {
        std::fprintf(stderr, "the sample world could not be written\n");
        return 1;
    }
    // A scripted clock of 16 ms a frame: every update advances the game by one frame.
    plat::testing::UseVirtualClock(16);
    Game g;
    game = &g;
    g.app = GetApp();
    CProfile::Instance()->Reset(false);
    if (!g.app->world->ChangeRoom(0, 1, 0, false) || !g.app->world->ChangeRoom(-1, kSector, kRoom, false)) {
        std::fprintf(stderr, "the benchmark room could not be entered\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (const char* frame = std::getenv("VANTRO_BENCH_FRAME"))
        d3d9test::SaveBackBufferPng(g.app->graphics->device, frame);
    DestroyApp();
    std::error_code ignored;
    std::filesystem::current_path(folder.parent_path());
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
