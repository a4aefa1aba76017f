// plural_forms.h - the plural rule of a catalogue: the C expression of its "Plural-Forms"
// header ("nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 :
// 2);"), which turns a count into the index of the form to show.
//
//   std::optional<PluralRule> rule = PluralRule::parse("nplurals=2; plural=(n != 1);");
//   rule->form(5)  // 1
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class PluralRule {
public:
    // The rule of a "Plural-Forms" value; nothing when it is not one (unknown operators, a
    // missing part, nplurals outside 1..6 or nesting deeper than a rule ever needs).
    static std::optional<PluralRule> parse(std::string_view header_value);
    // The rule of a catalogue without a header: one form for 1, the other for the rest.
    static PluralRule germanic();

    int count() const { return count_; }
    // The form for `n`, always within 0 .. count() - 1. Arithmetic is on unsigned longs, as the
    // catalogue tools compute it; a division by zero gives 0.
    int form(std::uint64_t n) const;

    // One step of the compiled expression; public so that the parser can build it.
    struct Node {
        enum class Op : std::uint8_t {
            n,
            number,
            negate,
            mul,
            div,
            mod,
            add,
            sub,
            lt,
            gt,
            le,
            ge,
            eq,
            ne,
            and_,
            or_,
            choose
        };
        Op op = Op::number;
        std::uint64_t value = 0; // number
        int a = -1, b = -1, c = -1;
    };

private:
    int count_ = 2;
    std::vector<Node> nodes_;
    int root_ = -1;
};
