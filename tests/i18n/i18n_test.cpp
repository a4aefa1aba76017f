// The catalogue library: plural rules, the .mo reader, the choice of language, the texts.
#include "i18n/i18n.h"
#include "i18n/language.h"
#include "i18n/mo_catalogue.h"
#include "i18n/plural_forms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// Binary mode keeps the bytes exactly as stored, which the offsets inside a catalogue depend on. A
// file that cannot be opened gives an empty string, and the callers' ASSERT on parsing then fails.
std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(KULMERA_TEST_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Form 0 is for 1 alone, form 1 for counts ending in 2 to 4 except those ending in 12 to 14, and
// form 2 for the rest: 22 gives 1, but 112 gives 2 because 112 % 100 is 12.
constexpr const char* kPolishRule = "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && "
                                    "(n%100<10 || n%100>=20) ? 1 : 2);";

TEST(PluralRule, GivesEachCountItsForm) {
    struct Case {
        const char* header;
        std::map<std::uint64_t, int> forms;
    };
    // In the last row, n = 3 gives !(0) + 0 + (2 > 0) = 2, n = 1 gives 0 + 0 + 0 = 0, and n = 2
    // gives 0 + 0 + 1 = 1.
    const Case cases[] = {
        {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {101, 1}}},
        {kPolishRule,
         {{0, 2}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {14, 2}, {22, 1}, {25, 2}, {112, 2}}},
        {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
        // French: 0 and 1 singular. Irish, five forms, with a nested conditional.
        {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
        {"nplurals=5; plural=n==1 ? 0 : n==2 ? 1 : (n>2 && n<7) ? 2 :(n>6 && n<11) ? 3 : 4;",
         {{1, 0}, {2, 1}, {5, 2}, {9, 3}, {11, 4}}},
        // Arithmetic that the catalogue tools allow; a division by zero gives 0.
        {"nplurals=3; plural=!(n % 3) + (n / 0) + (n - 1 > 0);", {{3, 2}, {1, 0}, {2, 1}}},
    };
    for (const Case& c : cases) {
        const std::optional<PluralRule> rule = PluralRule::parse(c.header);
        ASSERT_TRUE(rule) << c.header;
        for (const auto& [n, form] : c.forms)
            EXPECT_EQ(rule->form(n), form) << c.header << " n=" << n;
    }
}

// Each header breaks one thing: a part is missing, the count is 0 or too large, a bracket is left
// open, a conditional lacks its ':' branch, or the variable is not n.
TEST(PluralRule, RefusesWhatIsNoRule) {
    for (const char* header : {"", "nplurals=2;", "plural=(n != 1);", "nplurals=0; plural=0;",
                               "nplurals=2; plural=(n != 1;", "nplurals=2; plural=n ? 1;",
                               "nplurals=2; plural=m;", "nplurals=9; plural=n;"})
        EXPECT_FALSE(PluralRule::parse(header)) << header;
    // Nesting beyond any language's rule is refused rather than followed.
    std::string deep = "nplurals=2; plural=";
    // The brackets balance, so the depth of 200 is the sole reason for the refusal.
    for (int i = 0; i < 200; ++i)
        deep += "(";
    deep += "n";
    for (int i = 0; i < 200; ++i)
        deep += ")";
    EXPECT_FALSE(PluralRule::parse(deep + ";"));
    // A form the rule gives beyond nplurals is taken as the last form.
    EXPECT_EQ(PluralRule::parse("nplurals=2; plural=n;")->form(7), 1);
}

TEST(MoCatalogue, ReadsBothByteOrders) {
    // Both files must give the same answers, so the checks below are shared and name the file on
    // failure only where parsing itself fails.
    for (const char* name : {"little.mo", "big.mo"}) {
        const std::string bytes = ReadFixture(name);
        const std::optional<MoCatalogue> c = MoCatalogue::parse(bytes);
        ASSERT_TRUE(c) << name;
        EXPECT_STREQ(c->find("Plik"), "File");
        EXPECT_STREQ(c->find("Start"), "Begin");
        EXPECT_STREQ(c->find("menu", "Start"), "Go");
        EXPECT_STREQ(c->find("Czy chcesz usunąć obiekt: %s ?"), "Delete %1$s?");
        // msgfmt leaves fuzzy entries out; an empty translation is none.
        EXPECT_EQ(c->find("Zapisz"), nullptr);
        EXPECT_EQ(c->find("Nie"), nullptr);
        EXPECT_EQ(c->find("nothing"), nullptr);
        // A context that has no entry does not fall back to the entry for "Start" without context.
        EXPECT_EQ(c->find("other", "Start"), nullptr);
        // The header's rule picks the form.
        EXPECT_EQ(c->rule().count(), 3);
        // The rule turns 1, 3 and 13 into forms 0, 1 and 2; 13 ends in 3 but belongs to the 12 to
        // 14 exception.
        EXPECT_STREQ(c->find_plural("%s krok", 1), "%s one");
        EXPECT_STREQ(c->find_plural("%s krok", 3), "%s few");
        EXPECT_STREQ(c->find_plural("%s krok", 13), "%s many");
        EXPECT_EQ(c->find_plural("%s kroków", 13), nullptr); // keyed by the singular
    }
}

TEST(MoCatalogue, RefusesBytesThatAreNoCatalogue) {
    const std::string good = ReadFixture("little.mo");
    // The untouched bytes have to parse first, or the refusals below would prove nothing about the
    // damage done to them.
    ASSERT_TRUE(MoCatalogue::parse(good));
    // Writes a 32-bit value least significant byte first, which matches little.mo; patching big.mo
    // this way would store other numbers.
    auto word = [](std::string& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + std::size_t(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::vector<std::string> bad;
    bad.push_back("");
    bad.push_back(good.substr(0, 3));
    bad.push_back(good.substr(0, 20));              // the header only: its tables are missing
    bad.push_back(good.substr(0, good.size() - 1)); // the last string's NUL cut off
    std::string magic = good;
    magic[0] ^= 1;
    bad.push_back(magic);
    std::string revision = good;
    // The upper 16 bits of the word at offset 4 are the major revision, so this claims major
    // revision 2.
    word(revision, 4, 2u << 16);
    bad.push_back(revision);
    std::string count = good;
    // With 8 bytes per table entry, this count overflows a 32-bit size, so a bounds check done in
    // 32 bits could wrap and pass.
    word(count, 8, 0xFFFFFFFF);
    bad.push_back(count);
    std::string table = good;
    // The word at offset 12 says where the table of originals starts; here it points exactly at
    // the end of the file, leaving no room for an entry.
    word(table, 12, std::uint32_t(good.size()));
    bad.push_back(table);
    std::string offset = good; // the first original's offset past the end
    // Reads just the low two bytes of the table's offset, which is enough while the table starts
    // below 65536. The casts to unsigned bytes stop a value of 0x80 or more from being
    // sign-extended.
    const std::uint32_t originals = std::uint8_t(good[12]) | std::uint8_t(good[13]) << 8;
    // A table entry is a length followed by an offset, so the first string's offset is 4 bytes
    // into the table.
    word(offset, originals + 4, std::uint32_t(good.size()) + 10);
    bad.push_back(offset);
    // Case numbers follow the push_back order: 0 to 3 are the cut files, 4 the magic, 5 the
    // revision, 6 the count, 7 the table and 8 the string offset.
    for (std::size_t i = 0; i < bad.size(); ++i)
        EXPECT_FALSE(MoCatalogue::parse(bad[i])) << "case " << i;
}

// The language part ends at '_', '-', '.' or '@' and comes back in lower case. "C" and "POSIX"
// name no language and give an empty string, even with an encoding after them.
TEST(Language, OfACodeIsItsLanguagePart) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "en"},
        {"en_GB.UTF-8", "en"},
        {"en-US", "en"},
        {"EN", "en"},
        {"pl_PL@euro", "pl"},
        {"de_DE.ISO-8859-1", "de"},
        {"", ""},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
    };
    for (const auto& [code, language] : cases)
        EXPECT_EQ(LanguageOfCode(code), language) << code;
}

TEST(Language, FromTheEnvironmentFollowsLanguageThenTheLocale) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* language;
    };
    // Among the locale variables LC_ALL comes before LC_MESSAGES, and that before LANG; an empty
    // value counts as not set. LANGUAGE differs in that an unavailable entry is passed over:
    // "de:fr" falls through to LANG, while LC_ALL=de_DE ends the search with no language.
    const Case cases[] = {
        {{}, ""},
        {{{"LANG", "en_GB.UTF-8"}}, "en"},
        {{{"LANG", "pl_PL.UTF-8"}}, "pl"},
        {{{"LANG", "de_DE.UTF-8"}}, ""},
        {{{"LANG", "C.UTF-8"}}, ""},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "pl_PL.UTF-8"}}, "en"},
        {{{"LC_ALL", "pl_PL.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "pl"},
        // The first locale that is set decides, even for a language without a catalogue.
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ""},
        {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, "en"},
        // LANGUAGE: the first preference that is available, before any locale.
        {{{"LANGUAGE", "en"}, {"LANG", "pl_PL.UTF-8"}}, "en"},
        {{{"LANGUAGE", "de:en_GB:pl"}, {"LANG", "pl_PL.UTF-8"}}, "en"},
        {{{"LANGUAGE", "pl:en"}}, "pl"},
        {{{"LANGUAGE", "de:fr"}, {"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANGUAGE", ""}, {"LC_ALL", "C"}}, ""},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment, so the cases neither read nor change the real
        // one. An unset name gives null and a variable set to nothing gives "", which keeps the
        // two apart.
        const auto getenv = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        const auto available = [](std::string_view l) { return l == "pl" || l == "en"; };
        std::string where;
        for (const auto& [k, v] : c.env)
            where += k + "=" + v + " ";
        EXPECT_EQ(LanguageFromEnvironment(getenv, available), c.language) << where;
    }
}

