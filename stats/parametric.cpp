// The parametric tests (stats/parametric.h).
//
// Precision. Values near 1e9 that differ in their last digits lose those
// digits in a plain sum, and a mean rounded to a double is 6e-8 off on its
// own: (mean - mu) of such data would be wrong from the seventh digit. So a
// sample's mean is kept as a double base (the mean of a first pass in long
// double) and the mean of the deviations from that base (a second pass,
// long double); a difference of two means, or of a mean and mu, is the
// difference of the bases, exact for values this close, plus the
// difference of the small parts. The sum of squares is taken about the base
// and corrected by the mean deviation: sum d^2 - (sum d)^2 / n.
//
// The tests are the textbook ones (Welch 1947 and 1951; Satterthwaite 1946;
// Wilson 1927; Clopper and Pearson's two-tailed exact p as the sum of the
// counts no more probable than the one observed).
#include "stats/parametric.h"

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using boost::math::cdf;
using boost::math::complement;
using boost::math::quantile;

// The base and the small part of a sample's mean, and its sum of squared
// deviations from the mean, all from two passes in long double.
struct MOMENTS {
    double base = 0;
    long double offset = 0;
    long double ss = 0;
};

MOMENTS MOMENTSOF(std::span<const double> values) {
    MOMENTS m;
    const auto n = static_cast<long double>(values.size());
    long double sum = 0;
    for (const double v : values) sum += v;
    m.base = static_cast<double>(sum / n);
    long double dsum = 0, dsquares = 0;
    for (const double v : values) {
        const long double d = static_cast<long double>(v) - m.base;
        dsum += d;
        dsquares += d * d;
    }
    m.offset = dsum / n;
    m.ss = std::max(0.0L, dsquares - dsum * dsum / n);
    return m;
}

// The upper critical value of a t distribution for a two-sided interval at
// level percent.
double TQUANTILE(double df, int level) {
    const double alpha = (100.0 - level) / 100.0;
    return quantile(complement(boost::math::students_t(df), alpha / 2));
}

// The normal deviate of a two-sided interval at level percent.
double ZQUANTILE(int level) {
    const double alpha = (100.0 - level) / 100.0;
    return quantile(complement(boost::math::normal(), alpha / 2));
}

// The three p of a t on df degrees of freedom.
TAILS TTAILS(double t, double df) {
    const boost::math::students_t dist(df);
    TAILS p;
    p.below = cdf(dist, t);
    p.above = cdf(complement(dist, t));
    p.two = std::min(1.0, 2 * cdf(complement(dist, std::fabs(t))));
    return p;
}

// The three p of a standard normal z.
TAILS ZTAILS(double z) {
    const boost::math::normal dist;
    TAILS p;
    p.below = cdf(dist, z);
    p.above = cdf(complement(dist, z));
    p.two = std::min(1.0, 2 * cdf(complement(dist, std::fabs(z))));
    return p;
}

// The difference of two means held as base and small part.
long double MEANDIFFERENCE(const SAMPLESUMMARY& a, const SAMPLESUMMARY& b) {
    return (static_cast<long double>(a.mean) - b.mean) + (a.offset - b.offset);
}

// The exact two-tailed binomial p of x successes in n trials at p0: the
// probability of every count whose probability is at most that of x, with
// a relative allowance of 1e-7 for counts equally probable in theory.
double BINOMIALEXACT(double x, double n, double p0) {
    const boost::math::binomial dist(n, p0);
    const double d = boost::math::pdf(dist, x);
    const double m = n * p0;
    if (x == m) return 1.0;
    const double limit = d * (1 + 1e-7);
    // Counts as whole 64-bit numbers: n + 1 is no double above 2^53.
    const auto far = [&](int64_t i) { return boost::math::pdf(dist, static_cast<double>(i)) <= limit; };
    const auto trials = static_cast<int64_t>(n);
    // The probabilities fall from the mode outwards, so the counts on the
    // other side of the mean that are no more probable than x form a tail:
    // its edge is found by halving.
    double p = 0;
    if (x < m) {
        // The first far count lies in [lo, hi], hi = trials + 1 for none.
        int64_t lo = static_cast<int64_t>(std::ceil(m)), hi = trials + 1;
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (far(mid)) hi = mid; else lo = mid + 1;
        }
        const int64_t y = trials + 1 - lo;  // counts from lo to n
        p = cdf(dist, x) + (y > 0 ? cdf(complement(dist, static_cast<double>(trials - y))) : 0.0);
    } else {
        // The last far count lies in [lo, hi], lo = -1 for none.
        int64_t lo = -1, hi = static_cast<int64_t>(std::floor(m));
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo + 1) / 2;
            if (far(mid)) lo = mid; else hi = mid - 1;
        }
        const int64_t y = lo + 1;  // counts from 0 to lo
        p = (y > 0 ? cdf(dist, static_cast<double>(y - 1)) : 0.0) + cdf(complement(dist, x - 1));
    }
    return std::min(1.0, p);
}

}  // namespace

