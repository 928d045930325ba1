/*
 * Drives the in-game HUD. Awake looks up the widgets inside the assigned HUD objects, hides the
 * whole panel and keeps the results for later calls; Start then plays the mission intro, which
 * turns the HUD on. Once the intro is over and the mission runs, Update polls the player, mission
 * and game data each frame and writes what it finds to the widgets. Events come in beside that
 * polling: PickUp pays out rewards and raises pop-ups, AddKillStreakKill counts kills that
 * UpdateKillStreak later settles through PickUp, and ActivateHit runs the damage overlay. The flag
 * gamePanelSequenceInProgress ties the two halves together, since Update does nothing while it is
 * set.
 */
#include "ui/GamePanel.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "characters/Brakk.h"
#include "characters/CursorManager.h"
#include "characters/MobileJoystick.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "core/data/Scripts.h"
#include "core/localization/Localization.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "missions/MedalsBaseManager.h"
#include "missions/MissionManager.h"
#include "ui/AtlasManager.h"
#include "ui/ControlHints.h"
#include "ui/TweenTransform.h"
#include "vehicles/VehicleNotices.h"

namespace brakk {

BRAKK_COMPONENT(GamePanel, eng::Component);

namespace {

// Share of full health, with 100 points as full, below which UpdateHealth raises the low-health
// alarm.
constexpr float kLowHealth = 0.34f;
// Time the streak counter waits after a kill. A further kill outside bullet time starts the wait
// again; when it runs out, the streak is paid.
constexpr float kKillStreakSeconds = 3;
// Delay after which ShowPopUp's object is destroyed. The template's animations have to fit inside
// it or they are cut short.
constexpr float kPopUpSeconds = 1.7f;

// The pop-ups' palette.
constexpr eng::Color kOrange = eng::Color::FromBytes(253, 82, 21);
constexpr eng::Color kGreen = eng::Color::FromBytes(0, 197, 85);
constexpr eng::Color kBlue = eng::Color::FromBytes(50, 100, 170);
constexpr eng::Color kYellow = eng::Color::FromBytes(255, 210, 84);
constexpr eng::Color kDarkRed = eng::Color::FromBytes(188, 28, 28);
constexpr eng::Color kPink = eng::Color::FromBytes(255, 85, 213);
constexpr eng::Color kPurple = eng::Color::FromBytes(177, 35, 172);
// Zero alpha, so an outline in this colour is not seen. PickUp uses it as the default for texts
// that want no outline.
constexpr eng::Color kClearWhite{1, 1, 1, 0};
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kBlack{0, 0, 0, 1};
constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr eng::Color kEngineYellow{1, 0.92f, 0.016f, 1};

// The vehicles that have a gun sight and a description on the HUD.
bool IsArmedVehicle(const std::string& name) {
    // These are bare vehicle names. UpdateVehicle strips the "_Prefab" ending before storing
    // inVehicleName, so "Tank" matches here while "Tank_Prefab" would not.
    static const char* const names[] = {"Tank", "F22", "Helicopter", "MissileTurret", "MammothTank", "Apache", "Turret"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Follows a path below a HUD object and gives null when either the object or the path is absent.
// The widgets found this way may therefore be null, which is why their users test them first.
eng::GameObject* Child(const eng::Ref<eng::GameObject>& parent, std::string_view path) {
    eng::GameObject* p = parent.Get();
    eng::Transform* t = p ? p->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(const eng::Ref<eng::GameObject>& parent, std::string_view path) {
    eng::GameObject* g = Child(parent, path);
    return g ? g->GetComponent<T>() : nullptr;
}

template <class T>
T* Own(const eng::Ref<eng::GameObject>& object) {
    return object.Get() ? object.Get()->GetComponent<T>() : nullptr;
}

void Show(const eng::Ref<eng::GameObject>& object, bool state) {
    if (eng::GameObject* g = object.Get()) g->SetActive(state);
}

// Reads the object's own active flag, not that of its parents, so an object that is switched on
// under a hidden panel still counts as showing.
bool Showing(const eng::Ref<eng::GameObject>& object) { return object.Get() && object.Get()->activeSelf(); }

void SetText(eng::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// A key that the tables do not know adds nothing to a vehicle's message.
std::string KnownText(const std::string& key) {
    std::string text = Localization::Get(key);
    return text == key ? "" : text;
}

AudioManager* Audio() { return Scripts::state().audioManager; }

void PlaySFX(const std::string& name, float volume = 1, int loop = 0) {
    if (AudioManager* a = Audio()) a->PlaySFX(name, volume, loop);
}

}  // namespace

// Replays a tween by switching it off and on again, so that it goes through being enabled even if
// it was already on. Null is accepted, which lets callers pass looked-up tweens without a check.
void GamePanel::Restart(eng::Component* tween) {
    if (!tween) return;
    tween->SetEnabled(false);
    tween->SetEnabled(true);
}

void GamePanel::Awake() {
    // The notice carries the joystick set as text. A name that matches no JoystickSets value is
    // logged and leaves the sticks as they were.
    Notices<JoystickSetChanged>::Listen(*this, [this](const JoystickSetChanged& change) {
        if (auto set = eng::EnumValue<JoystickSets>(change.set))
            UpdateJoystickSet(*set);
        else
            eng::Log::Warning("[GamePanel] Unknown joystick set " + change.set);
    });
    brakk2IconsAtlas = AtlasManager::brakk2IconsAtlas;
    brakk2TargetsAtlas = AtlasManager::brakk2TargetsAtlas;
    brakk2InterfaceAtlas = AtlasManager::brakk2InterfaceAtlas;
    brakk2CrosshairsAtlas = AtlasManager::brakk2CrosshairsAtlas;

    weaponIconImage_ = ChildComponent<eng::Image>(weapon, "WeaponIcon");
    weaponAmmo_ = ChildComponent<eng::Text>(weapon, "WeaponAmmo");
    weaponInfinityIcon_ = Child(weapon, "InfinityIcon");
    weaponTween_ = Own<TweenScale>(weapon);
    crosshairImage_ = Own<eng::Image>(crosshair);
    crosshairTweenScale_ = Own<TweenScale>(crosshair);
    crosshairTweenAlpha_ = Own<TweenAlpha>(crosshair);
    explosiveIconImage_ = ChildComponent<eng::Image>(explosive, "ExplosiveIcon");
    explosiveAmmo_ = ChildComponent<eng::Text>(explosive, "ExplosiveAmmo");
    explosiveInfinityIcon_ = Child(explosive, "InfinityIcon");
    explosiveTween_ = Own<TweenScale>(explosive);
    if (eng::GameObject* g = gadgets.Get())
        for (eng::Transform* child : g->transform().children()) {
            // Gadget icons start hidden and shrunk to nothing. UpdateGadgets later switches on the
            // child named after a carried gadget and does not touch its scale.
            child->gameObject().SetActive(false);
            child->SetLocalScale({0, 0, 0});
        }
    scoreValueText_ = ChildComponent<eng::Text>(score, "ScoreValue");
    scoreTween_ = ChildComponent<TweenScale>(score, "ScoreValue");
    killStreakText_ = ChildComponent<eng::Text>(killStreak, "Text");
    killStreakTweenScale_ = Own<TweenScale>(killStreak);
    killStreakTweenAlpha_ = Own<TweenAlpha>(killStreak);
    targetIcon_ = ChildComponent<eng::Image>(target, "TargetIcon");
    targetValue_ = ChildComponent<eng::Text>(target, "TargetValue");
    targetTween_ = Own<TweenScale>(target);
    healthFill_ = ChildComponent<eng::Image>(health, "BarFill");
    healthTween_ = ChildComponent<TweenColor>(health, "BarFill");
    bulletTimeFill_ = ChildComponent<eng::Image>(bulletTime, "BarFill");
    bulletTimeTween_ = ChildComponent<TweenColor>(bulletTime, "BarFill");
    hitImage_ = Own<eng::Image>(hit);
    cashValueText_ = ChildComponent<eng::Text>(cash, "CashValue");
    cashTweenScale_ = Own<TweenScale>(cash);
    messageText_ = Own<eng::Text>(message);
    timeValueText_ = ChildComponent<eng::Text>(time, "Value");

    // The target picture is chosen once, here, so the mission data must already name its target
    // when the panel wakes. Later frames refresh only the count beside it.
    if (eng::Image* icon = targetIcon_.Get()) icon->SetSprite(brakk2TargetsAtlas.Shown(MissionManager::state().missionData.target));
    killStreakAmount = 0;
    SetText(killStreakText_.Get(), "");
    healthScale = bulletTimeScale = {1, 1, 1};
    if (eng::Image* h = hitImage_.Get()) h->SetEnabled(false);
    // Read once per Awake: an item bought while this panel is alive does not change the
    // multiplier. AddCash and the pop-up texts both use it.
    cashMultiplier = GameData::IsBought("ShopItem9") ? 2 : 1;
    inVehicleRange = inVehicle = false;
    inVehicleName.clear();
    // Hides the panel's direct children, so nothing shows until the intro or
    // GamePanelObjectsSetActive turns it on.
    for (eng::Transform* child : transform().children()) child->gameObject().SetActive(false);
}

void GamePanel::Start() { introSequence_ = StartSequence(IntroSequence()); }

void GamePanel::OnEnable() {
    // Hidden mid-intro (a pause while the go banner shows), the HUD comes back whole, without the
    // intro's cards and banners.
    if (!gamePanelSequenceInProgress || !introRunning_) return;
    // Stops the hit overlay's sequence as well as the intro. The intro can then no longer resume
    // and show a banner over the restored HUD.
    StopAllSequences();
    introRunning_ = false;
    for (const auto* card : {&mission, &progress, &getReady, &go}) Show(*card, false);
    GamePanelObjectsSetActive(true);
    gamePanelSequenceInProgress = false;
}

// Plays the opening cards as a timed sequence. The waits are 1, 3.5, 0.5 and 2 seconds, so the
// mission starts 7 seconds in, under the go banner; the HUD follows 3 seconds later, at 10. Update
// stays idle for that whole time because of gamePanelSequenceInProgress, while introRunning_ lets
// OnEnable recognise an intro that was cut off.
eng::Sequence GamePanel::IntroSequence() {
    introRunning_ = true;
    gamePanelSequenceInProgress = true;
    CursorManager::SetCursor(false);
    Data::state().pausingAllowed = false;
    // Both names start equal so that the first UpdateWeapon does not take the starting weapon for
    // a change and replay the weapon and crosshair tweens. Without a player both keep their
    // previous values.
    if (Brakk* b = Scripts::state().brakk.Get()) currentWeapon = oldWeapon = b->weapon.Get() ? b->weapon.Get()->type : "";
    if (AudioManager* a = Audio()) {
        a->StopAllMusic();
        a->PlaySFX("Misc/AmbientTraffic", 0.4f, -1);
    }
    // The short route has no waits: music, HUD and mission start in one go. It must clear both
    // flags itself, since co_return skips the clearing at the end.
    if (GameData::state().skipGetReady) {
        if (AudioManager* a = Audio()) a->PlayMusic("GameMusic", 1, -1);
        GamePanelObjectsSetActive(true);
        MissionManager::StartMission();
        gamePanelSequenceInProgress = false;
        introRunning_ = false;
        co_return;
    }
    // The label may sit on the getReady object itself or on a child called "Text"; the object's
    // own one wins.
    SetText(Own<eng::Text>(getReady) ? Own<eng::Text>(getReady) : ChildComponent<eng::Text>(getReady, "Text"),
            "GET READY !");
    PlaySFX("Interface/GetReadyJingle");
    co_await eng::WaitSeconds(1);

    // The mission number is part of the localization keys: mission 3 reads "Mission3HeaderText"
    // and "Mission3DescriptionText".
    const std::string n = std::to_string(GameData::state().mission);
    Show(mission, true);
    SetText(ChildComponent<eng::Text>(mission, "Header"),
            Localization::Get("MissionText") + " " + n + ": " + Localization::Get("Mission" + n + "HeaderText"));
    SetText(ChildComponent<eng::Text>(mission, "Description"), Localization::Get("Mission" + n + "DescriptionText"));
    Show(progress, true);
    if (eng::GameObject* card = progress.Get()) CheckProgress(*card);
    co_await eng::WaitSeconds(3.5f);

    Show(mission, false);
    Show(progress, false);
    co_await eng::WaitSeconds(0.5f);

    PlaySFX("Interface/Unlocked");
    Show(getReady, true);
    co_await eng::WaitSeconds(2);

    PlaySFX("Interface/Warning");
    Show(getReady, false);
    Show(go, true);
    // Music and mission start while the go banner is still up, so the player can already act
    // during the last 3 seconds, before the HUD appears.
    if (AudioManager* a = Audio()) a->PlayMusic("GameMusic", 1, -1);
    MissionManager::StartMission();
    co_await eng::WaitSeconds(3);

    Show(go, false);
    GamePanelObjectsSetActive(true);
    gamePanelSequenceInProgress = false;
    introRunning_ = false;
}

// Fills the three goal rows of the intro card. Whether a goal is achieved comes from the stored
// record of this mission, while the target figures in the text come from the running mission's
// data. An achieved row gets white text and its icon; an open one gets grey text, the circle and
// the figure still to beat.
void GamePanel::CheckProgress(eng::GameObject& progressCard) {
    const MissionData& running = MissionManager::state().missionData;
    const MissionData* stored = MissionManager::GetMissionByID(GameData::state().mission);
    // False also when there is no stored record. The rows below test it first, so stored is not
    // read when it is null. A mission that was never completed shows all its goals as open.
    bool completed = stored && stored->completed;
    struct Row {
        const char* name;
        bool achieved;
        std::string text;
    } rows[] = {
        {"HiddenPackage", completed && stored->hiddenPackage, ""},
        {"TargetTime", completed && stored->totalTime <= stored->targetTime, ""},
        {"TargetScore", completed && stored->totalScore >= stored->targetScore, ""},
    };
    rows[0].text = Localization::Get(rows[0].achieved ? "FindPackageSuccesText" : "FindPackageText");
    rows[1].text = rows[1].achieved ? Localization::Get("BeatTimeSuccesText")
                                    : Localization::Get("BeatTimeText") + " " +
                                          GenericFunctionsScript::ConvertTimeToStringMSS(running.targetTime * 0.001f);
    rows[2].text = rows[2].achieved ? Localization::Get("BeatScoreSuccesText")
                                    : Localization::Get("BeatScoreText") + " " + std::to_string(running.targetScore);
    for (const Row& row : rows) {
        eng::Transform* r = progressCard.transform().Find(row.name);
        if (!r) continue;
        eng::GameObject& g = r->gameObject();
        if (eng::Transform* t = g.transform().Find("Text"))
            if (auto* text = t->gameObject().GetComponent<eng::Text>()) {
                text->SetText(row.text);
                text->SetColor(row.achieved ? kWhite : kGrey);
            }
        if (eng::Transform* icon = g.transform().Find("Icon")) icon->gameObject().SetActive(row.achieved);
        if (eng::Transform* circle = g.transform().Find("Circle")) circle->gameObject().SetActive(!row.achieved);
    }
}

void GamePanel::Update() {
    // Two gates: the intro must be over and a mission must be running. Outside of that the widgets
    // keep their last values.
    if (gamePanelSequenceInProgress || !MissionManager::state().missionInProgress) return;
    UpdateWeapon();
    // Runs before UpdateVehicle, which sets inVehicleName, so the sight is chosen with the vehicle
    // name from the frame before.
    UpdateCrosshair();
    UpdateExplosive();
    UpdateGadgets();
    UpdateTarget();
    UpdateKillStreak();
    UpdateScore();
    UpdateCash();
    UpdateHealth();
    UpdateMessage();
    UpdateTime();
    UpdateVehicle();
    UpdateBulletTime();
}

// Copies the held weapon's icon and ammunition to the HUD, and compares its type with oldWeapon to
// spot a switch. Only a switch replays the tweens; doing it each frame would keep them from ever
// playing through. Without a player or weapon the last display stays.
void GamePanel::UpdateWeapon() {
    Brakk* b = Scripts::state().brakk.Get();
    Weapon* w = b ? b->weapon.Get() : nullptr;
    if (!w) return;
    currentWeapon = w->type;
    if (eng::Image* icon = weaponIconImage_.Get()) {
        // An empty slot ("None") shows no gun.
        bool armed = currentWeapon != "None";
        icon->SetEnabled(armed);
        if (armed) {
            icon->SetSprite(brakk2IconsAtlas.Shown(currentWeapon));
            icon->SetNativeSize();
        }
    }
    // The weapon's own flag holds both its data and the bought unlimited-ammunition item.
    bool unlimited = w->unlimitedAmmo;
    if (eng::GameObject* inf = weaponInfinityIcon_.Get()) inf->SetActive(unlimited);
    if (eng::Text* ammo = weaponAmmo_.Get()) {
        ammo->gameObject().SetActive(!unlimited);
        ammo->SetText(std::to_string(w->ammo));
    }
    if (currentWeapon != oldWeapon) {
        Restart(weaponTween_.Get());
        Restart(crosshairTweenScale_.Get());
        Restart(crosshairTweenAlpha_.Get());
    }
    oldWeapon = currentWeapon;
    // Phones offer the cycle button only when there is something to cycle to, and only on foot.
    if (GameData::state().mobile) Show(cycleWeaponButton, b->amountOfWeapons >= 2 && !b->vehicleData.isInVehicle);
}

// Picks the sight from the armed vehicle or the held weapon and appends "On" or "Off" for the
// sprite name. With an AK47 over an object on the "Enemies" layer the sprite is "SubMachineGunOn",
// tinted yellow. A weapon not named here, or a vehicle without a gun, leaves kind empty and hides
// the crosshair.
void GamePanel::UpdateCrosshair() {
    Brakk* b = Scripts::state().brakk.Get();
    if (!b) return;
    std::string kind;
    if (b->vehicleData.isInVehicle) {
        if (IsArmedVehicle(inVehicleName)) kind = "MiniGun";
    } else if (currentWeapon == "DesertEagle" || currentWeapon == "Magnum") {
        kind = "Default";
    } else if (currentWeapon == "AK47") {
        kind = "SubMachineGun";
    } else if (currentWeapon == "Remington") {
        kind = "Shotgun";
    } else if (currentWeapon == "Rpg") {
        kind = "RocketLauncher";
    }
    if (kind.empty()) {
        Show(crosshair, false);
        return;
    }
    Show(crosshair, true);
    bool onTarget = false;
    if (eng::GameObject* under = GameData::state().currentObjectUnderMouse.Get()) {
        std::string_view layer = eng::Layers::LayerToName(under->layer());
        onTarget = layer == "Units" || layer == "Enemies";
    }
    if (eng::Image* image = crosshairImage_.Get()) {
        image->SetSprite(brakk2CrosshairsAtlas.Shown(kind + (onTarget ? "On" : "Off")));
        image->SetColor(onTarget ? kEngineYellow : kWhite);
    }
}

void GamePanel::UpdateExplosive() {
    Brakk* b = Scripts::state().brakk.Get();
    // With no explosive selected the slot keeps its last picture. Whether the slot is visible is
    // decided in UpdateVehicle.
    if (!b || b->currentExplosive.empty() || b->currentExplosive == "None") return;
    explosiveIconName = b->currentExplosive;
    if (eng::Image* icon = explosiveIconImage_.Get()) {
        icon->SetSprite(brakk2IconsAtlas.Shown(explosiveIconName));
        icon->SetNativeSize();
    }
    // An explosive that keeps no count is as good as endless: the infinity stands in the count's place.
    int ammo = ExplosiveAmmo();
    // A negative count means uncounted, not empty, and shows the infinity just as the bought item
    // does.
    bool unlimited = GameData::IsBought("ShopItem3") || ammo < 0;
    if (eng::GameObject* inf = explosiveInfinityIcon_.Get()) inf->SetActive(unlimited);
    if (eng::Text* count = explosiveAmmo_.Get()) {
        count->gameObject().SetActive(!unlimited);
        if (!unlimited) SetText(count, std::to_string(ammo));
    }
}

// Switches on the icon whose child name equals a carried gadget's type. Nothing here switches one
// off again, so an icon stays once its gadget has been seen. The activeSelf test limits SetActive
// to the first time.
void GamePanel::UpdateGadgets() {
    Brakk* b = Scripts::state().brakk.Get();
    eng::GameObject* holder = gadgets.Get();
    if (!b || !holder) return;
    for (const auto& gadget : b->gadgets)
        if (eng::Transform* child = holder->transform().Find(gadget->type))
            if (!child->gameObject().activeSelf()) child->gameObject().SetActive(true);
}

void GamePanel::UpdateTarget() {
    targetsLeft = MissionManager::state().missionData.targetsLeft;
    SetText(targetValue_.Get(), "x " + std::to_string(targetsLeft));
    // The icon pulses only when the count differs from the one seen last frame, in either
    // direction.
    if (targetsLeft != oldTargetsLeft) Restart(targetTween_.Get());
    oldTargetsLeft = targetsLeft;
}

// Counts a kill and restarts the streak timer and counter animation. In bullet time the kill is
// only counted: the counter stays hidden and the timer is left alone, and UpdateKillStreak settles
// the sum once the counter is shown again.
void GamePanel::AddKillStreakKill() {
    ++killStreakAmount;
    Brakk* b = Scripts::state().brakk.Get();
    if (b && b->isInBulletTime) return;
    Show(killStreak, true);
    SetText(killStreakText_.Get(), "x" + std::to_string(killStreakAmount));
    Restart(killStreakTweenScale_.Get());
    Restart(killStreakTweenAlpha_.Get());
    killStreakTimer = kKillStreakSeconds;
}

// Runs the timer down and then pays the streak. While the counter is hidden, as in bullet time, it
// returns before the payout and keeps the amount.
void GamePanel::UpdateKillStreak() {
    if (killStreakTimer > 0) {
        killStreakTimer -= eng::Time::deltaTime();
        return;
    }
    if (!Showing(killStreak)) return;
    // One to three kills give exactly one award. From four on the awards add up: 5 kills give
    // MultiKill, 12 give MultiKill and UltraKill, 25 give those two and GodLikeKill. An amount of
    // 0 pays nothing and just hides the counter.
    int amount = killStreakAmount;
    if (amount == 1) PickUp("OneKill");
    if (amount == 2) PickUp("DoubleKill");
    if (amount == 3) PickUp("TripleKill");
    if (amount >= 4) PickUp("MultiKill");
    if (amount >= 10) PickUp("UltraKill");
    if (amount >= 25) PickUp("GodLikeKill");
    killStreakAmount = 0;
    Show(killStreak, false);
}

void GamePanel::UpdateScore() { SetText(scoreValueText_.Get(), std::to_string(MissionManager::state().missionData.score)); }

void GamePanel::UpdateCash() {
    SetText(cashValueText_.Get(), "$" + GenericFunctionsScript::AddSeparatorInInt(GameData::state().cash, ","));
}

// Scales the bar and switches the low-health alarm on and off. healthWarning remembers the alarm's
// state, so sound, overlay and tween change only on a crossing and not each frame. Health 30 gives
// 0.3, a bar at 0.3 of its width and the alarm; healing to 50 ends it.
void GamePanel::UpdateHealth() {
    Brakk* b = Scripts::state().brakk.Get();
    if (!b) return;
    healthAsPercentage = b->characterData.health * 0.01f;
    // Only the bar is limited to the range 0 to 1. The alarm below works from the unclamped share,
    // so health under zero still counts as low.
    healthScale.x = std::clamp(healthAsPercentage, 0.0f, 1.0f);
    if (eng::Image* fill = healthFill_.Get()) fill->transform().SetLocalScale(healthScale);
    TweenColor* tween = healthTween_.Get();
    if (healthAsPercentage < kLowHealth && !healthWarning) {
        healthWarning = true;
        // Minus one asks for the looping overlay, which runs until ActivateHit(0) in the other
        // branch stops it.
        ActivateHit(-1);
        PlaySFX("Interface/LowHealth", 1, -1);
        if (tween) {
            tween->from = kRed;
            tween->SetPlayStyle(Tweener::Style::Loop);
            Restart(tween);
        }
    } else if (healthAsPercentage > kLowHealth && healthWarning) {
        healthWarning = false;
        ActivateHit(0);
        if (AudioManager* a = Audio()) a->StopSFX("LowHealth");
        if (tween) {
            tween->from = kWhite;
            tween->SetPlayStyle(Tweener::Style::Once);
            tween->SetEnabled(false);
            // The loop can be stopped halfway through a blend, so the bar is set to the tween's
            // end colour by hand.
            if (eng::Image* fill = healthFill_.Get()) fill->SetColor(tween->to);
        }
    }
}

// Chooses one text per frame: the description of an armed vehicle comes before the control hint
// for the current mission time. With neither, the text is cleared.
void GamePanel::UpdateMessage() {
    eng::Text* text = messageText_.Get();
    if (!text) return;
    std::string shown;
    if (inVehicle && IsArmedVehicle(inVehicleName))
        shown = KnownText(inVehicleName + "HeaderText") + "\n" + KnownText(inVehicleName + "DescriptionText");
    else if (MissionManager::state().missionInProgress)
        shown = ControlHints::Current(MissionManager::state().missionData.time);
    text->SetText(shown);
}

void GamePanel::UpdateTime() {
    SetText(timeValueText_.Get(),
            GenericFunctionsScript::ConvertTimeToStringMSS(MissionManager::state().missionData.time * 0.001f));
}

// Copies the player's vehicle state into the panel and shows what fits it: the enter or exit
// prompt, the on-foot widgets and, on phones, the buttons of the seat. inVehicleName is not
// cleared on leaving, so readers have to check the in-vehicle state first.
void GamePanel::UpdateVehicle() {
    Brakk* b = Scripts::state().brakk.Get();
    if (!b) return;
    inVehicleRange = b->vehicleData.canEnterVehicle;
    inVehicle = b->vehicleData.isInVehicle;
    if (inVehicle) {
        // The record's name is the placed template's ("Tank_Prefab").
        inVehicleName = b->vehicleData.name;
        // Cuts the seven characters of "_Prefab": "Tank_Prefab" has 11, which leaves the 4 of
        // "Tank". The name is then ready for IsArmedVehicle, the localization keys and the seat
        // table.
        if (inVehicleName.ends_with("_Prefab")) inVehicleName.resize(inVehicleName.size() - 7);
    }
    eng::GameObject* prompt = vehicle.Get();
    if (prompt) {
        prompt->SetActive(inVehicle || inVehicleRange);
        if (eng::Transform* exit = prompt->transform().Find("VehicleExit")) exit->gameObject().SetActive(inVehicle);
        if (eng::Transform* enter = prompt->transform().Find("VehicleEnter"))
            enter->gameObject().SetActive(!inVehicle && inVehicleRange);
    }
    Show(health, !inVehicle);
    Show(weapon, !inVehicle);
    Show(gadgets, !inVehicle);
    // Zero from ExplosiveAmmo means none carried and hides the slot; the uncounted -1 keeps it
    // visible.
    Show(explosive, !inVehicle && ExplosiveAmmo() != 0);
    if (!GameData::state().mobile) return;
    // Which phone buttons a seat offers: -1 leaves a button as it was.
    struct Seat {
        const char* vehicle;
        int primary, secondary, drift, crouch, jump;
    };
    static const Seat seats[] = {
        {"", 0, 0, 0, 0, 1},  // on foot
        {"Turret", 1, -1, -1, 0, 0},     {"Tank", 1, -1, -1, 0, 0},   {"MissileTurret", 1, -1, -1, 0, 0},
        {"MammothTank", 1, 1, -1, 0, 0}, {"Apache", 1, 1, -1, 1, 1},  {"F22", 1, 1, -1, 1, 1},
        {"Helicopter", 1, -1, -1, 1, 1},
    };
    static const Seat otherVehicle = {"*", -1, -1, 1, 0, 0};
    // On foot the name compared is empty and finds the first row. A vehicle missing from the table
    // keeps otherVehicle, which offers drift and hides crouch and jump.
    const Seat* seat = &otherVehicle;
    for (const Seat& s : seats)
        if ((inVehicle ? inVehicleName : std::string()) == s.vehicle) seat = &s;
    auto set = [](const eng::Ref<eng::GameObject>& button, int state) {
        if (state >= 0) Show(button, state == 1);
    };
    set(primaryFireButton, seat->primary);
    set(secondaryFireButton, seat->secondary);
    set(driftButton, seat->drift);
    set(crouchButton, seat->crouch);
    set(jumpButton, seat->jump);
}

// Shows the reserve on its bar and swaps the HUD on entering and leaving bullet time.
// bulletTimeWarning records which side was handled last, so the music, tween and visibility
// changes happen once per crossing.
void GamePanel::UpdateBulletTime() {
    Brakk* b = Scripts::state().brakk.Get();
    if (!b) return;
    bulletTimeAsPercentage = b->characterData.bulletTimeAsPercentage;
    bulletTimeScale.x = std::clamp(bulletTimeAsPercentage, 0.0f, 1.0f);
    if (eng::Image* fill = bulletTimeFill_.Get()) fill->transform().SetLocalScale(bulletTimeScale);
    TweenColor* tween = bulletTimeTween_.Get();
    if (b->isInBulletTime && !bulletTimeWarning) {
        bulletTimeWarning = true;
        if (AudioManager* a = Audio()) a->SetAllMusicVolume(0.1f);
        if (tween) {
            tween->SetPlayStyle(Tweener::Style::Loop);
            Restart(tween);
        }
        GamePanelObjectsSetActive(false);
        Show(gadgets, false);
        Show(killStreak, false);
        // The reserve stays in sight while it drains.
        Show(bulletTime, true);
    } else if (!b->isInBulletTime && bulletTimeWarning) {
        bulletTimeWarning = false;
        // Goes back to the player's saved music volume, not to a fixed level.
        if (AudioManager* a = Audio()) a->SetAllMusicVolume(Data::state().musicVolume);
        if (tween) {
            tween->SetPlayStyle(Tweener::Style::Once);
            tween->SetEnabled(false);
            if (eng::Image* fill = bulletTimeFill_.Get()) fill->SetColor(tween->to);
        }
        GamePanelObjectsSetActive(true);
        Show(gadgets, true);
        // Showing the counter again also lets UpdateKillStreak pay for the kills counted during
        // bullet time. If there were none, it just hides the counter once the timer has run out.
        Show(killStreak, true);
    }
}

// Returns -1 for an explosive without a count and 0 for none. UpdateExplosive tests for negative
// and UpdateVehicle for non-zero, so both depend on this distinction.
int GamePanel::ExplosiveAmmo() const {
    // The thrown explosives keep no count of their own yet: any explosive carried is usable.
    Brakk* b = Scripts::state().brakk.Get();
    return b && b->explosive ? -1 : 0;
}

// Takes 0 to stop the overlay, -1 to loop it, and a positive amount for a single flash. A new
// flash replaces one still running. While the loop is active a positive amount only plays the hit
// sound, so a wound at low health does not end the alarm.
void GamePanel::ActivateHit(int amount) {
    hitAmount = amount;
    if (amount == 0 || !hitLooping) {
        StopSequence(hitSequence_);
        hitSequence_ = 0;
        if (eng::Image* h = hitImage_.Get()) h->SetEnabled(false);
        hitLooping = false;
    }
    if (amount >= 1) PlaySFX("Interface/Hit");
    if (amount != 0 && !hitLooping) {
        hitLooping = amount == -1;
        hitTimes = hitLooping ? 9999 : 1;
        hitSequence_ = StartSequence(HitSequence(hitLooping ? 3 : std::clamp(amount, 1, 3), hitTimes));
    }
}

// Shows frames from 4 - amount up to 3, each for 0.25 seconds, then a gap of the same length.
// Amount 1 shows only Hit3, amount 2 shows Hit2 and Hit3, and amount 3 all three, so a full cycle
// of the loop takes one second.
eng::Sequence GamePanel::HitSequence(int amount, int cycles) {
    for (int c = 0; c < cycles; ++c) {
        eng::Image* image = hitImage_.Get();
        if (!image) co_return;
        for (int frame = 4 - amount; frame <= 3; ++frame) {
            image->SetEnabled(true);
            image->SetSprite(brakk2InterfaceAtlas.Shown("Hit" + std::to_string(frame)));
            co_await eng::WaitSeconds(0.25f);
        }
        image->SetEnabled(false);
        co_await eng::WaitSeconds(0.25f);
    }
}

// Switches the common HUD elements together. The kill streak, explosive slot and vehicle prompt
// are left out because their visibility follows their own state. On phones the sticks follow the
// flag, but the buttons are turned on either way.
void GamePanel::GamePanelObjectsSetActive(bool state) {
    for (const auto* element : {&weapon, &crosshair, &gadgets, &pickUps, &score, &cash, &message, &target, &time,
                                &health, &bulletTime, &hit, &minimap})
        Show(*element, state);
    if (!GameData::state().mobile) return;
    Show(mobileButtons, true);
    SetJoystick(Joysticks::Left, state);
    SetJoystick(Joysticks::Right, state);
    SetJoystickLayout(JoystickLayout::Normal);
    Show(jumpButton, true);
    Show(crouchButton, true);
    Show(pauseButton, true);
}

void GamePanel::SetJoystick(Joysticks joystick, bool state) {
    Show(joystick == Joysticks::Left ? joystickLeft : joystickRight, state);
}

void GamePanel::UpdateJoystickSet(JoystickSets set) {
    // A rotor-craft turns on the right stick and fires from the buttons, so turning is not firing.
    if (eng::GameObject* right = joystickRight.Get())
        if (auto* stick = right->GetComponent<MobileJoystick>()) stick->holdsFire = set != JoystickSets::Helicopter;
    switch (set) {
        case JoystickSets::Normal:
            SetJoystick(Joysticks::Left, true);
            SetJoystick(Joysticks::Right, true);
            SetJoystickLayout(JoystickLayout::Normal);
            break;
        case JoystickSets::Car:
        case JoystickSets::Plane:
            // Only the right stick is hidden for these sets; the left one and the layout stay as
            // the previous set left them.
            SetJoystick(Joysticks::Right, false);
            break;
        case JoystickSets::Turret:
            SetJoystick(Joysticks::Left, false);
            // The one stick left is the right one, and the flipped layout moves it to the left
            // side of the screen.
            SetJoystickLayout(JoystickLayout::Flipped);
            break;
        case JoystickSets::Helicopter:
            SetJoystick(Joysticks::Left, true);
            SetJoystick(Joysticks::Right, true);
            SetJoystickLayout(JoystickLayout::Normal);
            break;
    }
}

// Puts each stick on its side by mirroring its horizontal offset and pinning its anchors to that
// edge. A right stick at x -150 on anchor 1 goes to x 150 on anchor 0 when flipped. Taking the
// absolute value first makes repeated calls with the same layout harmless.
void GamePanel::SetJoystickLayout(JoystickLayout layout) {
    bool flipped = layout == JoystickLayout::Flipped;
    auto place = [](eng::GameObject* stick, bool left) {
        if (!stick) return;
        auto* rect = stick->GetComponent<eng::RectTransform>();
        if (!rect) return;
        eng::Vec2 at = rect->anchoredPosition();
        at.x = left ? std::abs(at.x) : -std::abs(at.x);
        eng::Vec2 anchor{left ? 0.0f : 1.0f, 0.0f};
        rect->SetAnchors(anchor, anchor);
        rect->SetAnchoredPosition(at);
        // Has to come after the move, so that the stick takes its start position from the new
        // place.
        if (auto* joystick = stick->GetComponent<MobileJoystick>()) joystick->SetStartPosition();
    };
    place(joystickLeft.Get(), !flipped);
    place(joystickRight.Get(), flipped);
}

// Expects the plain amount and applies cashMultiplier itself, so callers must not multiply
// beforehand. The medal is given the new total, not the amount added.
void GamePanel::AddCash(int amount) {
    GameData::state().cash += cashMultiplier * amount;
    Restart(cashTweenScale_.Get());
    if (MedalsBaseManager* medals = Scripts::state().medalsManager) medals->UpdateMedal(10, GameData::state().cash);
}

void GamePanel::AddScore(int amount) {
    MissionManager::state().missionData.score += amount;
    Restart(scoreTween_.Get());
}

// Handles a pick-up or award by name: reads its value and sound from the shared data, picks
// colours and texts, pays score or cash, and shows a pop-up. A name missing from that data is
// logged and pays nothing, even if a branch below knows it. The score argument is used only by
// "Score"; the others take their value from the record.
void GamePanel::PickUp(const std::string& pickUpName, int score) {
    const DicEntryPtr section = Data::state().Shared ? Data::state().Shared->Find("PickUps") : nullptr;
    const DicEntryPtr entry = section ? section->d().Find(pickUpName) : nullptr;
    if (!entry) {
        eng::Log::Warning("[GamePanel] No pick-up '" + pickUpName + "' in Shared PickUps");
        return;
    }
    const DicDictionary& record = entry->d();
    int value = record.Get("value").i();
    std::string sound = record.Get("sound").s();
    std::string header = Localization::Get("PickUp" + pickUpName + "HeaderText");
    std::string description = Localization::Get("PickUp" + pickUpName + "DescriptionText");
    std::string icon = "None";
    bool showPopUp = true;
    eng::Color headerColor = kWhite, headerOutline = kClearWhite, descriptionColor = kWhite,
               descriptionOutline = kClearWhite;
    // Takes the header's colour and outline, then the description's. Leaving out the last two
    // gives a white description without a visible outline.
    auto colours = [&](eng::Color h, eng::Color ho, eng::Color d = kWhite, eng::Color dout = kClearWhite) {
        headerColor = h, headerOutline = ho, descriptionColor = d, descriptionOutline = dout;
    };
    const std::string& n = pickUpName;
    if (n == "Headshot") {
        colours(kBlack, kDarkRed, kWhite, kBlack);
        sound = "Interface/PickUpHeadshot";
    } else if (n == "OneKill") {
        // A single kill gets no pop-up, but its value is still added to the score further down.
        showPopUp = false;
    } else if (n == "DoubleKill") {
        colours(kWhite, kGrey);
        // The award's name doubles as the sprite name that ShowPopUp looks up in the interface
        // atlas.
        icon = n;
    } else if (n == "TripleKill") {
        colours(kOrange, kDarkRed);
        icon = n;
    } else if (n == "MultiKill") {
        colours(kDarkRed, kPink);
        icon = n;
    } else if (n == "UltraKill") {
        colours(kPink, kPurple);
        icon = n;
    } else if (n == "GodLikeKill") {
        colours(kPurple, kBlack);
        icon = n;
    } else if (n == "Score") {
        header = "";
        description = "+" + std::to_string(score);
        AddScore(score);
    } else if (n == "GadgetBonus") {
        colours(kOrange, kYellow);
        description += " +" + std::to_string(value);
        AddScore(value);
    } else if (n == "CashSmall" || n == "CashMedium" || n == "CashBig" || n == "CashBriefcase") {
        colours(kGreen, kBlack);
        // The text multiplies because AddCash does so too: a value of 50 with multiplier 2 reads
        // "$ 100" and adds 100. Passing the multiplied figure to AddCash would double it twice.
        description += " $ " + std::to_string(cashMultiplier * value);
        AddCash(value);
    } else if (n == "Silver") {
        colours(kGrey, kWhite);
    } else if (n == "Gold") {
        colours(kEngineYellow, kWhite);
    } else if (n == "Ruby") {
        colours(kRed, kDarkRed);
    } else if (n == "Diamond") {
        colours(kBlue, kWhite);
    } else if (n == "HealthSmall" || n == "HealthBig") {
        colours(kDarkRed, kBlack);
        // Only animates the bar; the health itself is not changed here.
        Restart(healthTween_.Get());
    } else if (n == "DesertEagle" || n == "AK47" || n == "Remington" || n == "Rpg" || n == "Weapon") {
        colours(kBlue, kWhite);
        Restart(weaponTween_.Get());
        AddScore(value);
    } else if (n == "Explosive") {
        colours(kDarkRed, kBlack);
        Show(explosive, true);
        Restart(explosiveTween_.Get());
        AddScore(value);
    } else if (n == "TimeFreeze" || n == "Pigeon" || n == "Magnet" || n == "CashForKills" || n == "RapidFire" ||
               n == "Gadget") {
        colours(kOrange, kYellow);
        AddScore(value);
    } else if (n == "HiddenPackage") {
        colours(kEngineYellow, kPurple, kWhite, kBlack);
        MissionManager::state().missionData.hiddenPackage = true;
        if (MedalsBaseManager* medals = Scripts::state().medalsManager) medals->UpdateMedal(8, 1);
    } else if (n == "ColdOne") {
        colours(kGreen, kWhite);
        if (MedalsBaseManager* medals = Scripts::state().medalsManager) medals->UpdateMedal(4, 1);
    }
    // The branches above gave the valuables their colours only; their cash is paid here, with the
    // same multiplier in text and payment as for the cash pick-ups.
    if (n == "Silver" || n == "Gold" || n == "Ruby" || n == "Diamond") {
        description += " $ " + std::to_string(cashMultiplier * value);
        AddCash(value);
    }
    if (n.find("Kill") != std::string::npos) {
        description += " +" + std::to_string(value);
        AddScore(value);
    }
    if (sound != "None") PlaySFX(sound);
    // Rewards and sound have been dealt with by now, so a hidden pop-up holder, as in bullet time,
    // costs the player only the message.
    if (showPopUp && pickUps.Get() && pickUps.Get()->activeInHierarchy())
        ShowPopUp(header, description, icon, headerColor, headerOutline, descriptionColor, descriptionOutline);
}

// Builds one pop-up under the pickUps holder, which must exist: the caller checks it and this
// method does not. The word "None" stands for an absent icon or label.
void GamePanel::ShowPopUp(const std::string& header, const std::string& description, const std::string& icon,
                          const eng::Color& headerColor, const eng::Color& headerOutline,
                          const eng::Color& descriptionColor, const eng::Color& descriptionOutline) {
    auto prefab = eng::Engine::Get().resources().LoadTemplate(pickUpPrefab);
    if (!prefab) {
        eng::Log::WarningOnce("[GamePanel] No pop-up template " + pickUpPrefab);
        return;
    }
    eng::GameObject* popUp = eng::Instantiate(*prefab, &pickUps.Get()->transform());
    popUp->transform().SetLocalPosition({0, 64, 0});
    // This is the placement for text-only pop-ups; the icon branch below overrides both position
    // and scale.
    popUp->transform().SetLocalScale({1, 1, 1});
    // The template's tweens rise and fade it; then it goes.
    eng::Destroy(popUp, kPopUpSeconds);
    eng::Transform* iconChild = popUp->transform().Find("Icon");
    if (icon != "None") {
        if (iconChild) {
            iconChild->gameObject().SetActive(true);
            if (auto* image = iconChild->gameObject().GetComponent<eng::Image>()) {
                image->SetSprite(brakk2InterfaceAtlas.Shown(icon));
                image->SetNativeSize();
            }
            if (auto* spin = iconChild->gameObject().GetComponent<TweenRotation>()) spin->SetEnabled(true);
        }
        // An icon pop-up grows in place instead of rising.
        popUp->transform().SetLocalPosition({0, 128, 0});
        popUp->transform().SetLocalScale({0.001f, 0.001f, 0.001f});
        if (auto* rise = popUp->GetComponent<TweenPosition>()) rise->SetEnabled(false);
        if (auto* grow = popUp->GetComponent<TweenScale>()) grow->SetEnabled(true);
    } else if (iconChild) {
        iconChild->gameObject().SetActive(false);
    }
    auto label = [&](const char* child, const std::string& text, const eng::Color& colour, const eng::Color& outline) {
        eng::Transform* t = popUp->transform().Find(child);
        if (!t) return;
        // Only "None" hides a label. An empty text, such as the header of "Score", leaves the
        // child active with nothing written in it.
        bool shown = text != "None";
        t->gameObject().SetActive(shown);
        if (!shown) return;
        if (auto* tx = t->gameObject().GetComponent<eng::Text>()) {
            tx->SetText(text);
            tx->SetColor(colour);
        }
        if (auto* o = t->gameObject().GetComponent<eng::Outline>()) o->effectColor = outline;
    };
    label("Header", header, headerColor, headerOutline);
    label("Description", description, descriptionColor, descriptionOutline);
}

}  // namespace brakk
