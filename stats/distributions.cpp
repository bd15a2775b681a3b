// The six distributions of the probability functions (normal, Student's t,
// chi-square, F, binomial, Poisson), both ways: from a value to its tail
// probabilities and from a probability to its value, and the density or
// point probability the picture of a distribution is drawn from.
//
// Everything comes from Boost.Math. Its errors are reported through errno
// and a NaN or infinite result rather than thrown, so that bad arguments
// come back as "not computed" and never as an exception; the checks below
// keep such arguments away first. An upper tail is always the complement
// Boost computes on its own (P(X > x) for chi-square 250 with 3 df is about
// 1e-52, which 1 - P(X <= x) would give as 0). The quantile of a discrete
// distribution is found by its cumulative probability: the smallest k with
// P(X <= k) >= q, where q is lowered by 64 units of the last place as R's
// qbinom and qpois lower it, so that a q typed as the exact cumulative
// probability of a k gives that k.
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/policies/policy.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "stats/stats.h"

namespace {

namespace bm = boost::math;
using QUIET = bm::policies::policy<
    bm::policies::domain_error<bm::policies::errno_on_error>,
    bm::policies::pole_error<bm::policies::errno_on_error>,
    bm::policies::overflow_error<bm::policies::errno_on_error>,
    bm::policies::underflow_error<bm::policies::ignore_error>,
    bm::policies::denorm_error<bm::policies::ignore_error>,
    bm::policies::evaluation_error<bm::policies::errno_on_error>,
    bm::policies::rounding_error<bm::policies::errno_on_error>,
    bm::policies::indeterminate_result_error<bm::policies::errno_on_error>,
    bm::policies::discrete_quantile<bm::policies::integer_round_up>>;

using NORMAL = bm::normal_distribution<double, QUIET>;
using STUDENT = bm::students_t_distribution<double, QUIET>;
using CHISQ = bm::chi_squared_distribution<double, QUIET>;
using FISHER = bm::fisher_f_distribution<double, QUIET>;
using BINOMIAL = bm::binomial_distribution<double, QUIET>;
using POISSON = bm::poisson_distribution<double, QUIET>;

bool WHOLE(double v) { return std::isfinite(v) && v >= 0 && std::floor(v) == v; }

bool PROBABILITY(double v) { return v >= 0 && v <= 1; }

// The density (or point probability) and the two tails at x of the
// distribution d: lower P(X <= x), upper P(X > x) for a continuous one,
// P(X >= x) for a discrete one.
template <typename DIST>
void CONTINUOUSTAILS(const DIST& dist, double x, TAILPROBS& t) {
    t.density = bm::pdf(dist, x);
    t.lower = bm::cdf(dist, x);
    t.upper = bm::cdf(bm::complement(dist, x));
}

template <typename DIST>
void DISCRETETAILS(const DIST& dist, double k, TAILPROBS& t) {
    t.density = bm::pdf(dist, k);
    t.lower = bm::cdf(dist, k);
    t.upper = k < 1 ? 1.0 : bm::cdf(bm::complement(dist, k - 1));
}

template <typename DIST>
double LOWERQUANTILE(const DIST& dist, double p) {
    return bm::quantile(dist, p);
}

template <typename DIST>
double UPPERQUANTILE(const DIST& dist, double p) {
    return bm::quantile(bm::complement(dist, p));
}

// The smallest k from 0 to top with P(X <= k) >= q: Boost's quantile as the
// start, then moved by single steps while the cumulative probability says
// it is not yet the smallest one (or not yet large enough).
template <typename DIST>
double DISCRETEQUANTILE(const DIST& dist, double q, double top) {
    const double target = q * (1 - 64 * DBL_EPSILON);
    double k = bm::quantile(dist, q);
    if (!std::isfinite(k)) return k;
    k = std::clamp(std::floor(k), 0.0, top);
    for (int i = 0; i < 1000 && k < top && bm::cdf(dist, k) < target; ++i) k += 1;
    for (int i = 0; i < 1000 && k > 0 && bm::cdf(dist, k - 1) >= target; ++i) k -= 1;
    return k;
}

bool FINITE(const TAILPROBS& t) {
    return std::isfinite(t.density) && t.density >= 0 && PROBABILITY(t.lower) &&
           PROBABILITY(t.upper) && PROBABILITY(t.twotailed);
}

}  // namespace

DISTCHECK DISTPARAMETERS(const DISTRIBUTION& d) {
    const auto positive = [](double v) { return std::isfinite(v) && v > 0; };
    switch (d.kind) {
        case NORMALDIST:
            if (!std::isfinite(d.a)) return BADVALUE;
            return positive(d.b) ? PARAMETERSOK : BADSCALE;
        case TDIST:
        case CHISQDIST: return positive(d.a) ? PARAMETERSOK : BADDF;
        case FDIST: return positive(d.a) && positive(d.b) ? PARAMETERSOK : BADDF;
        case BINOMIALDIST:
            if (!WHOLE(d.a)) return BADCOUNT;
            if (d.a > DISTLARGESTCOUNT) return TOOLARGE;
            return PROBABILITY(d.b) ? PARAMETERSOK : BADPROBABILITY;
        case POISSONDIST:
            if (!positive(d.a)) return BADMEAN;
            return d.a <= DISTLARGESTMEAN ? PARAMETERSOK : TOOLARGE;
    }
    return BADVALUE;
}

