/*
 * Checks how content text becomes objects: templates with arguments and overrides, repeated
 * children, references by name, handler lists and the messages for mistakes. The Gadget component
 * supplies fields of several kinds for the text to fill in. Most tests add or load text and then
 * read the fields of objects found by name. The last tests use ContentIndex and DataNode directly,
 * without an engine.
 */
#include "engine/data/content_index.h"
#include "engine/data/schema.h"
#include "support/engine_test.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <chrono>

namespace sixfold {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Mood { Calm, Angry };

class Gadget final : public Component {
public:
    static void Describe(Schema<Gadget>& schema) {
        schema.Field("number", &Gadget::number)
            .Field("text", &Gadget::text)
            .Field("mood", &Gadget::mood)
            .Field("link", &Gadget::link)
            .Field("links", &Gadget::links)
            .Field("onUse", &Gadget::onUse)
            .Field("slots", &Gadget::slots, 0, 10)
            .Handler("Add", &Gadget::Add)
            .Handler("Double", &Gadget::Double);
    }
    void Add(int amount) { number += amount; }
    void Double() { number *= 2; }

    int number = 0;
    int slots = 0;
    std::string text;
    Mood mood = Mood::Calm;
    Ref<Gadget> link;
    std::vector<Ref<Object>> links;
    Actions onUse;
};

const RegisterComponents<Gadget> registered;

/// Aliases of aliases, `levels` deep, that stand for 10 to the power of `levels` values in a few hundred bytes.
std::string AliasBomb(int levels) {
    std::string yaml = "bomb: {l0: &l0 [x, x, x, x, x, x, x, x, x, x]";
    // Each level lists the one below it ten times. With two levels the loop runs once, and l1
    // holds ten times l0, which makes 100 values.
    for (int level = 1; level < levels; ++level) {
        const std::string below = fmt::format("*l{}", level - 1);
        yaml += fmt::format(", l{0}: &l{0} [{1}]", level, fmt::join(std::vector(10, below), ", "));
    }
    return yaml + "}";
}

class ContentTest : public EngineTest {
protected:
    // The object and its Gadget must both exist, as neither lookup is checked before it is used.
    static Gadget& Named(std::string_view name) { return *FindObject(name)->Get<Gadget>(); }
};

TEST_F(ContentTest, AnObjectStartsFromATemplateWithArgumentsAndOverrides) {
    AddContent(R"(
template Plain:
  params: {size: 1, word: none}
  Gadget: {number: $size, text: "$(word)s cost $$5", mood: Angry}
  children:
    Lid: {children: {Knob: {Gadget: {number: 1}}}}
    Spare: {}
template Fancy: {base: Plain, with: {size: 2}}
)");
    // Fancy sets size to 2 and Box adds the word. Lid/Knob is a path to a child that the template
    // already has, so the override adds a text and keeps its number 1.
    LoadObjects("Box: {base: Fancy, with: {word: cup}, children: {Lid/Knob: {Gadget: {text: red}}, Spare: remove}}");
    EXPECT_EQ(Named("Box").number, 2);
    // The brackets end the parameter's name before the s, and a doubled dollar sign stands for a
    // single one.
    EXPECT_EQ(Named("Box").text, "cups cost $5");
    EXPECT_EQ(Named("Box").mood, Mood::Angry);
    EXPECT_EQ(Named("Knob").number, 1);
    EXPECT_EQ(Named("Knob").text, "red");
    EXPECT_FALSE(FindObject("Spare"));
}

TEST_F(ContentTest, RepeatedChildrenCountForThemselvesAndFindTheirNearestNamesake) {
    LoadObjects(R"(
Row $name:
  each: [{name: A}, {name: B}]
  Gadget: {number: $n, link: Cell 1, links: [Cell *]}
  children:
    Cell $i: {repeat: 2, Gadget: {text: $name$i}}
)");
    // In these names $n counts from 1, so the second row has 2, while $i counts from 0 and gives
    // Cell 0 and Cell 1.
    EXPECT_EQ(Named("Row B").number, 2);
    // Both rows have a Cell 1, and the link takes the one in its own row.
    EXPECT_EQ(Named("Row B").link->text, "B1");
    EXPECT_THAT(Named("Row A").links, ElementsAre(FindObject("Cell 0"), FindObject("Cell 1")));
}

TEST_F(ContentTest, HandlersRunInOrderAndACopyCallsItsOwnParts) {
    LoadObjects(R"(
Outside: {Gadget: {}}
Switch:
  Gadget: {onUse: [Lamp.Add(3), Lamp.Double, Lamp.Add, Outside.Gadget::Add(1)]}
  children:
    Lamp: {Gadget: {}}
)");
    const Ref<Object> copy = Instantiate(FindObject("Switch"));
    copy->Get<Gadget>()->onUse.Run(copy, 10);
    // Add(3) gives 3 and Double 6. The Add without an argument receives the 10 passed to Run,
    // which makes 16.
    EXPECT_EQ(copy->FindChild("Lamp")->Get<Gadget>()->number, 16);
    // The copy's handlers work on the copy's own Lamp. Outside is not part of what was copied, so
    // the original object is the one that counts up.
    EXPECT_EQ(Named("Lamp").number, 0);
    EXPECT_EQ(Named("Outside").number, 1);
}

TEST_F(ContentTest, EveryMistakeIsReportedWithItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"Gizmo: {}", "'Gizmo' is neither"},
        {"postion: [1, 2]", "'postion' is neither"},
        {"Gadget: {nmber: 1}", "Gadget has no field 'nmber'"},
        {"Gadget: {number: 1.5}", "expected a whole number"},
        {"Gadget: {number: [1]}", "expected a single value"},
        {"Gadget: {number: 1, number: 2}", "'number' is given twice"},
        {"Gadget: {mood: Sad}", "expected one of Calm, Angry"},
        {"Gadget: {link: Nobody}", "there is no object 'Nobody'"},
        {"Gadget: {link: template:../x}", "there is no 'template:../x'"},
        {"Gadget: {onUse: .Explode}", "no handler 'Explode'"},
        {"Gadget: {onUse: .Add(x)}", "expected a whole number"},
        {"Gadget: {text: $unset}", "unknown parameter $unset"},
        {"children: {A: {Gadget: {link: B}}, B: {}}", "has no Gadget"},
        {"children: {A: {Gadget: {link: X}}, B: {children: {X: }}, C: {children: {X: }}}", "could be"},
        {"children: {No/Such: {}}", "there is no child 'No'"},
        {"with: {size: 1}", "there is no parameter 'size'"},
        {"base: Missing", "there is no template 'Missing'"},
        {"base: Case 17", "starts from or contains itself"},
        {"layer: 32", "a layer is"},
        {"Gadget: {slots: 11}", "11 is not within 0..10"},
        {"Gadget: {slots: -1}", "-1 is not within 0..10"},
        {"children: {Cell $i: {repeat: -1}}", "repeat is -1, not 0 to 1000"},
        {"children: {Cell $i: {repeat: 100000000}}", "repeat is 100000000"},
        {"Gadget: {text: a]}", ""},
        {"children: {Row $i: {repeat: 1000, children: {Cell $i: {repeat: 1000}}}}",
         "1000 copies within 1000 copies around them make more than 10000"},
        {"Gadget: {number: " + std::string(1'000'000, '7') + "}", "expected a whole number, not '777"},
        {"Gadget: {link: " + std::string(1'000'000, 'w') + "}", "there is no object 'www"},
        {AliasBomb(12), "more than 1000000 values"},
    };
    // The number becomes the template's name, and the case with base: Case 17 has to be the one
    // numbered 17 for it to start from itself. Adding or removing a case above it shifts that
    // number.
    int number = 0;
    for (const auto& [body, message] : cases) {
        const std::string name = fmt::format("Case {}", number++);
        AddContent(fmt::format("# first line\ntemplate {}:\n  {}\n", name, body));
        const auto started = std::chrono::steady_clock::now();
        // The text is added without complaint and the mistake appears when the template is looked
        // up. The limit on length means that a value of a million characters must be shortened in
        // the message.
        EXPECT_THAT([&name] { Templates::Find(name); },
                    ThrowsMessage<ContentError>(testing::AllOf(
                        HasSubstr("<text>:3: "), HasSubstr(message),
                        testing::ResultOf([](const std::string& text) { return text.size(); }, testing::Lt(1000U)))))
            << body.substr(0, 100);
        // Found without first building all that the mistake stands for, which would hold up the check, and the
        // start of the game, for minutes. The bound is that of a hang, not a speed: the benchmarks measure speeds.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30)) << body.substr(0, 100);
    }
}

