// brakk-data check: the shipped data passes, and each kind of content fault is reported.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/ContentCheck.h"

namespace brakk {
namespace {

namespace fs = std::filesystem;

// Puts the messages into one text, a line each, so that a single find searches the whole report
// and a failed check can print it. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// Looks at errors and not at warnings: the shipped content does give a warning, as
// MissingSectionIsAWarning shows.
TEST(ContentCheck, ShippedContentHasNoErrors) {
    ContentReport report = CheckContent(BRAKK_CONTENT_DIR);
    EXPECT_TRUE(report.errors.empty()) << Joined(report.errors);
}

// A copy of the shipped content, to spoil one thing at a time.
class SpoiltContent : public ::testing::Test {
protected:
    // The process id and the test's name form the directory name, so tests running side by side
    // don't spoil each other's copy. It is the same name on a second call within one test, which
    // the loops below rely on.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brakk-check-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same name may have left, so that the copy starts
        // from shipped files alone.
        fs::remove_all(dir);
        fs::copy(BRAKK_CONTENT_DIR, dir, fs::copy_options::recursive);
    }
    // Also called by the tests that loop over cases, to drop one spoilt copy before making the
    // next.
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode keeps carriage returns and byte-order marks as they are in the file, which
    // matters as some tests are about those very bytes.
    std::string Read(const std::string& file) {
        std::ifstream in(dir / file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << text;
    }
    // Replaces the first match only, so the text given must be long enough to reach the intended
    // record. If the shipped data no longer holds it, the assertion fails and leaves this helper,
    // but the calling test runs on with the file unchanged.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = Read(file);
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        Write(file, text);
    }
    // Adds the text exactly as given, with no line break of its own. A caller that can't count on
    // the file ending in one starts its text with a line break.
    void Append(const std::string& file, const std::string& text) {
        std::ofstream(dir / file, std::ios::binary | std::ios::app) << text;
    }
    // The line of the first place text occurs in file.
    int LineOf(const std::string& file, const std::string& text) {
        std::string all = Read(file);
        size_t at = all.find(text);
        // Records the failure without stopping. The position is then npos, and the min below keeps
        // the count inside the text.
        if (at == std::string::npos) ADD_FAILURE() << text << " is not in " << file;
        // Lines count from 1: text on the third line has two line breaks before it and gives 3.
        return 1 + static_cast<int>(std::count(all.begin(), all.begin() + static_cast<long>(std::min(at, all.size())), '\n'));
    }