TEST(Format, ReplacesEachDirective) {
    struct Case {
        const char* pattern;
        std::vector<std::string_view> args;
        const char* text;
    };
    // A directive without its argument becomes empty text, while "%d", "%x" and a lone '%' are
    // copied as they stand. Numbered directives may take the arguments in any order.
    const Case cases[] = {
        {"Czy chcesz usunąć obiekt: %s ?", {"Ziemia"}, "Czy chcesz usunąć obiekt: Ziemia ?"},
        {"%s: %s.", {"a", "b"}, "a: b."},
        {"%2$s before %1$s", {"a", "b"}, "b before a"},
        {"100%% of %s", {"it"}, "100% of it"},
        {"%s and %s", {"only"}, "only and "},
        {"%d %x %", {}, "%d %x %"},
        {"%3$s", {"a"}, ""},
        // The arguments are text, never read as patterns.
        {"[%s]", {"%s%1$s%%"}, "[%s%1$s%%]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(i18n::format_list(c.pattern, c.args), c.text) << c.pattern;
    EXPECT_EQ(i18n::format("%s-%s", std::string("x"), "y"), "x-y");
}

class Texts : public ::testing::Test {
protected:
    // The language is shared by the whole process, so each test puts Polish back. This runs after
    // a failed ASSERT as well, which a call at the end of a test body would not.
    void TearDown() override { i18n::SetLanguage("pl"); }
};

TEST_F(Texts, PolishAnswersTheSourceStringsThemselves) {
    ASSERT_TRUE(i18n::SetLanguage("pl_PL.UTF-8"));
    EXPECT_EQ(i18n::Language(), "pl");
    const char* text = "Plik";
    EXPECT_EQ(i18n::tr(text), text); // the very pointer: nothing copied, nothing changed
    EXPECT_EQ(i18n::trc("menu", text), text);
    // 113 ends in 3 but 113 % 100 is 13, so it takes the third form, unlike 22.
    const std::pair<std::uint64_t, const char*> counts[] = {
        {1, "krok"},    {2, "kroki"},  {4, "kroki"},  {5, "kroków"},
        {12, "kroków"}, {22, "kroki"}, {0, "kroków"}, {113, "kroków"},
    };
    for (const auto& [n, form] : counts)
        EXPECT_STREQ(i18n::ntr("krok", "kroki", "kroków", n), form) << n;
    EXPECT_STREQ(i18n::DecimalSeparator(), ",");
}

TEST_F(Texts, ALanguageWithoutACatalogueLeavesTheLanguageAsItWas) {
    ASSERT_TRUE(i18n::SetLanguage("en"));
    // At this point "xx" must have no catalogue; the next test registers one under that code. The
    // current language is set to English first, so a refusal that fell back to Polish would show.
    EXPECT_FALSE(i18n::SetLanguage("xx"));
    EXPECT_EQ(i18n::Language(), "en");
    // A code that names no language is accepted and means Polish, whereas an unknown language is
    // refused.
    EXPECT_TRUE(i18n::SetLanguage("C"));
    EXPECT_EQ(i18n::Language(), "pl");
    EXPECT_TRUE(i18n::HasLanguage("en-GB"));
    EXPECT_FALSE(i18n::HasLanguage("xx"));
    EXPECT_EQ(i18n::Languages().front(), "pl");
    // The order of the list decides: "de-DE" is passed over, and "en-US" wins over the later "pl"
    // although Polish is the source language.
    EXPECT_EQ(i18n::FirstAvailable({"de-DE", "en-US", "pl"}), "en");
    EXPECT_EQ(i18n::FirstAvailable({"de-DE"}), "");
}

TEST_F(Texts, AnAddedCatalogueTranslatesAndFallsBackToPolish) {
    // Static storage keeps the bytes alive after the test returns, since nothing here takes the
    // catalogue out again.
    static const std::string bytes = ReadFixture("little.mo");
    ASSERT_TRUE(i18n::AddCatalogue("xx", bytes));
    EXPECT_FALSE(i18n::AddCatalogue("yy", "not a catalogue"));
    EXPECT_FALSE(i18n::AddCatalogue("pl", bytes)); // Polish is the source, never a catalogue
    ASSERT_TRUE(i18n::SetLanguage("xx_XX"));
    EXPECT_STREQ(i18n::tr("Plik"), "File");
    EXPECT_STREQ(i18n::trc("menu", "Start"), "Go");
    EXPECT_STREQ(i18n::tr("Zapisz"), "Zapisz"); // fuzzy: left out, the Polish stands
    EXPECT_STREQ(i18n::tr("Nie"), "Nie");
    // The singular is the key, and the catalogue's own rule picks the form: 3 gives the second and
    // 25 the third.
    EXPECT_STREQ(i18n::ntr("%s krok", "%s kroki", "%s kroków", 3), "%s few");
    EXPECT_STREQ(i18n::ntr("%s krok", "%s kroki", "%s kroków", 25), "%s many");
    // No entry exists for this key, so the three Polish arguments serve, chosen by the Polish
    // rule.
    EXPECT_STREQ(i18n::ntr("brak", "braki", "braków", 3), "braki");
    // The translation uses "%1$s" where the source has "%s"; both take the first argument.
    EXPECT_EQ(i18n::format(i18n::tr("Czy chcesz usunąć obiekt: %s ?"), "Mars"), "Delete Mars?");
}

} // namespace
