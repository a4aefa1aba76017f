/*
 * Compiles a plural expression into a flat vector of nodes and evaluates that vector for a count.
 * PluralRule::parse cuts the two fields out of the header value and hands the expression to
 * Parser, which appends to the rule's own nodes. Each grammar level returns the index of the node
 * holding its result, and operands are appended before the operator that uses them. form() relies
 * on that order when it computes one value per node from front to back and reads the one at the
 * root.
 */
#include "i18n/plural_forms.h"

#include <charconv>

namespace {

using Node = PluralRule::Node;
using Op = Node::Op;

// The deepest nesting of parentheses and conditionals accepted; the rules of every language
// the catalogue tools know stay well below it.
constexpr int kMaxDepth = 32;

// A recursive-descent parser of the C expression, with C's precedence:
//   ?:  <  ||  <  &&  <  == !=  <  < > <= >=  <  + -  <  * / %  <  !  <  n, numbers, ( )
class Parser {
public:
    Parser(std::string_view text, std::vector<Node>& nodes) : text_(text), nodes_(nodes) {}

    // The whole text as one expression; -1 when it is not one.
    int whole() {
        const int root = conditional(0);
        skip_blanks();
        // Text left over refuses the rule: "n 1" parses as n, then stops short of the end.
        return ok_ && pos_ == text_.size() ? root : -1;
    }

private:
    void skip_blanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    // Compares a prefix only, so "<" would also match the start of "<=". Leading blanks stay
    // consumed even when the token does not match, which is harmless because blanks carry no
    // meaning between tokens.
    bool take(std::string_view token) {
        skip_blanks();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }

    // Appends a node and returns its index. After a failure nothing is appended, so no node is
    // built on the -1 of a failed operand.
    int add(Op op, int a = -1, int b = -1, int c = -1, std::uint64_t value = 0) {
        if (!ok_) return -1;
        nodes_.push_back(Node{op, value, a, b, c});
        return static_cast<int>(nodes_.size()) - 1;
    }

    int fail() {
        ok_ = false;
        return -1;
    }

    // `depth` grows with each parenthesis, conditional arm and "!", which bounds the recursion on
    // hostile or damaged input. Parsing the last arm as a conditional again makes "a ? 0 : b ? 1 :
    // 2" group as a ? 0 : (b ? 1 : 2).
    int conditional(int depth) {
        if (depth > kMaxDepth) return fail();
        const int test = logical_or(depth);
        if (!take("?")) return test;
        const int yes = conditional(depth + 1);
        if (!take(":")) return fail();
        const int no = conditional(depth + 1);
        return add(Op::choose, test, yes, no);
    }

    int logical_or(int depth) {
        int left = logical_and(depth);
        // `ok_` is tested before take() so that the loop ends at the first failure.
        while (ok_ && take("||"))
            left = add(Op::or_, left, logical_and(depth));
        return left;
    }

    int logical_and(int depth) {
        int left = equality(depth);
        while (ok_ && take("&&"))
            left = add(Op::and_, left, equality(depth));
        return left;
    }

    int equality(int depth) {
        int left = relation(depth);
        while (ok_) {
            if (take("=="))
                left = add(Op::eq, left, relation(depth));
            else if (take("!="))
                left = add(Op::ne, left, relation(depth));
            else
                break;
        }
        return left;
    }

    int relation(int depth) {
        int left = sum(depth);
        while (ok_) {
            // The two-character operators first: "<=" is no "<" followed by "=".
            if (take("<="))
                left = add(Op::le, left, sum(depth));
            else if (take(">="))
                left = add(Op::ge, left, sum(depth));
            else if (take("<"))
                left = add(Op::lt, left, sum(depth));
            else if (take(">"))
                left = add(Op::gt, left, sum(depth));
            else
                break;
        }
        return left;
    }

    // Looping and feeding `left` back in groups from the left: "10 - 3 - 2" becomes (10 - 3) - 2 =
    // 5, where recursion on the right side would give 9.
    int sum(int depth) {
        int left = product(depth);
        while (ok_) {
            if (take("+"))
                left = add(Op::add, left, product(depth));
            else if (take("-"))
                left = add(Op::sub, left, product(depth));
            else
                break;
        }
        return left;
    }

    // "n%100/10" groups as (n%100)/10, so a count of 125 gives 25, then 2.
    int product(int depth) {
        int left = unary(depth);
        while (ok_) {
            if (take("*"))
                left = add(Op::mul, left, unary(depth));
            else if (take("/"))
                left = add(Op::div, left, unary(depth));
            else if (take("%"))
                left = add(Op::mod, left, unary(depth));
            else
                break;
        }
        return left;
    }

    int unary(int depth) {
        if (depth > kMaxDepth) return fail();
        // "!=" is no negation; equality() takes it.
        skip_blanks();
        if (text_.substr(pos_, 1) == "!" && text_.substr(pos_, 2) != "!=") {
            ++pos_;
            // The operand is another unary, not a whole product, so "!n%2" means (!n)%2.
            return add(Op::negate, unary(depth + 1));
        }
        return primary(depth);
    }

