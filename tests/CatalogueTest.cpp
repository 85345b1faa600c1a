/*
 * Tests the block catalogue that LoadColorRefs reads from KEY=value text. Each LET starts an
 * entry, and the fields after it fill that entry's reference, colours, picture and paint flag.
 * Load wraps a string in a stream and returns the loaded catalogue, and Rgb packs colours the way
 * the entries store them. Further tests cover the creature section and look-ups by cell code:
 * ColorLookup, RefOf and MiniMapColour use one rule, while find offers three key-match rules.
 */
#include "model/Catalogue.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace qm;

namespace {

Catalogue Load(const std::string& text) {
    std::istringstream in(text);
    Catalogue catalogue;
    catalogue.LoadColorRefs(in);
    return catalogue;
}

// Red sits in the low byte, then green, then blue: Rgb(255, 0, 0) is 255 and Rgb(0, 0, 255) is
// 16711680.
constexpr Colour Rgb(int r, int g, int b) {
    return static_cast<Colour>(r + 256 * g + 65536 * b);
}

} // namespace

TEST(CatalogueTest, ValuesCarryOverAndOwnerColoursStayOn) {
    // The unquoted line "BASER2=0,BASEG2=0,BASEB2=255" is read as three fields. METHOD=PAINT,
    // given once, still applies to all three entries.
    const Catalogue c =
        Load("METHOD=PAINT\nLET=Oc\nREF=Earth\nBASER=100\nBASEG=100\nBASEB=100\nPIC=earth.png\n"
             "LET=?L\nREF=Lair\nBASER1=255\nBASEG1=0\nBASEB1=0\nBASER2=0,BASEG2=0,BASEB2=255\n"
             "BASER3=0\nBASEG3=255\nBASEB3=0\nBASER4=255\nBASEG4=255\nBASEB4=0\n"
             "BASERH=250\nBASEGH=250\nBASEBH=250\nBASERN=90\nBASEGN=80\nBASEBN=70\nPIC=lair.png\n"
             "LET=?T\nREF=Treasury\nPIC=treasury.png\n");
    ASSERT_EQ(c.CatalogueCount(), 3);
    EXPECT_EQ(c.entry(0).BaseColour, Rgb(100, 100, 100));
    EXPECT_FALSE(c.entry(0).OwnerColoured);
    EXPECT_TRUE(c.entry(0).Paintable);
    EXPECT_EQ(c.entry(0).Pic, "earth.png");
    // These are the six owner colours in order: players 1 to 4 from the suffixes 1 to 4, then H,
    // then N.
    const std::array<Colour, 6> owners{Rgb(255, 0, 0),   Rgb(0, 0, 255),     Rgb(0, 255, 0),
                                       Rgb(255, 255, 0), Rgb(250, 250, 250), Rgb(90, 80, 70)};
    EXPECT_TRUE(c.entry(1).OwnerColoured);
    EXPECT_EQ(c.entry(1).OwnerColours, owners);
    // Treasury sets no colours of its own, yet it has Lair's owner colours and stays paintable:
    // values carry over to the entries that follow.
    EXPECT_TRUE(c.entry(2).OwnerColoured);
    EXPECT_EQ(c.entry(2).OwnerColours, owners);
    EXPECT_EQ(c.entry(2).Ref, "Treasury");
    EXPECT_TRUE(c.entry(2).Paintable);
}

TEST(CatalogueTest, FieldRulesAndNumbers) {
    // Quoted fields keep their commas; a key without "=" takes the last value given; numbers round half
    // to even and cap at 255; METHOD ignores case.
    const Catalogue c =
        Load("  METHOD=paint\n\"REF=Gold, shiny\"\nLET=Og\nBASER=100.5\nBASEG=300\nBASEB=abc\n"
             "PIC=gold.png\nMETHOD=LET\nLET=Ow\nREF\nPIC=water.png\n");
    ASSERT_EQ(c.CatalogueCount(), 2);
    EXPECT_EQ(c.entry(0).Ref, "Gold, shiny");
    // 100.5 rounds to 100, 300 caps at 255, and "abc" reads as 0.
    EXPECT_EQ(c.entry(0).BaseColour, Rgb(100, 255, 0));
    EXPECT_TRUE(c.entry(0).Paintable);
    // METHOD=LET turns painting off for the entry that follows it.
    EXPECT_FALSE(c.entry(1).Paintable);
    EXPECT_EQ(c.entry(1).Key, "Ow");
    EXPECT_EQ(c.entry(1).Ref, "Ow"); // "REF" alone takes the value of the latest field with "="
}

