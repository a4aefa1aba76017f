// Menu texts as hosts show them: the mnemonic letter, "&&", the key text after a tab, and which
// menus of a bar keep their letters.
#include "platform/host/common/menu_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace kulmera::host;

TEST(HostMenuText, SplitsAroundTheMnemonicLetter) {
    struct Case {
        const char* text;
        MenuLabel expected;
    };
    const Case cases[] = {
        {"&Plik", {"", "P", "lik", ""}},
        {"S&top", {"S", "t", "op", ""}},
        // A letter of two bytes is one letter.
        {"&Ładuj parametry układu", {"", "Ł", "aduj parametry układu", ""}},
        {"Odziaływania &grawitacyjne", {"Odziaływania ", "g", "rawitacyjne", ""}},
        // "&&" is a literal '&' and no marker; the first single '&' is the marker.
        {"A&&B &Cd", {"A&B ", "C", "d", ""}},
        {"Ziemia", {"Ziemia", "", "", ""}},
        // A marker at the very end marks nothing.
        {"Koniec&", {"Koniec", "", "", ""}},
        {"&Start\tF5", {"", "S", "tart", "F5"}},
    };
    for (const Case& c : cases) {
        const MenuLabel got = ParseMenuText(c.text);
        EXPECT_EQ(got.before, c.expected.before) << c.text;
        EXPECT_EQ(got.mnemonic, c.expected.mnemonic) << c.text;
        EXPECT_EQ(got.after, c.expected.after) << c.text;
        EXPECT_EQ(got.key_text, c.expected.key_text) << c.text;
    }
}

TEST(HostMenuText, MnemonicKeysCompareWithoutCase) {
    EXPECT_EQ(MnemonicKey("a"), "A");
    EXPECT_EQ(MnemonicKey("Z"), "Z");
    EXPECT_EQ(MnemonicKey("ł"), "Ł");
    EXPECT_EQ(MnemonicKey("ż"), "Ż");
    EXPECT_EQ(MnemonicKey("Ś"), "Ś");
    EXPECT_EQ(MnemonicKey("7"), "7");
}

HostMenuItem Popup(const char* text) {
    HostMenuItem item;
    item.kind = HostMenuItem::Kind::Popup;
    item.text = text;
    return item;
}

TEST(HostMenuText, TheFirstMenuOfABarWithALetterKeepsIt) {
    const std::vector<HostMenuItem> bar = {Popup("&Plik"),     Popup("&pomoc"), Popup("Widok"),
                                           Popup("&Łączność"), Popup("&łuki"),  Popup("&Widok")};
    EXPECT_EQ(BarMnemonicsKept(bar), (std::vector<bool>{true, false, false, true, false, true}));
    EXPECT_EQ(WithoutMarker("&pomoc", MnemonicMarker("&pomoc")), "pomoc");
}

} // namespace