SAMPLESUMMARY SUMMARIZE(std::span<const double> values) {
    SAMPLESUMMARY s;
    s.n = static_cast<double>(values.size());
    if (values.empty()) return s;
    const MOMENTS m = MOMENTSOF(values);
    // The mean as one double, rounded once from base and small part.
    s.mean = static_cast<double>(static_cast<long double>(m.base) + m.offset);
    // base - mean is exact (two doubles this close); adding it to the small
    // part first keeps the small part's own digits.
    s.offset = (static_cast<long double>(m.base) - s.mean) + m.offset;
    s.ss = m.ss;
    if (values.size() > 1) {
        s.var = static_cast<double>(m.ss / (s.n - 1));
        s.sd = std::sqrt(s.var);
    }
    return s;
}

SAMPLESUMMARY SUMMARYOF(double n, double mean, double sd) {
    SAMPLESUMMARY s;
    s.n = n;
    s.mean = mean;
    s.sd = sd;
    s.var = sd * sd;
    s.ss = static_cast<long double>(s.var) * (n - 1);
    return s;
}

ONESAMPLE ONESAMPLET(const SAMPLESUMMARY& s, double mu, int level) {
    ONESAMPLE r;
    if (s.n < 2) {
        r.status = TOOFEW;
        return r;
    }
    if (!(s.var > 0)) {
        r.status = ZEROVARIANCE;
        return r;
    }
    const long double difference = (static_cast<long double>(s.mean) - mu) + s.offset;
    r.df = s.n - 1;
    r.se = std::sqrt(s.var / s.n);
    r.t = static_cast<double>(difference / r.se);
    r.p = TTAILS(r.t, r.df);
    const double q = TQUANTILE(r.df, level);
    // The limits as mu + (t -/+ q) se, the interval about the hypothesised
    // mean that the t measures from.
    r.ci.lower = static_cast<double>(mu + (difference - static_cast<long double>(q) * r.se));
    r.ci.upper = static_cast<double>(mu + (difference + static_cast<long double>(q) * r.se));
    r.d = static_cast<double>(difference / s.sd);
    return r;
}

TWOSAMPLE TWOSAMPLET(const SAMPLESUMMARY& one, const SAMPLESUMMARY& two, int level) {
    TWOSAMPLE r;
    if (one.n < 2 || two.n < 2) {
        r.status = TOOFEW;
        return r;
    }
    if (!(one.var > 0) && !(two.var > 0)) {
        r.status = ZEROVARIANCE;
        return r;
    }
    const long double difference = MEANDIFFERENCE(one, two);
    r.difference = static_cast<double>(difference);

    // Pooled: one variance from both sums of squares.
    TWOT& p = r.pooled;
    p.df = one.n + two.n - 2;
    const long double pooledvar = (one.ss + two.ss) / p.df;
    p.se = static_cast<double>(std::sqrt(pooledvar * (1.0L / one.n + 1.0L / two.n)));
    p.t = static_cast<double>(difference / p.se);
    p.p = TTAILS(p.t, p.df).two;
    double q = TQUANTILE(p.df, level);
    p.ci.lower = static_cast<double>(difference - static_cast<long double>(q) * p.se);
    p.ci.upper = static_cast<double>(difference + static_cast<long double>(q) * p.se);

    // Welch: each group's own variance, Welch-Satterthwaite df.
    r.welch = true;
    TWOT& w = r.welcht;
    const double a = one.var / one.n, b = two.var / two.n;
    w.se = std::sqrt(a + b);
    w.df = (a + b) * (a + b) / (a * a / (one.n - 1) + b * b / (two.n - 1));
    w.t = static_cast<double>(difference / w.se);
    w.p = TTAILS(w.t, w.df).two;
    q = TQUANTILE(w.df, level);
    w.ci.lower = static_cast<double>(difference - static_cast<long double>(q) * w.se);
    w.ci.upper = static_cast<double>(difference + static_cast<long double>(q) * w.se);

    // The F test of the two variances needs both above 0.
    if (one.var > 0 && two.var > 0) {
        r.ftest = true;
        r.df1 = one.n - 1;
        r.df2 = two.n - 1;
        r.f = one.var / two.var;
        const boost::math::fisher_f dist(r.df1, r.df2);
        r.fp = std::min(1.0, 2 * std::min(cdf(dist, r.f), cdf(complement(dist, r.f))));
        const double alpha = (100.0 - level) / 100.0;
        r.ratio.lower = r.f / quantile(complement(dist, alpha / 2));
        r.ratio.upper = r.f / quantile(dist, alpha / 2);
    }
    return r;
}

