/*
 * Keeps the player's control choices as text entries in GameData and turns them into the input
 * system's mapping. A change goes through Rebind, which checks the control against the reserved
 * keys and the other names, then through Store, which replaces the entry, saves and calls Apply.
 * Apply starts from the controls file each time and lays the entries over it, so choices do not
 * pile up on earlier ones. Entries are parsed anew wherever they are read, and one that fails to
 * parse counts as absent.
 */
#include "ui/ControlBindings.h"

#include <algorithm>
#include <string_view>

#include "core/data/GameData.h"
#include "core/save/UserData.h"
#include "engine/app/Engine.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"

namespace brakk {

namespace {

struct Offered {
    const char* name;
    const char* label;
};

// The order here is the order of Names(), and only these names are accepted in saved entries.
constexpr Offered kOffered[] = {
    {"Fire1", "Fire"},
    {"Fire2", "Throw"},
    {"Jump", "Jump"},
    {"Crouch", "Crouch"},
    {"Use", "Use / vehicle"},
    {"BrakkTime", "Bullet time"},
    {"NextPrimaryWeapon", "Next weapon"},
    {"PreviousPrimaryWeapon", "Previous weapon"},
    {"Map", "Map"},
};

// Pausing and the menus read these keys directly, so no action may take them.
bool Reserved(const eng::InputControl& c) {
    if (c.kind != eng::InputControl::Kind::Key) return false;
    auto key = static_cast<eng::Key>(c.code);
    return key == eng::Key::Escape || key == eng::Key::P || key == eng::Key::Return;
}

bool IsPad(const eng::InputControl& c) { return c.kind == eng::InputControl::Kind::Pad; }

eng::InputMapping FileMapping() {
    auto path = eng::Engine::Get().resources().Resolve("Input/Controls.txt");
    return path ? eng::InputMapping::Load(path->string()) : eng::InputMapping{};
}

// Skips analog bindings of the same name. The result points into mapping, so it is good only while
// that mapping lives and its bindings stay in place.
eng::InputBinding* ButtonSection(eng::InputMapping& mapping, std::string_view name) {
    for (eng::InputBinding& b : mapping.bindings())
        if (b.name == name && !b.analog()) return &b;
    return nullptr;
}

struct Saved {
    std::string name;
    ControlBindings::Choice choice;
};

// Empty both for "none" and for a name that is not known; ParseEntry looks at the text again to
// tell the two apart.
std::optional<eng::InputControl> ControlNamed(std::string_view text) {
    if (text.empty() || text == "none") return std::nullopt;
    return eng::InputControl::FromName(text);
}

// Splits at the first two bars: "Jump|none|none" has them at 4 and 9, giving the name "Jump" and
// "none" for both controls. That entry is readable; whether it may leave Jump without controls is
// for Apply to decide.
std::optional<Saved> ParseEntry(const std::string& entry) {
    // Without a first bar, b becomes npos as well, so one test covers both missing bars.
    size_t a = entry.find('|'), b = a == std::string::npos ? a : entry.find('|', a + 1);
    if (b == std::string::npos) return std::nullopt;
    Saved saved{entry.substr(0, a), {}};
    std::string key = entry.substr(a + 1, b - a - 1), pad = entry.substr(b + 1);
    saved.choice.key = ControlNamed(key);
    saved.choice.pad = ControlNamed(pad);
    bool offered = std::any_of(std::begin(kOffered), std::end(kOffered), [&](const Offered& o) { return saved.name == o.name; });
    // Each slot must say "none" or name a control of its own kind: a pad button in the key slot,
    // or the reverse, rejects the entry.
    bool readable = (key == "none" || (saved.choice.key && !IsPad(*saved.choice.key))) &&
                    (pad == "none" || (saved.choice.pad && IsPad(*saved.choice.pad)));
    if (!offered || !readable) return std::nullopt;
    return saved;
}

std::string EntryText(const std::string& name, const ControlBindings::Choice& c) {
    return name + "|" + std::string(c.key ? c.key->Name() : "none") + "|" + std::string(c.pad ? c.pad->Name() : "none");
}

std::optional<Saved> SavedFor(const std::string& name) {
    for (const std::string& entry : GameData::state().controlBindings)
        if (auto saved = ParseEntry(entry); saved && saved->name == name) return saved;
    return std::nullopt;
}

void Store(const std::string& name, const ControlBindings::Choice& choice) {
    auto& entries = GameData::state().controlBindings;
    // The bar belongs to the compared prefix, so a longer name that merely begins with this one
    // keeps its entry. Unreadable entries of this name go too, leaving just the new one.
    std::erase_if(entries, [&](const std::string& e) { return e.rfind(name + "|", 0) == 0; });
    entries.push_back(EntryText(name, choice));
    UserData::Save();
    ControlBindings::Apply();
}

}  // namespace

const std::vector<std::string>& ControlBindings::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Offered& o : kOffered) out.emplace_back(o.name);
        return out;
    }();
    return names;
}

