// Text tables: reading, lookups, the branding's table and labels refreshed on a language change.
#include <gtest/gtest.h>

#include "core/data/Data.h"
#include "core/localization/Languages.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizeLabel.h"
#include "support/GameFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace brakk {
namespace {

// Checks how text tables are read, searched, picked by branding and pushed into labels. Each test
// starts with the table folder set to LocalizationTest/; passing a name to Localization::language
// reads the table of that name, and Get answers from it. The dictionary, the loaded flag and the
// registered elements are state shared through Localization, so one call can change what every
// later lookup in a test sees. Labels do their first lookup when a frame runs, so the tests call
// RunFrames before they look at a text, while a language change refreshes registered labels at
// once.
class LocalizationTest : public test::GameTest {
protected:
    void SetUp() override {
        test::GameTest::SetUp();
        // Set after the base SetUp, so nothing done there can overwrite it. The folder and the
        // table name are joined as they stand (LocalizationTest/ and Klingon give
        // LocalizationTest/Klingon), so the closing slash is needed.
        Localization::state().filePath = "LocalizationTest/";
    }
};

TEST_F(LocalizationTest, ReadsKeyValueLinesAsWritten) {
    eng::LogCapture log;
    Localization::language("Table");
    ASSERT_TRUE(Localization::state().localizationLoaded);
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"Plain", "Hello"},
        {"Equation", "1 + 1 = 2"},          // the key ends at the first separator
        {"TwoLines", "First\nSecond"},      // a written \n is a line break
        {"Dup", "first"},                   // the first of two values
        {"Carriage", "ends in CR\r"},       // nothing is trimmed
        {"Empty", ""},
        {"  Indented", "kept as typed"},
        {"FilePath", "Pictures/"},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::Get(c.key), c.text) << c.key;
    // Exactly one message for the repeated key; the next check allows no other message with this
    // tag, so lines that are no entry are passed over in silence.
    EXPECT_EQ(log.Count("[Localization] Identical keys (Dup) found while loading localization"), 1);
    EXPECT_EQ(log.Count("[Localization]"), 1);
    // A line without " = " is no entry.
    EXPECT_EQ(Localization::state().dictionary.Find("NoBlanks=ignored"), nullptr);
    EXPECT_EQ(Localization::state().dictionary.Find("NoSpaceAfter"), nullptr);
    // Eight keys are looked up above, so the table holds one more entry. The second Dup and the
    // two lines without a separator add nothing to the count.
    EXPECT_EQ(Localization::state().dictionary.size(), 9u);
}

// A text falls back to its key in three states: before a table is read, when the table lacks the
// key, and after a load that failed.
TEST_F(LocalizationTest, MissingTextsShowTheirKey) {
    eng::LogCapture log;
    EXPECT_EQ(Localization::Get("Plain"), "Plain");
    EXPECT_TRUE(log.Contains("[Localization] Localization hasn't been loaded yet."));
    Localization::language("Table");
    log.Clear();
    EXPECT_EQ(Localization::Get("Mission31HeaderText"), "Mission31HeaderText");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("[Localization] Could not find the key Mission31HeaderText"));

    log.Clear();
    Localization::language("Klingon");
    EXPECT_FALSE(Localization::state().localizationLoaded);
    EXPECT_TRUE(log.Contains("[Localization] Localization not found: LocalizationTest/Klingon"));
    // Table gives Plain as Hello, so getting the key back shows that a failed load also stops the
    // earlier table from answering.
    EXPECT_EQ(Localization::Get("Plain"), "Plain");
}

TEST_F(LocalizationTest, SetReplacesInPlaceOrAddsAtTheEnd) {
    // Writes the field directly instead of calling language(), so no table is read yet and the
    // first Set has to do it.
    Localization::state().currentLanguage = "Table";
    Localization::Set("Plain", "Howdy");  // loads the table first
    Localization::Set("Brand", "New");
    EXPECT_EQ(Localization::Get("Plain"), "Howdy");
    // Replacing a value keeps the entry's position: Plain is still the first pair though its text
    // is now Howdy, while the new key Brand goes to the back.
    EXPECT_EQ(Localization::state().dictionary.pairs().front().first, "Plain");
    EXPECT_EQ(Localization::state().dictionary.pairs().back(), (std::pair<std::string, std::string>{"Brand", "New"}));
}

