// CWorld: construction in the front end, the sprites of the status band, the hero and the
// cursor, destruction, and the look-ups of rooms.
#include "game/world/world.h"

#include "game/actors/death_effect.h"
#include "game/graphics/graphics.h"
#include "game/world/room.h"
#include "game/world/sector_music.h"
#include "platform/win32/win32.h"

#include <cstdlib>

namespace {

// The world whose current room CGraphics::CenterCamera keeps the camera within.
const CWorld* g_cameraWorld = nullptr;

// A room whose file could not be read has no size to keep the camera within.
const CTileLayer* CurrentMainLayerOfWorld()
{
    const CRoom* room = g_cameraWorld ? g_cameraWorld->CurrentRoom() : nullptr;
    return room && room->loaded ? &room->layers[2] : nullptr;
}

// The image's texture from the cache, or null when it cannot be loaded.
IDirect3DTexture9* LoadImage(const char* path)
{
    CTextureRecord* record = CGraphics::Instance()->LoadTexture(path);
    return record ? record->texture : nullptr;
}

// Gives the sprite the image and one animation of `frames` frames with the delay.
CAnimation& SetupSprite(CSprite& sprite, const char* path, uint16_t frames, uint16_t delay = 0)
{
    sprite.texture = LoadImage(path);
    sprite.CreateAnimations(1);
    sprite.animations[0].CreateFrames(frames, delay);
    return sprite.animations[0];
}

void SetupHeroBody(CActor& body)
{
    body.texture = LoadImage("art assests\\HeroSprite.png");
    body.CreateAnimations(3);
    CAnimation& walk = body.animations[0];
    walk.CreateFrames(4, 16);
    for (int i = 0; i < 4; ++i)
        walk.SetFrame(i, 32, 0, 64 * i, 0, 64 * i + 64, 128, 512, 128);
    walk.SetFrameRect(15, 15, 96, 0, 0, 0);
    // Crouching, then jumping and falling.
    for (int a = 1; a <= 2; ++a) {
        CAnimation& pose = body.animations[a];
        pose.CreateFrames(1, 0);
        pose.SetFrame(0, 32, 0, 192 + 64 * a, 0, 256 + 64 * a, 128, 512, 128);
        pose.SetFrameRect(15, 15, 75, 0, 0, 0);
    }
}

void SetupWeaponArm(CArm& arm)
{
    CAnimation& hand = SetupSprite(arm, "art assests\\DisK.png", 3);
    hand.SetFrame(0, 16, 0, 0, 0, 32, 32, 128, 128);
    hand.SetFrame(1, 16, 0, 32, 0, 64, 32, 128, 128);
    hand.SetFrame(2, 47, 32, 0, 32, 96, 128, 128, 128);
    hand.SetFrameRect(11, 11, 25, -10, 11, 1);
    arm.currentFrame = 2;
}

// A health row: six strips from the bottom of the sheet up, frame 5 the top one.
void SetupHealthRow(CSprite& row, const char* path, uint16_t frame)
{
    CAnimation& strips = SetupSprite(row, path, 6);
    for (int k = 0; k < 6; ++k)
        strips.SetFrame(k, 160, 0, 0, 320 - 64 * k, 320, 384 - 64 * k, 512, 512);
    row.currentAnimation = 0;
    row.currentFrame = frame;
    row.time = GetTickCount();
    row.position = CVector2(161.0f, 0.0f);
}

void SetupMarker(CSprite& sprite, const char* path)
{
    SetupSprite(sprite, path, 1).SetFrame(0, 16, 16, 0, 0, 32, 32, 32, 32);
}

} // namespace

CWorld::CWorld(uint16_t count)
    : heroHeld(false), cameraReleased(false), hurtSoundOn(false), sectors(nullptr),
      sectorCount(0), currentSector(FrontEndSector), currentRoom(0), frontEndRoom(0xFFFF),
      selectedProfile(0), hudSprite(), hero(), crossHair(), wayPoint(), bikes(), gameTime(0),
      lastTick(0), pages(), currentPage(-1), deathEffects()
{
    sectors = new CSector[count];
    sectorCount = count;
    g_cameraWorld = this;
    CurrentMainLayer = &CurrentMainLayerOfWorld;

    std::srand(GetTickCount());
    gameTime = lastTick = GetTickCount();

    PlaySectorMusic(FrontEndSector, 0);
    if (!sectors[FrontEndSector].Load(FrontEndSector, 0)) {
        MessageBoxA(nullptr, "Failed to load room.", "KZWorld", MB_OK);
        PostQuitMessage(0);
    }
    LoadHudSprites();
}

CWorld::~CWorld()
{
    while (!pages.empty()) {
        delete pages.back();
        pages.pop_back();
    }
    if (g_cameraWorld == this) {
        g_cameraWorld = nullptr;
        CurrentMainLayer = nullptr;
    }
    delete[] sectors;
    sectors = nullptr;
    for (CDeathEffect* effect : deathEffects)
        delete effect;
    deathEffects.clear();
}

void CWorld::LoadHudSprites()
{
    SetupSprite(hudSprite, "art assests\\HUD.png", 1)
        .SetFrame(0, 512, 0, 0, 0, 1024, HudHeight, 1024, 128);
    hudSprite.position = CVector2(512.0f, 0.0f);

    SetupHeroBody(hero.body);
    CAnimation& arm = SetupSprite(hero.armSprite, "art assests\\ArmSprite.png", 14);
    for (int i = 0; i < 14; ++i)
        arm.SetFrame(i, 64, 0, 128 * i, 0, 128 * i + 128, 128, 2048, 128);
    SetupWeaponArm(hero.arm);
    SetupHealthRow(hero.healthRow, "art assests\\HealthSprite.png", 5);
    SetupHealthRow(hero.bufferRow, "art assests\\BufferSprite.png", 0);
    for (int k = 0; k < 4; ++k)
        hero.keys[k].SetupKey(k);

    // Only cached, so that the first enemy death finds the image loadable; the record has no
    // user until then and goes at the next purge.
    if (CTextureRecord* death = CGraphics::Instance()->LoadTexture("art assests\\Death.png"))
        CGraphics::ReleaseTexture(death->texture);

    SetupMarker(crossHair, "art assests\\CrossH.png");
    SetupMarker(wayPoint, "art assests\\waypoint.png");

    LoadBikeSprites();
    BuildMenus();
}

CRoom* CWorld::GetRoom(uint16_t sector, uint16_t room) const
{
    if (!sectors || sector >= sectorCount)
        return nullptr;
    const CSector& s = sectors[sector];
    if (!s.rooms || room >= s.roomCount)
        return nullptr;
    return &s.rooms[room];
}

CRoom* CWorld::CurrentRoom() const
{
    return GetRoom(currentSector, currentRoom);
}

bool CWorld::AnyPageShown() const
{
    for (const CTextMenu* page : pages)
        if (page->state != 0)
            return true;
    return false;
}
