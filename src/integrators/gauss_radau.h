// gauss_radau.h - the Gauss-Radau spacings and the conversion tables of the 15th-order
// predictor-corrector (E. Everhart, "An efficient integrator that uses Gauss-Radau spacings",
// 1985).
//
// Within a sub-step of length dt the acceleration is taken as a polynomial of degree 7 in
// the fraction h in [0, 1] of the sub-step:
//   a(h) = a0 + b1 h + b2 h^2 + ... + b7 h^7                       (the b form)
//        = a0 + g1 N1(h) + g2 N2(h) + ... + g7 N7(h)               (the g form)
// with the Newton basis Nk(h) = h (h - h1) ... (h - h(k-1)) on the spacings h0 = 0, h1 .. h7.
// The g are the divided differences of the accelerations a(h0) .. a(h7), so the acceleration
// found at spacing hn changes gn and nothing before it; the b integrate in closed form:
//   x(h) = x0 + v0 t + t^2 (a0 / 2 + b1 h / 6 + b2 h^2 / 12 + ... + b7 h^7 / 72)
//   v(h) = v0 + t (a0 + b1 h / 2 + b2 h^2 / 3 + ... + b7 h^7 / 8),   t = h dt.
// Integrated so, the acceleration sampled at the eight Radau spacings gives a step of order 15
// (Radau quadrature of 8 points is exact for polynomials of degree 14).
//
// The spacings are (1 + x) / 2 for the roots x of (P7(x) + P8(x)) / (1 + x), the Legendre
// polynomials P7, P8: the nodes of Radau quadrature on [-1, 1] with the end -1 fixed. Their
// values below are the doubles nearest the roots (the tests recompute them from that
// definition); the tables are computed from them at compile time with the basic operations
// alone, which every compiler evaluates as IEEE 754 does.
#pragma once

namespace integrators::gauss_radau {

inline constexpr int kNodes = 8; // h0 = 0 and the seven spacings inside the sub-step

inline constexpr double kSpacing[kNodes] = {
    0.0,
    0.0562625605369221464656521910323,
    0.180240691736892364987579942809,
    0.352624717113169637373907770171,
    0.547153626330555383001448557652,
    0.734210177215410531523210608307,
    0.885320946839095768090359762932,
    0.977520613561287501891174500429,
};

struct Tables {
    // c[n][j], 1 <= j <= n <= 7: the coefficient of h^j in Nn(h), so bj = sum over n >= j of
    // c[n][j] gn. From N1 = h and N(n+1) = (h - hn) Nn: c[n+1][j] = c[n][j-1] - hn c[n][j].
    double c[kNodes][kNodes] = {};
    // d[j][k], 1 <= k <= j <= 7: the coefficient of Nk in h^j, so gk = sum over j >= k of
    // d[j][k] bj. From h Nk = N(k+1) + hk Nk: d[j+1][k] = d[j][k-1] + hk d[j][k].
    double d[kNodes][kNodes] = {};
    // r[n][k] = 1 / (hn - hk), 0 <= k < n: the divided differences take
    //   gn = ((((an - a0) r[n][0] - g1) r[n][1] - g2) r[n][2] ... - g(n-1)) r[n][n-1].
    double r[kNodes][kNodes] = {};
    // binomial[k][j] = k! / (j! (k - j)!): a sub-step's polynomial carried to the next one,
    // whose start lies at h = 1 and whose length is q times as long, has the coefficients
    //   bj' = q^j (sum over k >= j of binomial[k][j] bk).
    double binomial[kNodes][kNodes] = {};
};

constexpr Tables make_tables() {
    Tables t;
    t.c[1][1] = 1;
    t.d[1][1] = 1;
    for (int n = 1; n + 1 < kNodes; ++n)
        for (int j = 1; j <= n + 1; ++j) {
            t.c[n + 1][j] = t.c[n][j - 1] - kSpacing[n] * t.c[n][j];
            t.d[n + 1][j] = t.d[n][j - 1] + kSpacing[j] * t.d[n][j];
        }
    for (int n = 1; n < kNodes; ++n)
        for (int k = 0; k < n; ++k)
            t.r[n][k] = 1 / (kSpacing[n] - kSpacing[k]);
    for (int k = 0; k < kNodes; ++k) {
        t.binomial[k][0] = 1;
        for (int j = 1; j <= k; ++j)
            t.binomial[k][j] = t.binomial[k - 1][j - 1] + (j < k ? t.binomial[k - 1][j] : 0);
    }
    return t;
}

inline constexpr Tables kTables = make_tables();

} // namespace integrators::gauss_radau
