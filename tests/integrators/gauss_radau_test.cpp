// The constants of the adaptive method against their definitions: the spacings are the Radau
// nodes, the tables convert between the two forms of the polynomial and take divided
// differences; and the seventh root the step size is chosen with.
#include "integrators/gauss_radau.h"
#include "integrators/seventh_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace integrators;
using gauss_radau::kNodes;
using gauss_radau::kSpacing;
using gauss_radau::kTables;

// P7(x) + P8(x) by the three-term recurrence (k + 1) P(k+1) = (2k + 1) x Pk - k P(k-1).
long double radau_polynomial(long double x) {
    long double previous = 1, current = x;
    long double p7 = 0;
    for (int k = 1; k < 8; ++k) {
        const long double next = ((2 * k + 1) * x * current - k * previous) / (k + 1);
        previous = current;
        current = next;
        if (k + 1 == 7) p7 = current;
    }
    return p7 + current;
}

TEST(GaussRadau, SpacingsAreTheRadauNodes) {
    // The roots of P7 + P8 in (-1, 1), bracketed on a fine grid and bisected to the end of
    // long double; (1 + x) / 2 of each is a spacing.
    std::vector<long double> roots;
    constexpr int kGrid = 4000;
    for (int i = 1; i < kGrid - 1; ++i) {
        long double lo = -1 + 2.0L * i / kGrid, hi = -1 + 2.0L * (i + 1) / kGrid;
        if ((radau_polynomial(lo) < 0) == (radau_polynomial(hi) < 0)) continue;
        for (int k = 0; k < 200; ++k) {
            const long double mid = (lo + hi) / 2;
            ((radau_polynomial(mid) < 0) == (radau_polynomial(lo) < 0) ? lo : hi) = mid;
        }
        roots.push_back((lo + hi) / 2);
    }
    ASSERT_EQ(roots.size(), std::size_t(kNodes - 1));
    EXPECT_EQ(kSpacing[0], 0);
    for (int s = 1; s < kNodes; ++s) {
        const long double h = (1 + roots[std::size_t(s - 1)]) / 2;
        // Within an ulp of the double nearest the node (half an ulp, and the bisection's own).
        EXPECT_NEAR(kSpacing[s], double(h), std::numeric_limits<double>::epsilon() * h)
            << "spacing " << s;
    }
}

// The Newton basis Nk(h) = h (h - h1) ... (h - h(k-1)) as a product.
double newton_basis(int k, double h) {
    double p = 1;
    for (int m = 0; m < k; ++m)
        p *= h - kSpacing[m];
    return p;
}

TEST(GaussRadau, TablesConvertBetweenTheTwoFormsAndTakeDividedDifferences) {
    // c: the monomial coefficients of each Nk.
    for (double h : {0.1, 0.5, 0.93, 1.0})
        for (int k = 1; k < kNodes; ++k) {
            double sum = 0;
            for (int j = 1; j <= k; ++j)
                sum += kTables.c[k][j] * std::pow(h, j);
            EXPECT_NEAR(sum, newton_basis(k, h), 1e-15) << "N" << k << "(" << h << ")";
        }
    // d inverts c: the b of a polynomial, to g and back.
    const double b[8] = {0, 1.5, -2, 0.25, 3, -1, 0.5, -0.125};
    double g[8] = {};
    for (int k = 1; k < kNodes; ++k)
        for (int j = k; j < kNodes; ++j)
            g[k] += kTables.d[j][k] * b[j];
    for (int j = 1; j < kNodes; ++j) {
        double back = 0;
        for (int k = j; k < kNodes; ++k)
            back += kTables.c[k][j] * g[k];
        EXPECT_NEAR(back, b[j], 1e-13) << "b" << j;
    }
    // r: the divided differences of the polynomial's values at the spacings are those g.
    const auto value = [&](double h) {
        double sum = 0.75; // a0
        for (int j = 1; j < kNodes; ++j)
            sum += b[j] * std::pow(h, j);
        return sum;
    };
    double from_samples[8] = {};
    for (int s = 1; s < kNodes; ++s) {
        double gs = (value(kSpacing[s]) - value(0)) * kTables.r[s][0];
        for (int k = 1; k < s; ++k)
            gs = (gs - from_samples[k]) * kTables.r[s][k];
        from_samples[s] = gs;
        EXPECT_NEAR(gs, g[s], 1e-10 * (1 + std::fabs(g[s]))) << "g" << s;
    }
    // The binomials carry a polynomial on to the next sub-step: a(1 + q h) in powers of h.
    const double q = 0.7;
    for (double h : {0.2, 0.8}) {
        double moved = value(1);
        for (int j = 1; j < kNodes; ++j) {
            double bj = 0;
            for (int k = j; k < kNodes; ++k)
                bj += kTables.binomial[k][j] * b[k];
            moved += std::pow(q, j) * bj * std::pow(h, j);
        }
        EXPECT_NEAR(moved, value(1 + q * h), 1e-12);
    }
}

TEST(SeventhRoot, WithinTwoUlpsAndExactOnPowers) {
    // Raised to the 7th power in long double (rounded by the basic operations alone, unlike a
    // library's powl), a root within two ulps gives x within 14.
    for (double x = 1e-70; x < 1e10; x *= 1.37) {
        const long double root = seventh_root(x);
        const long double power = root * root * root * root * root * root * root;
        EXPECT_NEAR(double(power / x), 1.0, 14 * std::numeric_limits<double>::epsilon()) << x;
    }
    EXPECT_EQ(seventh_root(1), 1);
    EXPECT_EQ(seventh_root(128), 2);
    EXPECT_EQ(seventh_root(2187), 3);
    EXPECT_EQ(seventh_root(1.0 / 128), 0.5);
    EXPECT_EQ(seventh_root(std::ldexp(1.0, -70)), std::ldexp(1.0, -10));
    EXPECT_EQ(seventh_root(16384), std::ldexp(1.0, 2));
}

} // namespace
