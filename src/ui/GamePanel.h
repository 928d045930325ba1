#pragma once
// The head-up display of a running mission: weapon and explosive with their ammunition, the
// crosshair, gadgets, the target counter, score, cash, health and the bullet-time reserve, the
// timer, the vehicle prompt, kill streaks, the hit flash and the floating pop-ups; on phones the
// sticks and buttons. It plays the mission's intro (title card, best results, get ready, go) and
// turns pick-ups and kills into cash and score (PickUp). Reached as
// Scripts::state().interfaceScript->gamePanelScript.
#include <string>

#include "engine/math/Vec.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Component.h"
#include "ui/Atlas.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/TweenGraphic.h"
#include "ui/TweenPose.h"

namespace brakk {

class GamePanel : public eng::Component {
public:
    enum class Joysticks { Left = 0, Right = 1 };
    enum class JoystickLayout { Normal = 0, Flipped = 1 };
    enum class JoystickSets { Normal = 0, Car = 1, Plane = 2, Turret = 3, Helicopter = 4 };

    bool gamePanelSequenceInProgress = false;
    eng::Ref<eng::GameObject> weapon;
    std::string currentWeapon, oldWeapon;
    eng::Ref<eng::GameObject> crosshair;
    eng::Ref<eng::GameObject> explosive;
    std::string explosiveIconName;
    eng::Ref<eng::GameObject> gadgets;
    eng::Ref<eng::GameObject> getReady;
    eng::Ref<eng::GameObject> go;
    eng::Ref<eng::GameObject> mission;
    eng::Ref<eng::GameObject> progress;
    eng::Ref<eng::GameObject> score;
    eng::Ref<eng::GameObject> killStreak;
    int killStreakAmount = 0;
    float killStreakTimer = 0;
    eng::Ref<eng::GameObject> target;
    int targetsLeft = 0, oldTargetsLeft = 0;
    eng::Ref<eng::GameObject> health;
    float healthAsPercentage = 1;
    eng::Vec3 healthScale{1, 1, 1};
    bool healthWarning = false;
    eng::Ref<eng::GameObject> bulletTime;
    float bulletTimeAsPercentage = 1;
    eng::Vec3 bulletTimeScale{1, 1, 1};
    bool bulletTimeWarning = false;
    eng::Ref<eng::GameObject> hit;
    int hitAmount = 0;
    bool hitLooping = false;
    int hitTimes = 0;
    eng::Ref<eng::GameObject> cash;
    int cashMultiplier = 1;
    eng::Ref<eng::GameObject> message;
    eng::Ref<eng::GameObject> pickUps;
    // The pop-up's template, by path.
    std::string pickUpPrefab = "Prefabs/Interface/PickUpPopUp_Prefab";
    eng::Ref<eng::GameObject> vehicle;
    bool inVehicleRange = false;
    bool inVehicle = false;
    std::string inVehicleName;
    eng::Ref<eng::GameObject> time;
    eng::Ref<eng::GameObject> minimap;
    eng::Ref<eng::GameObject> mobileButtons;
    eng::Ref<eng::GameObject> joystickLeft, joystickRight;
    eng::Ref<eng::GameObject> jumpButton, crouchButton, primaryFireButton, secondaryFireButton, driftButton,
        pauseButton, cycleWeaponButton;

    Atlas brakk2IconsAtlas, brakk2TargetsAtlas, brakk2InterfaceAtlas, brakk2CrosshairsAtlas;