TEST_F(LocalizationTest, BrandingChoosesTheTable) {
    const struct {
        const char* branding;
        const char* language;
        // A null marker means that just the chosen language name is checked and no text is looked
        // up.
        const char* marker;
        bool warns;
    } cases[] = {
        {"None", "English (US)", "Plain", false},
        {"VelmoraMobile", "English (US) VelmoraMobile", "VelmoraMobile", false},
        {"Velmora", "English (US) Velmora", nullptr, false},
        {"Emporix", "English (US) Emporix", nullptr, false},
        {"Acme", "English (US)", "Plain", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.branding);
        // The branding must be in place before Languages::Init, which picks the language from it.
        // An unknown one such as Acme ends up with the plain English (US) table and a warning.
        Data::state().branding = c.branding;
        eng::LogCapture log;
        Languages::Init();
        EXPECT_EQ(Localization::language(), c.language);
        if (c.marker) {
            EXPECT_EQ(Localization::Get("Marker"), c.marker);
        }
        EXPECT_EQ(log.Contains("[Languages] Unknown branding! Using language: English (US)."), c.warns);
    }
}

// Builds an object with a display element and a label. The element is added first, so it is
// already there when the label looks for one. Key is set after AddComponent returns, so a frame
// has to run before a test can expect the text of that key.
template <class Element>
LocalizeLabel* MakeLabel(const char* key, Element** element) {
    eng::GameObject* o = eng::GameObject::Create(std::string("Label") + key);
    *element = o->AddComponent<Element>();
    LocalizeLabel* label = o->AddComponent<LocalizeLabel>();
    label->Key = key;
    return label;
}

TEST_F(LocalizationTest, LabelsFillTheirTextAndFollowTheLanguage) {
    eng::Text* early = nullptr;
    MakeLabel("Greeting", &early);
    engine->RunFrames(1);
    EXPECT_EQ(early->text(), "Greeting");  // before the table is read

    Localization::language("English (US)");
    // No frame runs between the language change and this check: the change itself rewrites the
    // labels that are already registered.
    EXPECT_EQ(early->text(), "Hi");
    eng::Text* late = nullptr;
    MakeLabel("Greeting", &late);
    engine->RunFrames(1);
    EXPECT_EQ(late->text(), "Hi");

    Localization::language("English (US) VelmoraMobile");
    EXPECT_EQ(early->text(), "Hey");
    EXPECT_EQ(late->text(), "Hey");
    // Two labels, two registrations, even after two language changes that each refreshed them.
    EXPECT_EQ(Localization::registeredCount(), 2u);
}

TEST_F(LocalizationTest, AnElementIsRegisteredOnceAndDroppedWhenDestroyed) {
    eng::Text* text = nullptr;
    LocalizeLabel* label = MakeLabel("Greeting", &text);
    engine->RunFrames(1);
    // Repeats by hand the lookup that the first frame already did; the element must not be entered
    // a second time.
    label->LoadKey();
    label->LoadKey();
    EXPECT_EQ(Localization::registeredCount(), 1u);

    eng::Destroy(&label->gameObject());
    // Lets a frame pass so that the destruction has taken effect before the next language change
    // goes through the registered elements.
    engine->RunFrames(1);
    Localization::language("Table");  // the destroyed label is skipped
    eng::Text* other = nullptr;
    MakeLabel("Plain", &other);
    engine->RunFrames(1);
    EXPECT_EQ(other->text(), "Hello");
    // The one registration left belongs to the new label, so the destroyed one is gone from the
    // count by now.
    EXPECT_EQ(Localization::registeredCount(), 1u);
}

TEST_F(LocalizationTest, PicturesComeFromTheTablesFolder) {
    Localization::language("WithPictures");
    eng::Image* image = nullptr;
    LocalizeLabel* imageLabel = MakeLabel("Logo", &image);
    eng::RawImage* raw = nullptr;
    LocalizeLabel* rawLabel = MakeLabel("Logo", &raw);
    eng::Image* missing = nullptr;
    MakeLabel("Missing", &missing);
    engine->RunFrames(1);
    // The label's path is the text folder followed by the picture folder, LocalizationTest/ and
    // Pictures/.
    EXPECT_EQ(imageLabel->filePath, "LocalizationTest/Pictures/");
    // ASSERT rather than EXPECT, because the next lines read through the sprite and would crash on
    // a null one.
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name, "Logo");
    EXPECT_FALSE(image->sprite()->empty());
    EXPECT_EQ(rawLabel->filePath, "LocalizationTest/Pictures/");
    ASSERT_TRUE(raw->textureRef());
    EXPECT_EQ(raw->textureRef()->width(), 2);
    EXPECT_EQ(missing->sprite(), eng::Sprite::Missing()) << "a missing picture shows the stand-in";
    // Two lookups each, one registration each.
    EXPECT_EQ(Localization::registeredCount(), 3u);
}

// The object has a label but no text or image element. The frame must pass without trouble and
// leave nothing registered, even though a key is set.
TEST_F(LocalizationTest, ALabelWithoutTextDoesNothing) {
    eng::GameObject* o = eng::GameObject::Create("Bare");
    o->AddComponent<LocalizeLabel>()->Key = "Plain";
    engine->RunFrames(1);
    EXPECT_EQ(Localization::registeredCount(), 0u);
}

}  // namespace
}  // namespace brakk