TEST(ContentIndexTest, RefusesAnEntryGivenTwiceAndALineThatIsNoEntry) {
    ContentIndex index;
    index.AddText("color red: FF0000\n", "a.yaml");
    EXPECT_THAT([&] { index.AddText("\ncolor red: EE0000", "b.yaml"); },
                ThrowsMessage<ContentError>(HasSubstr("b.yaml:2: 'color red' is already at a.yaml:1")));
    // An entry needs a kind before its name and must begin at the start of the line; these two
    // each lack one of these.
    EXPECT_THROW(index.AddText("red: FF0000"), ContentError);
    EXPECT_THROW(index.AddText("  color blue: 0000FF"), ContentError);
}

TEST(ContentIndexTest, AFileMayBeginWithAByteOrderMark) {
    ContentIndex index;
    // The string is split because a hex escape takes in every hex digit after it, and the c of
    // color is one.
    index.AddText("\xEF\xBB\xBF"
                  "color red: FF0000\n",
                  "a.yaml");
    EXPECT_TRUE(index.Has("color", "red"));
    EXPECT_EQ(index.Where("color", "red"), "a.yaml:1");
}

TEST(DataNodeTest, AMissingKeyNamesTheKeyThatLooksMisspelt) {
    const DataNode entry = DataNode::Parse("{HP: 3, fullHPP: 10}", "unit.yaml");
    // The suggestion comes from a key that is present and close to the wanted one: fullHPP has a
    // single letter too many.
    EXPECT_THAT([&] { entry.Required("fullHP"); },
                ThrowsMessage<ContentError>(HasSubstr("unit.yaml:1: 'fullHP' is missing; is 'fullHPP' meant for it?")));
    // Short keys are too alike to tell.
    EXPECT_THAT([&] { entry.Required("AP"); }, ThrowsMessage<ContentError>(testing::EndsWith("'AP' is missing")));
}

} // namespace
} // namespace sixfold