std::string ControlBindings::Label(const std::string& name) {
    for (const Offered& o : kOffered)
        if (name == o.name) return o.label;
    return name;
}

// Reads the controls file and not the live mapping, so the answer stays the file's own even after
// choices were applied.
ControlBindings::Choice ControlBindings::Default(const std::string& name) {
    eng::InputMapping mapping = FileMapping();
    Choice choice;
    if (const eng::InputBinding* b = ButtonSection(mapping, name))
        for (const eng::InputControl& c : b->positive) {
            if (IsPad(c) && !choice.pad) choice.pad = c;
            if (!IsPad(c) && !choice.key) choice.key = c;
        }
    return choice;
}

ControlBindings::Choice ControlBindings::Current(const std::string& name) {
    if (auto saved = SavedFor(name)) return saved->choice;
    return Default(name);
}

std::optional<std::string> ControlBindings::Rebind(const std::string& name, eng::InputControl control) {
    if (Reserved(control)) return std::string(control.Name()) + " is kept for pausing and the menus";
    // The data file's lists end at a comma or a bracket and its comments start at a slash.
    if (control.Name().find_first_of(",[]/") != std::string_view::npos) return std::string(control.Name()) + " cannot be kept";
    // Compares with what each other name has now, so a default that was never changed blocks the
    // control just as a saved choice does.
    for (const std::string& other : Names()) {
        if (other == name) continue;
        Choice c = Current(other);
        if ((c.key && *c.key == control) || (c.pad && *c.pad == control))
            return std::string(control.Name()) + " already serves " + Label(other);
    }
    // Starts from both current controls because an entry stores the pair: a new pad button must
    // carry the present key along.
    Choice choice = Current(name);
    (IsPad(control) ? choice.pad : choice.key) = control;
    Store(name, choice);
    return std::nullopt;
}

void ControlBindings::ResetToDefaults() {
    GameData::state().controlBindings.clear();
    UserData::Save();
    Apply();
}

void ControlBindings::Apply() {
    eng::InputSystem* input = eng::System<eng::InputSystem>();
    if (!input) return;
    eng::InputMapping mapping = FileMapping();
    for (const std::string& entry : GameData::state().controlBindings) {
        std::optional<Saved> saved = ParseEntry(entry);
        eng::InputBinding* section = saved ? ButtonSection(mapping, saved->name) : nullptr;
        if (!section) {
            eng::Log::Warning("[ControlBindings] The saved control \"" + entry + "\" is not understood; left out");
            continue;
        }
        // The other controls of the section stay (a second key, a menu's pad button).
        Choice was = Default(saved->name);
        // Only a control that the file gives and the entry drops counts as lost; "none" where the
        // file has none either is fine.
        bool keyLost = was.key && !saved->choice.key, padLost = was.pad && !saved->choice.pad;
        if (keyLost || padLost) {
            eng::Log::Warning("[ControlBindings] The saved control \"" + entry + "\" would leave " + saved->name +
                              (keyLost ? " without its key" : " without its pad button") + "; left out");
            continue;
        }
        // Swaps one control within the section: with A and B in the file, A being the default, and
        // C chosen, the list becomes B, C.
        auto replace = [&](const std::optional<eng::InputControl>& old, const std::optional<eng::InputControl>& now) {
            if (old) std::erase(section->positive, *old);
            if (now) section->positive.push_back(*now);
        };
        replace(was.key, saved->choice.key);
        replace(was.pad, saved->choice.pad);
    }
    // Handed over once, after all entries are laid in, so the input system gets the finished
    // mapping.
    input->SetMapping(mapping);
}

}  // namespace brakk
