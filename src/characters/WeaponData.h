#pragma once
// One gun's record, bound from Shared "Weapons" by kind or by an enemy's weapon name: its model,
// pace, projectile, spread, kick, ammunition, effects and sound.
#include <string>

#include "core/data/SharedRecords.h"

namespace brakk {

struct WeaponData {
    std::string Prefab = "None";  // model stem below Prefabs/Weapons, or "ModelAvailable": it is on the character
    float Rof = 0;                // seconds between shots, or between bursts
    std::string Projectile = "DefaultBullet";
    int Amount = 1;  // projectiles a shot (pellets)
    int Burst = 1;   // shots a burst
    float BurstRof = 0;  // seconds between the shots of a burst; Rof when left out
    float Accuracy = 1;  // 1 or more: no spread
    float Recoil = 0;
    float Shake = 1;  // the camera's shake a shot, for the player
    int Ammo = 30;
    bool UnlimitedAmmo = false;
    std::string MuzzleFlash;  // Prefabs/Effects/<MuzzleFlash>MuzzleFlash_Prefab
    std::string Shell = "None";  // Prefabs/Effects/<Shell>Shell_Prefab; "None" ejects none
    std::string Sound = "Default";  // Audio/SFX/Weapons/<Sound>_SFX

    template <class V>
    void Reflect(V& v) {
        v("Prefab", Prefab);
        v("Rof", Rof);
        v("Projectile", Projectile);
        v("Amount", Amount);
        v("Burst", Burst);
        v("BurstRof", BurstRof);
        v("Accuracy", Accuracy);
        v("Recoil", Recoil);
        v("Shake", Shake);
        v("Ammo", Ammo);
        v("UnlimitedAmmo", UnlimitedAmmo);
        v("MuzzleFlash", MuzzleFlash);
        v("Shell", Shell);
        v("Sound", Sound);
    }
};

extern const SharedSection<WeaponData> WeaponRecords;

}  // namespace brakk