    int primary(int depth) {
        skip_blanks();
        if (take("(")) {
            const int inner = conditional(depth + 1);
            return take(")") ? inner : fail();
        }
        if (take("n")) return add(Op::n);
        std::uint64_t value = 0;
        const char* begin = text_.data() + pos_;
        const char* end = text_.data() + text_.size();
        const auto [ptr, ec] = std::from_chars(begin, end, value);
        // An empty operand, an unknown character and a number too large for 64 bits all end here.
        if (ec != std::errc() || ptr == begin) return fail();
        pos_ += static_cast<std::size_t>(ptr - begin);
        return add(Op::number, -1, -1, -1, value);
    }

    std::string_view text_;
    std::vector<Node>& nodes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// The text after `key` up to the next ';' (or the end), when `key` is in `header`.
std::optional<std::string_view> field(std::string_view header, std::string_view key) {
    // A plain substring search: "plural=" cannot hit inside "nplurals=", where an "s" stands
    // before the "=". A blank before the "=" in the header means the key is not found.
    const std::size_t at = header.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = header.substr(at + key.size());
    return rest.substr(0, rest.find(';'));
}

} // namespace

std::optional<PluralRule> PluralRule::parse(std::string_view header_value) {
    const std::optional<std::string_view> count_text = field(header_value, "nplurals=");
    const std::optional<std::string_view> expression = field(header_value, "plural=");
    if (!count_text || !expression) return std::nullopt;
    int count = 0;
    std::string_view digits = *count_text;
    while (!digits.empty() && digits.front() == ' ')
        digits.remove_prefix(1);
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (ec != std::errc() || count < 1 || count > 6) return std::nullopt;
    (void)ptr;

    PluralRule rule;
    rule.count_ = count;
    // Nodes refer to each other by index, so they stay valid when the vector grows or the rule is
    // moved.
    Parser parser(*expression, rule.nodes_);
    rule.root_ = parser.whole();
    if (rule.root_ < 0) return std::nullopt;
    return rule;
}

PluralRule PluralRule::germanic() {
    PluralRule rule;
    rule.count_ = 2;
    // Spells out n != 1 with the root at index 2. A count of 1 gives the values 1, 1, 0 and so
    // form 0; a count of 5 gives 5, 1, 1 and so form 1.
    rule.nodes_ = {Node{Op::n, 0, -1, -1, -1}, Node{Op::number, 1, -1, -1, -1},
                   Node{Op::ne, 0, 0, 1, -1}};
    rule.root_ = 2;
    return rule;
}

int PluralRule::form(std::uint64_t n) const {
    // A rule without a compiled expression has one answer, the first form.
    if (root_ < 0) return 0;
    // Every node's operands come before it, so one pass in order evaluates the whole tree
    // without recursion; an expression has no side effects, so both arms may be computed.
    std::vector<std::uint64_t> v(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& d = nodes_[i];
        const auto at = [&](int k) { return v[static_cast<std::size_t>(k)]; };
        switch (d.op) {
        case Op::n:
            v[i] = n;
            break;
        case Op::number:
            v[i] = d.value;
            break;
        case Op::negate:
            v[i] = at(d.a) == 0;
            break;
        case Op::mul:
            v[i] = at(d.a) * at(d.b);
            break;
        case Op::div:
            // The zero test matters even for a guarded division: in "n ? 10/n : 0" the first arm
            // is computed for n = 0 too, though its value is then not chosen.
            v[i] = at(d.b) == 0 ? 0 : at(d.a) / at(d.b);
            break;
        case Op::mod:
            v[i] = at(d.b) == 0 ? 0 : at(d.a) % at(d.b);
            break;
        case Op::add:
            v[i] = at(d.a) + at(d.b);
            break;
        case Op::sub:
            // Unsigned, so 0 - 1 wraps to the largest 64-bit value and "n-1 < 2" is false for n =
            // 0.
            v[i] = at(d.a) - at(d.b);
            break;
        case Op::lt:
            v[i] = at(d.a) < at(d.b);
            break;
        case Op::gt:
            v[i] = at(d.a) > at(d.b);
            break;
        case Op::le:
            v[i] = at(d.a) <= at(d.b);
            break;
        case Op::ge:
            v[i] = at(d.a) >= at(d.b);
            break;
        case Op::eq:
            v[i] = at(d.a) == at(d.b);
            break;
        case Op::ne:
            v[i] = at(d.a) != at(d.b);
            break;
        case Op::and_:
            v[i] = at(d.a) != 0 && at(d.b) != 0;
            break;
        case Op::or_:
            v[i] = at(d.a) != 0 || at(d.b) != 0;
            break;
        case Op::choose:
            v[i] = at(d.a) != 0 ? at(d.b) : at(d.c);
            break;
        }
    }
    const std::uint64_t index = v[static_cast<std::size_t>(root_)];
    // An index past the last form is clamped: with nplurals=2 and plural=n, a count of 7 gives
    // form 1. The comparison is made in 64 bits before narrowing, since a huge value cast to int
    // first could turn negative.
    return index < std::uint64_t(count_) ? static_cast<int>(index) : count_ - 1;
}