TEST(CatalogueTest, CreatureSection) {
    // Names between [CREATURES] and [EOC] go to the creature list, one per line or split on
    // commas, and the "=5" line adds none. After [EOC], "Wizard" makes no entry, and only the LET
    // line gives the single catalogue entry.
    const Catalogue c =
        Load("[CREATURES]\nImp\n=5\nDark Elf\nGoblin,Troll\n[EOC]\nWizard\nLET=Oc\nPIC=e.png\n");
    EXPECT_EQ(c.creatures(), (std::vector<std::string>{"Imp", "Dark Elf", "Goblin", "Troll"}));
    EXPECT_EQ(c.CatalogueCount(), 1);
}

TEST(CatalogueTest, ColorLookupMatchesKeysIgnoringCase) {
    // Entries are 0 "Oc", 1 "?g" and 2 "?C". An owner digit such as the 1 in "1G" matches "?", and
    // the second letter matches in any case.
    const Catalogue c = Load("LET=Oc\nPIC=a\nLET=?g\nPIC=b\nLET=?C\nPIC=c\n");
    EXPECT_EQ(c.ColorLookup("1G"), 1);
    EXPECT_EQ(c.ColorLookup("4G"), 1);
    EXPECT_EQ(c.ColorLookup("Oc"), 0);
    EXPECT_EQ(c.ColorLookup("OC"), 0);
    EXPECT_EQ(c.ColorLookup("oc"), 2); // a lower-case first letter is an owner letter
    // An unknown code gives CatalogueCount(), here 3, rather than -1.
    EXPECT_EQ(c.ColorLookup("Zz"), 3);
    bool found = true;
    // MiniMapColour gives 0 for an unknown code and clears found.
    EXPECT_EQ(c.MiniMapColour("Zz", 77, found), 0u);
    EXPECT_FALSE(found);
}

TEST(CatalogueTest, FindHasOneRuleWithTwoStricterForms) {
    // Two entries share "?g", one differs only in case, and a map item is listed twice.
    const Catalogue c =
        Load("LET=?g\nREF=First heart\nPIC=a\nLET=?G\nREF=Upper heart\nPIC=b\n"
             "LET=?g\nREF=Last heart\nPIC=c\nLET=Oc\nREF=Earth\nPIC=d\nLET=OC\nREF=Loud earth\nPIC=e\n");
    using M = Catalogue::KeyMatch;
    struct Case {
        std::string key;
        M match;
        int index;
    };
    // IgnoreCase finds the first entry matching in any case, Exact the first with the same case,
    // and ExactLast the last with the same case. A miss or an empty key gives -1.
    const std::vector<Case> cases{
        {"?g", M::IgnoreCase, 0},  {"?G", M::IgnoreCase, 0}, {"oC", M::IgnoreCase, 3},
        {"?G", M::Exact, 1},       {"?g", M::Exact, 0},      {"oc", M::Exact, -1},
        {"?g", M::ExactLast, 2},   {"?G", M::ExactLast, 1},  {"OC", M::ExactLast, 4},
        {"?x", M::IgnoreCase, -1}, {"?x", M::ExactLast, -1}, {"", M::Exact, -1},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.find(k.key, k.match), k.index) << k.key << " " << static_cast<int>(k.match);
    // The cell-code look-ups take the one rule.
    EXPECT_EQ(c.ColorLookup("2g"), 0);
    // "NG" resolves to the first "?g" entry, as find with IgnoreCase does, even though a "?G"
    // entry matches its case exactly.
    EXPECT_EQ(c.RefOf("NG"), "First heart");
    // Where find gives -1 for a miss, ColorLookup gives one past the last index.
    EXPECT_EQ(c.ColorLookup("Ox"), c.CatalogueCount());
}