ANOVA ONEWAY(const std::vector<std::vector<double>>& groups) {
    ANOVA a;
    a.groups = static_cast<int>(groups.size());
    if (groups.size() < 2) {
        a.status = TOOFEW;
        return a;
    }
    for (const auto& g : groups) {
        if (g.empty()) {
            a.status = EMPTYGROUP;
            return a;
        }
        if (g.size() < 2) {
            a.status = TOOFEW;
            return a;
        }
    }
    std::vector<SAMPLESUMMARY> s;
    std::vector<double> all;
    for (const auto& g : groups) {
        s.push_back(SUMMARIZE(g));
        all.insert(all.end(), g.begin(), g.end());
    }
    const SAMPLESUMMARY grand = SUMMARIZE(all);
    const double k = a.groups;
    a.n = grand.n;
    // Each group mean's deviation from the grand mean, exact as the
    // differences of bases plus small parts.
    std::vector<long double> e;
    long double ssb = 0, ssw = 0;
    for (const SAMPLESUMMARY& g : s) {
        e.push_back(MEANDIFFERENCE(g, grand));
        ssb += g.n * e.back() * e.back();
        ssw += g.ss;
    }
    a.ssb = static_cast<double>(ssb);
    a.ssw = static_cast<double>(ssw);
    a.sst = static_cast<double>(ssb + ssw);
    if (!(a.ssw > 0)) {
        a.status = ZEROVARIANCE;
        return a;
    }
    a.dfb = k - 1;
    a.dfw = a.n - k;
    a.dft = a.n - 1;
    a.msb = a.ssb / a.dfb;
    a.msw = a.ssw / a.dfw;
    a.f = static_cast<double>((ssb / a.dfb) / (ssw / a.dfw));
    a.p = cdf(complement(boost::math::fisher_f(a.dfb, a.dfw), a.f));
    a.eta2 = static_cast<double>(ssb / (ssb + ssw));

    // Welch's F: the groups weighted by n / variance, about their weighted
    // mean; it needs every variance above 0.
    if (std::all_of(s.begin(), s.end(), [](const SAMPLESUMMARY& g) { return g.var > 0; })) {
        long double sw = 0, swe = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const long double w = s[i].n / static_cast<long double>(s[i].var);
            sw += w;
            swe += w * e[i];
        }
        const long double centre = swe / sw;
        long double between = 0, tmp = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const long double w = s[i].n / static_cast<long double>(s[i].var);
            between += w * (e[i] - centre) * (e[i] - centre);
            tmp += (1 - w / sw) * (1 - w / sw) / (s[i].n - 1);
        }
        tmp /= k * k - 1;
        a.welch = true;
        a.wf = static_cast<double>(between / ((k - 1) * (1 + 2 * (k - 2) * tmp)));
        a.wdf1 = k - 1;
        a.wdf2 = static_cast<double>(1 / (3 * tmp));
        a.wp = cdf(complement(boost::math::fisher_f(a.wdf1, a.wdf2), a.wf));
    }
    return a;
}

ONEPROPORTION ONEPROPORTIONZ(double x, double n, double p0, int level) {
    ONEPROPORTION r;
    if (!(n >= 1) || !(x >= 0) || x > n) {
        r.status = BADTRIALS;
        return r;
    }
    if (!(p0 > 0 && p0 < 1)) {
        r.status = BADPROPORTION;
        return r;
    }
    r.phat = x / n;
    r.z = (r.phat - p0) / std::sqrt(p0 * (1 - p0) / n);
    r.p = ZTAILS(r.z);
    // Wilson's interval: the proportions whose z test at this level would
    // not reject the one observed.
    const double z = ZQUANTILE(level);
    const double z22n = z * z / (2 * n);
    const double centre = r.phat + z22n;
    const double spread = z * std::sqrt(r.phat * (1 - r.phat) / n + z22n / (2 * n));
    r.wilson.lower = x == 0 ? 0.0 : std::max(0.0, (centre - spread) / (1 + 2 * z22n));
    r.wilson.upper = x == n ? 1.0 : std::min(1.0, (centre + spread) / (1 + 2 * z22n));
    r.exact = BINOMIALEXACT(x, n, p0);
    return r;
}

TWOPROPORTIONS TWOPROPORTIONZ(double x1, double n1, double x2, double n2, int level) {
    TWOPROPORTIONS r;
    if (!(n1 >= 1) || !(n2 >= 1) || !(x1 >= 0) || !(x2 >= 0) || x1 > n1 || x2 > n2) {
        r.status = BADTRIALS;
        return r;
    }
    r.p1 = x1 / n1;
    r.p2 = x2 / n2;
    r.pooled = (x1 + x2) / (n1 + n2);
    if (!(r.pooled > 0 && r.pooled < 1)) {
        r.status = NOVARIATION;
        return r;
    }
    r.difference = r.p1 - r.p2;
    r.z = r.difference / std::sqrt(r.pooled * (1 - r.pooled) * (1 / n1 + 1 / n2));
    r.p = ZTAILS(r.z);
    const double se = std::sqrt(r.p1 * (1 - r.p1) / n1 + r.p2 * (1 - r.p2) / n2);
    const double q = ZQUANTILE(level);
    r.ci.lower = std::max(-1.0, r.difference - q * se);
    r.ci.upper = std::min(1.0, r.difference + q * se);
    return r;
}