    fs::path dir;
};

// A value's type follows from how it is written: 1.0 is a FLOAT, 1 an INT and 0.1.0 a STRING. That
// is why dropping a decimal or one part of the version number is enough for an error. SaveList is
// checked both ways: it must hold VersionNumber, and it may not name a key that Globals lacks.
TEST_F(SpoiltContent, GlobalsFaults) {
    const struct {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"SFXVolume 1.0", "SFXVolume 1", "Data/Globals.txt: SFXVolume is INT, should be FLOAT"},
        {"Cash 0\n", "", "Data/Globals.txt: Cash is missing (INT)"},
        {"BoughtShopItems []", "BoughtShopItems [ShopItem1, 2]", "Data/Globals.txt: BoughtShopItems[1] is INT, should be STRING"},
        {"#Medal10:0", "#Medal11:0", "Data/Globals.txt: MedalProgression.Medal10 must be an INT"},
        {"SaveList [VersionNumber, ", "SaveList [", "Data/Globals.txt: SaveList must hold VersionNumber"},
        {"SaveList [", "SaveList [Lives, ", "Data/Globals.txt: SaveList names Lives, which Globals lacks"},
        {"VersionNumber 0.1.0", "VersionNumber 1.2", "Data/Globals.txt: VersionNumber is FLOAT, should be STRING"},
        {"Scene Menu", "Scene [Menu", "Data/Globals.txt:5: Did not read ]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // The fixture has made a copy already, but each case needs a fresh one; otherwise the
        // faults would pile up and an earlier case's error could hide in a later report.
        TearDown();
        SetUp();
        Edit("Data/Globals.txt", c.from, c.to);
        ContentReport report = CheckContent(dir);
        // Looks for the expected message among the errors and doesn't limit their number, since
        // one edit may lead to further errors.
        EXPECT_NE(Joined(report.errors).find(c.error), std::string::npos) << Joined(report.errors);
    }
}

// Several faults go into one copy here, to show that the check carries on past the first and sorts
// them into errors and warnings.
TEST_F(SpoiltContent, SharedFaults) {
    Edit("Data/Shared.txt", "MusicPauseVolume 0.2\n", "");
    // Two faults in one edit: a whole number where a float is read, which is an error, and a key
    // that no field reads, which is a warning.
    Edit("Data/Shared.txt", "MusicVolume 0.6", "MusicVolume 1\nMusicVolumes 0.5");
    // The shipped file has no such section, so these are its only records: a fraction for a
    // whole-number field, a key that no field reads, and a plain number in place of a record.
    Append("Data/Shared.txt",
           "TestShopItems_Begin\n"
           "ShopItem1 [#CashPrice:2.5]\n"
           "ShopItem2 [#CashPrice:100, #Price:100]\n"
           "ShopItem3 100\n"
           "TestShopItems_End\n");
    ContentReport report = CheckContent(dir);
    std::string errors = Joined(report.errors), warnings = Joined(report.warnings);
    EXPECT_NE(errors.find("Data/Shared.txt: Misc.MusicPauseVolume is missing"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Data/Shared.txt: Misc.MusicVolume: Got uninitialized float"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Data/Shared.txt: TestShopItems.ShopItem1.CashPrice: Got uninitialized int"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Data/Shared.txt: TestShopItems.ShopItem3 is INT; a record is written [#key:value, ...]"),
              std::string::npos)
        << errors;
    // The four are the missing volume, the volume written as 1, the price of 2.5 and the plain
    // number. The two unknown names count as warnings, so they must not appear here.
    EXPECT_EQ(report.errors.size(), 4u) << errors;
    EXPECT_NE(warnings.find("Data/Shared.txt: Misc.MusicVolumes: names no field"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("Data/Shared.txt: TestShopItems.ShopItem2.Price: names no field"), std::string::npos)
        << warnings;
}

// Brakk's weapon is checked against the weapon kinds, whereas the enemy's in the next test is
// checked against the Weapons records; the same wrong name, Musket, therefore gives a different
// message in each.
TEST_F(SpoiltContent, ACharacterTheGameCouldNotBuildIsAnError) {
    Edit("Data/Shared.txt", "Brakk [#prefab:Brakk, #weapon:DesertEagle, #explosive:Grenade",
         "Brakk [#prefab:Nobody, #weapon:Musket, #explosive:Grenade");
    ContentReport report = CheckContent(dir);
    std::string errors = Joined(report.errors);
    EXPECT_NE(errors.find("Data/Shared.txt: Characters.Brakk.prefab: names Prefabs/Brakk/Nobody_Prefab, which does not exist"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Data/Shared.txt: Characters.Brakk.weapon: Musket is no weapon kind"), std::string::npos) << errors;
    EXPECT_EQ(report.errors.size(), 2u) << errors;
}

// The message names the thing looked for, not just the value written. A MuzzleFlash of Laser, for
// example, is looked for as Prefabs/Effects/LaserMuzzleFlash_Prefab, and a Projectile of Laser as
// the record Projectiles.Laser.
TEST_F(SpoiltContent, ARecordNamingARecordOrEffectThatIsNotThereIsAnError) {
    const struct {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"#Projectile:AK47,", "#Projectile:Laser,",
         "Data/Shared.txt: Weapons.AK47.Projectile: names Projectiles.Laser, which Shared does not hold"},
        {"EnemySoldier [#AIData:Soldier,", "EnemySoldier [#AIData:Sniper,",
         "Data/Shared.txt: Characters.EnemySoldier.AIData: names CharactersAIData.Sniper, which Shared does not hold"},
        {"#prefab:EnemySoldier, #weapon:EnemyRifle,", "#prefab:EnemySoldier, #weapon:Musket,",
         "Data/Shared.txt: Characters.EnemySoldier.weapon: names Weapons.Musket, which Shared does not hold"},
        {"#explosion:Deluxe, #areaDamage:Large]", "#explosion:Nuclear, #areaDamage:Large]",
         "Data/Shared.txt: Projectiles.RpgRocket.explosion: names Explosions.Nuclear, which Shared does not hold"},
        {"#explosion:Deluxe, #areaDamage:Large]", "#explosion:Deluxe, #areaDamage:Huge]",
         "Data/Shared.txt: Projectiles.RpgRocket.areaDamage: names AreaDamage.Huge, which Shared does not hold"},
        {"AK47 [#Prefab:AK47,", "AK47 [#Prefab:M16,",
         "Data/Shared.txt: Weapons.AK47.Prefab: names Prefabs/Weapons/M16_Prefab, which does not exist"},
        {"#MuzzleFlash:Rifle, #Shell:Rifle, #Sound:AK47Fire", "#MuzzleFlash:Laser, #Shell:Rifle, #Sound:AK47Fire",
         "Data/Shared.txt: Weapons.AK47.MuzzleFlash: names Prefabs/Effects/LaserMuzzleFlash_Prefab, which does not exist"},
        {"RicochetConcrete [#prefab:Ricochet,", "RicochetConcrete [#prefab:Puff,",
         "Data/Shared.txt: Impacts.RicochetConcrete.prefab: names Prefabs/Effects/Puff_Prefab, which does not exist"},
        {"Default [#prefab:ExplosionDefault,", "Default [#prefab:Fireworks,",
         "Data/Shared.txt: Explosions.Default.prefab: names Prefabs/Effects/Fireworks_Prefab, which does not exist"},
        {"Grenade [#prefab:Grenade,", "Grenade [#prefab:Pineapple,",
         "Data/Shared.txt: Projectiles.Grenade.prefab: names Prefabs/Projectiles/Pineapple_Prefab, which does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        TearDown();
        SetUp();
        Edit("Data/Shared.txt", c.from, c.to);
        ContentReport report = CheckContent(dir);
        EXPECT_NE(Joined(report.errors).find(c.error), std::string::npos) << Joined(report.errors);
        // One wrong name must give exactly one error, so a broken reference doesn't set off more
        // errors in the records that depend on it.
        EXPECT_EQ(report.errors.size(), 1u) << Joined(report.errors);
    }
}

TEST_F(SpoiltContent, MissingSectionIsAWarning) {
    // The copy is left unspoilt: the shipped content itself lacks this section. It has to stay a
    // warning, or the test of the shipped content would fail.
    ContentReport report = CheckContent(dir);
    EXPECT_NE(Joined(report.warnings).find("Data/Shared.txt: TestShopItems: no such section (read into TestShopRecord)"),
              std::string::npos);
}

// Covers a branding's table that is gone, and two faults in the English table that the check
// reports as warnings: a repeated key and a stray carriage return.
TEST_F(SpoiltContent, TableFaults) {
    fs::remove(dir / "Localization" / "English (US) Emporix.txt");
    std::ifstream shipped(dir / "Localization" / "English (US).txt");
    // Counted before the lines are appended, so that the expected line numbers follow the shipped
    // file as it grows. With 200 shipped lines the warnings must name 201 and 202; this needs the
    // shipped table to end in a line break.
    int lines = 0;
    for (std::string line; std::getline(shipped, line);) ++lines;
    // The first line repeats a shipped key, and the second uses a new key, so that its carriage
    // return is the fault looked for there.
    Append("Localization/English (US).txt", "BuyText = Purchase\nCrText = x\r\n");
    ContentReport report = CheckContent(dir);
    std::string errors = Joined(report.errors), warnings = Joined(report.warnings);
    EXPECT_NE(errors.find("Localization/English (US) Emporix.txt: cannot be read (the table of branding Emporix)"),
              std::string::npos)
        << errors;
    const std::string table = "Localization/English (US).txt:";
    EXPECT_NE(warnings.find(table + std::to_string(lines + 1) + ": key BuyText again; the first value is used"),
              std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find(table + std::to_string(lines + 2) + ": the line ends in a carriage return"), std::string::npos)
        << warnings;
}

TEST_F(SpoiltContent, ASectionReadIntoTwoRecordClassesKnowsTheFieldsOfBoth) {
    // Camera sets bind the camera record (shake) and the follow settings (fov).
    Edit("Data/Shared.txt", "Default [#state:Follow,", "Default [#state:Follow, #fovv:1.0,");
    ContentReport report = CheckContent(dir);
    std::string warnings = Joined(report.warnings);
    // The misspelt key belongs to neither class, so it must still be reported; taking the fields
    // of both classes together must not let unknown names through.
    EXPECT_NE(warnings.find("Cameras.Default.fovv: names no field"), std::string::npos) << warnings;
    // The colon ends the name. Without it this search would also match the warning about fovv and
    // the test would fail.
    EXPECT_EQ(warnings.find("Cameras.Default.fov:"), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("Cameras.Default.shake:"), std::string::npos) << warnings;
}

// With the whole file gone, the check must return a report that says so.
TEST_F(SpoiltContent, UnreadableFilesAreErrors) {
    fs::remove(dir / "Data" / "Shared.txt");
    ContentReport report = CheckContent(dir);
    EXPECT_NE(Joined(report.errors).find("Data/Shared.txt: cannot be read"), std::string::npos);
}

// Each spoilt copy the game could not start with, or would start wrongly, and the error the check
// gives for it.
TEST_F(SpoiltContent, ContentTheGameCannotUseIsAnErrorNamingFileAndObject) {
    // The three bytes of a UTF-8 byte-order mark, put in front of otherwise unchanged files by the
    // cases below.
    const std::string bom = "\xEF\xBB\xBF";
    const std::string table = "Localization/English (US).txt";
    // Both the fault and its message are functions, run inside the loop. They work on the copy
    // that is current at that moment, and a message can take its line number from the spoilt file.
    const struct {
        const char* what;
        std::function<void()> spoil;
        std::function<std::string()> error;
    } cases[] = {
        {"a truncated template",
         [&] {
             // Cuts the file just before the name of ArmR, which leaves the objects and lists
             // around it open.
             std::string t = Read("Prefabs/JointedFigure_Prefab.json");
             Write("Prefabs/JointedFigure_Prefab.json", t.substr(0, t.find("\"name\": \"ArmR\"")));
         },
         [&] {
             // Reading stops at the end, inside the children of the torso.
             std::string t = Read("Prefabs/JointedFigure_Prefab.json");
             return "Prefabs/JointedFigure_Prefab:" + std::to_string(1 + std::count(t.begin(), t.end(), '\n')) +
                    ": object 'JointedFigure_Prefab/Hips/Torso': field 'children': not valid JSON";
         }},
        {"an unknown class", [&] { Edit("Prefabs/JointedFigure_Prefab.json", "\"class\": \"Animator\"", "\"class\": \"Animatr\""); },
         [] { return "Prefabs/JointedFigure_Prefab: object 'JointedFigure_Prefab': unknown component class 'Animatr'"; }},
        {"a number beyond a double in a scene",
         [&] { Edit("Scenes/Loading.json", "\"matchWidthOrHeight\": 0.5", "\"matchWidthOrHeight\": 1e999"); },
         [&] {
             // The largest double is about 1.8e308, so 1e999 has no finite value. The message must
             // give the line, the object, the component and the field, as well as the number
             // itself.
             return "Scenes/Loading.json:" + std::to_string(LineOf("Scenes/Loading.json", "1e999")) +
                    ": object 'LoadingScreen': component 'Canvas': field 'matchWidthOrHeight': not valid JSON: the "
                    "number 1e999 is too large";
         }},
        {"a missing scene", [&] { fs::remove(dir / "Scenes/Game.json"); },
         [] { return "Scenes/Game.json: missing; the game opens the scene Game by name"; }},
        {"a broken animator set-up", [&] { Edit("Animators/JointedFigure.json", "\"type\": \"bool\"", "\"type\": \"int\""); },
         [] { return "Animators/JointedFigure: parameter 'Walk': type must be"; }},
        {"a missing animator set-up", [&] { fs::remove(dir / "Animators/JointedFigure.json"); },
         [] {
             // The set-up file is missing, but the error is expected at the template that refers
             // to it, with the object, component and field that hold the reference.
             return "Prefabs/JointedFigure_Prefab: object 'JointedFigure_Prefab': component 'Animator': field "
                    "'controller': no animator set-up 'Animators/JointedFigure'";
         }},
        {"a table line without its blanks", [&] { Append(table, "BuyText=Purchase\n"); },
         [&] { return table + ":" + std::to_string(LineOf(table, "BuyText=")) + ": not a line \"Key = Text\""; }},
        {"a table that is not UTF-8", [&] { Append(table, "BuyText = Caf\xE9\n"); },
         [&] { return table + ":" + std::to_string(LineOf(table, "BuyText = Caf")) + ": not valid UTF-8"; }},
        {"a byte-order mark in Globals", [&] { Write("Data/Globals.txt", bom + Read("Data/Globals.txt")); },
         [] { return "Data/Globals.txt:1: The file starts with a UTF-8 byte-order mark"; }},
        {"a byte-order mark in a table", [&] { Write(table, bom + Read(table)); },
         [&] { return table + ":1: starts with a UTF-8 byte-order mark"; }},
        {"a byte-order mark in the controls", [&] { Write("Input/Controls.txt", bom + Read("Input/Controls.txt")); },
         [] { return "Input/Controls.txt:1: starts with a UTF-8 byte-order mark"; }},
        {"a Globals key given twice", [&] { Append("Data/Globals.txt", "\nCash 500\n"); },
         [&] {
             // The two search texts differ, so each finds its own line: the appended one for the
             // repeat and the shipped one for the value it replaces.
             return "Data/Globals.txt:" + std::to_string(LineOf("Data/Globals.txt", "Cash 500")) +
                    ": Cash is given again; it replaces the one of line " +
                    std::to_string(LineOf("Data/Globals.txt", "Cash 0"));
         }},
        {"a key given twice in a Shared section", [&] { Edit("Data/Shared.txt", "MusicVolume 0.6\n", "MusicVolume 0.6\nMusicVolume 0.9\n"); },
         [&] {
             int line = LineOf("Data/Shared.txt", "MusicVolume 0.9");
             return "Data/Shared.txt:" + std::to_string(line) + ": Misc.MusicVolume is given again; it replaces the one of line " +
                    std::to_string(line - 1);
         }},
        {"an unknown quality", [&] { Edit("Data/Globals.txt", "Quality Simple", "Quality Ultra"); },
         [] { return "Data/Globals.txt: Quality Ultra is not a quality level of the engine (Fastest, Fast, Simple, Good"; }},
        {"a branding without a table", [&] { Edit("Data/Globals.txt", "Branding None", "Branding Nova"); },
         [] { return "Data/Globals.txt: Branding Nova has no text table"; }},
        {"a branding whose table is gone",
         [&] {
             // Two steps are needed. Unlike Nova in the case above, Velmora is a branding with a
             // table, so the error is about its file being unreadable and appears once that file
             // is removed.
             Edit("Data/Globals.txt", "Branding None", "Branding Velmora");
             fs::remove(dir / "Localization/English (US) Velmora.txt");
         },
         [] { return "Localization/English (US) Velmora.txt: cannot be read (the table of branding Velmora)"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.spoil();
        // Must come after the spoiling: before it, a text such as "Cash 500" isn't in the file yet
        // and LineOf would record a failure.
        std::string expected = c.error();
        std::string errors = Joined(CheckContent(dir).errors);
        // The expected text may be just the start or a part of the real message, as in "type must
        // be", so the full report is printed when it isn't found.
        EXPECT_NE(errors.find(expected), std::string::npos) << "expected: " << expected << "\ngot:\n" << errors;
    }
}

TEST_F(SpoiltContent, WhatTheEngineLogsWhileTheCheckBuildsIsReported) {
    // The leading line break keeps the new entry on its own line even if the shipped file doesn't
    // end in one.
    Append("Input/Controls.txt", "\nshake = 3\n");
    ContentReport report = CheckContent(dir);
    std::string warnings = Joined(report.warnings);
    // The engine's log tag and the file with its line are looked for separately, so the wording
    // between them is free to change.
    EXPECT_NE(warnings.find("[Input] "), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("Input/Controls.txt:" + std::to_string(LineOf("Input/Controls.txt", "shake = 3"))),
              std::string::npos)
        << warnings;
}

TEST_F(SpoiltContent, ATableLackingAKeyOfTheEnglishOneIsAWarning) {
    // Renaming the key takes LoadingDoneText out of this table while the English one keeps it. The
    // " = " in the search text ties the edit to the key itself.
    Edit("Localization/English (US) Emporix.txt", "LoadingDoneText = ", "LoadingDoneTxt = ");
    ContentReport report = CheckContent(dir);
    // A gap in a branding's table must not count as an error, so content with an incomplete table
    // still passes.
    EXPECT_TRUE(report.errors.empty()) << Joined(report.errors);
    EXPECT_NE(Joined(report.warnings)
                  .find("Localization/English (US) Emporix.txt: lacks LoadingDoneText, which Localization/English (US).txt has"),
              std::string::npos)
        << Joined(report.warnings);
}

}  // namespace
}  // namespace brakk