bool DISTDISCRETE(const DISTRIBUTION& d) { return d.kind == BINOMIALDIST || d.kind == POISSONDIST; }

bool DISTSYMMETRIC(const DISTRIBUTION& d) { return d.kind == NORMALDIST || d.kind == TDIST; }

TAILPROBS DISTPROBS(const DISTRIBUTION& d, double x) {
    TAILPROBS t{};
    if (DISTPARAMETERS(d) != PARAMETERSOK || !std::isfinite(x)) return t;
    if (DISTDISCRETE(d) && !WHOLE(x)) return t;
    switch (d.kind) {
        case NORMALDIST: {
            // As a standard normal deviate, so that the two-tailed p is that
            // of |z| exactly as the one-tailed ones.
            const double z = (x - d.a) / d.b;
            if (!std::isfinite(z)) return t;
            const NORMAL unit;
            CONTINUOUSTAILS(unit, z, t);
            t.density /= d.b;
            t.twotailed = std::min(1.0, 2 * bm::cdf(bm::complement(unit, std::fabs(z))));
            break;
        }
        case TDIST: {
            const STUDENT dist(d.a);
            CONTINUOUSTAILS(dist, x, t);
            t.twotailed = std::min(1.0, 2 * bm::cdf(bm::complement(dist, std::fabs(x))));
            break;
        }
        case CHISQDIST:
            if (x < 0) return t;
            CONTINUOUSTAILS(CHISQ(d.a), x, t);
            break;
        case FDIST:
            if (x < 0) return t;
            CONTINUOUSTAILS(FISHER(d.a, d.b), x, t);
            break;
        case BINOMIALDIST:
            if (x > d.a) return t;
            DISCRETETAILS(BINOMIAL(d.a, d.b), x, t);
            break;
        case POISSONDIST:
            DISCRETETAILS(POISSON(d.a), x, t);
            break;
    }
    t.ok = FINITE(t);
    return t;
}

CRITICAL DISTQUANTILE(const DISTRIBUTION& d, double p, TAIL tail) {
    CRITICAL c{};
    if (DISTPARAMETERS(d) != PARAMETERSOK || !(p > 0 && p < 1)) return c;
    if (DISTDISCRETE(d)) {
        if (tail != LOWERTAIL) return c;
        c.lower = c.upper = d.kind == BINOMIALDIST
                                ? DISCRETEQUANTILE(BINOMIAL(d.a, d.b), p, d.a)
                                : DISCRETEQUANTILE(POISSON(d.a), p, DBL_MAX);
        c.ok = std::isfinite(c.lower) && c.lower >= 0;
        return c;
    }
    const auto solve = [&](const auto& dist) {
        switch (tail) {
            case LOWERTAIL: c.lower = c.upper = LOWERQUANTILE(dist, p); break;
            case UPPERTAIL: c.lower = c.upper = UPPERQUANTILE(dist, p); break;
            case TWOTAILS:
                c.lower = LOWERQUANTILE(dist, p / 2);
                c.upper = UPPERQUANTILE(dist, p / 2);
                break;
        }
    };
    switch (d.kind) {
        case NORMALDIST: solve(NORMAL(d.a, d.b)); break;
        case TDIST: solve(STUDENT(d.a)); break;
        case CHISQDIST: solve(CHISQ(d.a)); break;
        case FDIST: solve(FISHER(d.a, d.b)); break;
        default: return c;
    }
    c.ok = std::isfinite(c.lower) && std::isfinite(c.upper);
    return c;
}

double DISTDENSITY(const DISTRIBUTION& d, double x) {
    if (DISTPARAMETERS(d) != PARAMETERSOK || !std::isfinite(x)) return 0;
    double v = 0;
    switch (d.kind) {
        case NORMALDIST: v = bm::pdf(NORMAL(d.a, d.b), x); break;
        case TDIST: v = bm::pdf(STUDENT(d.a), x); break;
        case CHISQDIST: v = x < 0 ? 0 : bm::pdf(CHISQ(d.a), x); break;
        case FDIST: v = x < 0 ? 0 : bm::pdf(FISHER(d.a, d.b), x); break;
        case BINOMIALDIST: v = WHOLE(x) && x <= d.a ? bm::pdf(BINOMIAL(d.a, d.b), x) : 0; break;
        case POISSONDIST: v = WHOLE(x) ? bm::pdf(POISSON(d.a), x) : 0; break;
    }
    return std::isfinite(v) && v > 0 ? v : 0;
}