    // Pays the kind's cash or score (a record of Shared "PickUps") and shows its pop-up.
    void PickUp(const std::string& pickUpName, int score = 0);
    // Counts a kill in the running streak; the streak is announced 3 s after its last kill.
    void AddKillStreakKill();
    // Cash rewards count double with the double-cash shop item.
    void AddCash(int amount);
    void UpdateJoystickSet(JoystickSets set);
    void SetJoystickLayout(JoystickLayout layout);
    void SetJoystick(Joysticks joystick, bool state);
    // 1 to 3 flash frames; -1 flashes until ActivateHit(0) stops it.
    void ActivateHit(int amount = 3);
    void GamePanelObjectsSetActive(bool state);
    // Fills the best-result card of the current mission.
    void CheckProgress(eng::GameObject& progressCard);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("weapon", weapon);
        v("crosshair", crosshair);
        v("explosive", explosive);
        v("gadgets", gadgets);
        v("getReady", getReady);
        v("go", go);
        v("mission", mission);
        v("progress", progress);
        v("score", score);
        v("killStreak", killStreak);
        v("target", target);
        v("health", health);
        v("bulletTime", bulletTime);
        v("hit", hit);
        v("cash", cash);
        v("message", message);
        v("pickUps", pickUps);
        v("pickUpPrefab", pickUpPrefab);
        v("vehicle", vehicle);
        v("time", time);
        v("minimap", minimap);
        v("mobileButtons", mobileButtons);
        v("joystickLeft", joystickLeft);
        v("joystickRight", joystickRight);
        v("jumpButton", jumpButton);
        v("crouchButton", crouchButton);
        v("primaryFireButton", primaryFireButton);
        v("secondaryFireButton", secondaryFireButton);
        v("driftButton", driftButton);
        v("pauseButton", pauseButton);
        v("cycleWeaponButton", cycleWeaponButton);
    }

private:
    eng::Sequence IntroSequence();
    eng::Sequence HitSequence(int amount, int cycles);
    void UpdateWeapon();
    void UpdateCrosshair();
    void UpdateExplosive();
    void UpdateGadgets();
    void UpdateTarget();
    void UpdateKillStreak();
    void UpdateScore();
    void UpdateCash();
    void UpdateHealth();
    void UpdateMessage();
    void UpdateTime();
    void UpdateVehicle();
    void UpdateBulletTime();
    void ShowPopUp(const std::string& header, const std::string& description, const std::string& icon,
                   const eng::Color& headerColor, const eng::Color& headerOutline, const eng::Color& descriptionColor,
                   const eng::Color& descriptionOutline);
    void AddScore(int amount);
    // The carried explosive's ammunition: 0 for none, -1 while it keeps no count.
    int ExplosiveAmmo() const;
    static void Restart(eng::Component* tween);

    eng::Ref<eng::Image> weaponIconImage_;
    eng::Ref<eng::Text> weaponAmmo_;
    eng::Ref<eng::GameObject> weaponInfinityIcon_;
    eng::Ref<TweenScale> weaponTween_;
    eng::Ref<eng::Image> crosshairImage_;
    eng::Ref<TweenScale> crosshairTweenScale_;
    eng::Ref<TweenAlpha> crosshairTweenAlpha_;
    eng::Ref<eng::Image> explosiveIconImage_;
    eng::Ref<eng::Text> explosiveAmmo_;
    eng::Ref<eng::GameObject> explosiveInfinityIcon_;
    eng::Ref<TweenScale> explosiveTween_;
    eng::Ref<eng::Text> scoreValueText_;
    eng::Ref<TweenScale> scoreTween_;
    eng::Ref<eng::Text> killStreakText_;
    eng::Ref<TweenScale> killStreakTweenScale_;
    eng::Ref<TweenAlpha> killStreakTweenAlpha_;
    eng::Ref<TweenScale> targetTween_;
    eng::Ref<eng::Image> targetIcon_;
    eng::Ref<eng::Text> targetValue_;
    eng::Ref<eng::Image> healthFill_;
    eng::Ref<TweenColor> healthTween_;
    eng::Ref<eng::Image> bulletTimeFill_;
    eng::Ref<TweenColor> bulletTimeTween_;
    eng::Ref<eng::Image> hitImage_;
    eng::Ref<eng::Text> cashValueText_;
    eng::Ref<TweenScale> cashTweenScale_;
    eng::Ref<eng::Text> messageText_;
    eng::Ref<eng::Text> timeValueText_;
    eng::SequenceId introSequence_ = 0, hitSequence_ = 0;
    bool introRunning_ = false;
};

BRAKK_ENUM(GamePanel::Joysticks, Left, Right)
BRAKK_ENUM(GamePanel::JoystickLayout, Normal, Flipped)
BRAKK_ENUM(GamePanel::JoystickSets, Normal, Car, Plane, Turret, Helicopter)

}  // namespace brakk
