// SpawnRoomBoss: the boss of each adventure sector's boss room, created afresh on every
// read of that room, beaten or not as the profile says.
#include "game/actors/bosses/bosses.h"

#include "game/actors/enemy.h"
#include "game/world/profile.h"
#include "game/world/room.h"

void SpawnRoomBoss(CRoom* room, uint16_t sector, uint16_t roomNo)
{
    if (!room)
        return;
    const CProfile* profile = CProfile::Instance();
    if (sector == 1 && roomNo == 4) {
        CEnemy* readMe = new CEnemy();
        readMe->SetupReadMe(4, profile->readMeBeaten != 0, room);
        room->enemies.push_back(readMe);
    } else if (sector == 2 && roomNo == 19) {
        CEnemy* soundBoss = new CEnemy();
        if (profile->soundBossBeaten) {
            soundBoss->SetupSoundBoss(nullptr, nullptr, nullptr, nullptr, nullptr, 4, true);
            soundBoss->currentFrame = 2;
            room->enemies.push_back(soundBoss);
            return;
        }
        CEnemy* s[5];
        for (CEnemy*& speaker : s)
            speaker = new CEnemy();
        soundBoss->SetupSoundBoss(s[0], s[1], s[2], s[3], s[4], 4, false);
        // The boss comes first: its states look for its speakers after it.
        for (CEnemy* e : {soundBoss, s[4], s[2], s[3], s[0], s[1]})
            room->enemies.push_back(e);
    } else if (sector == 3 && roomNo == 24) {
        CEnemy* videoBoss = new CEnemy();
        videoBoss->SetupVideoBoss(5, profile->videoBossBeaten != 0, room);
        room->enemies.push_back(videoBoss);
    } else if (sector == 4 && roomNo == 4) {
        CEnemy* colonel = new CEnemy();
        colonel->SetupColonel(room);
        room->enemies.push_back(colonel);
    }
}
