// The least-squares line of y on x and what follows from it: standard
// errors, t and p, r, F, the slope's interval, a prediction and the
// residuals. Sums are taken relative to the first pair and centred on the
// means in a second pass (regression.h).
#include "stats/regression.h"

#include <cfloat>
#include <cmath>

#include "stats/stats.h"
#include "stats/studentt.h"

namespace {

// A fit with its status and every number zero.
LSFIT EMPTYFIT(LSFIT::STATUS status) {
    LSFIT f{};
    f.status = status;
    return f;
}

// The statistics that follow from n, the centred sums, the slope and the
// residual sum of squares: r squared, the standard errors, t, p and F.
void FINISH(LSFIT& f) {
    f.df = f.n - 2;
    const double mss = f.slope * f.slope * f.sxx;
    f.rsq = mss + f.sse > 0 ? mss / (mss + f.sse) : 0.0;
    f.adjrsq = 1 - (1 - f.rsq) * ((f.n - 1) / f.df);
    f.intercept = f.meany - f.slope * f.meanx;
    f.sigma = std::sqrt(f.sse / f.df);
    // Every point on the line (to the rounding of the data): the standard
    // errors are 0, and t, p and F have no value.
    if (f.sse <= f.syy * (16 * DBL_EPSILON) * (16 * DBL_EPSILON)) {
        f.status = LSFIT::PERFECT;
        f.r = f.slope < 0 ? -1.0 : 1.0;
        f.rsq = 1.0;
        f.adjrsq = 1.0;
        f.sigma = 0.0;
        return;
    }
    f.seslope = f.sigma / std::sqrt(f.sxx);
    f.seintercept = f.sigma * std::sqrt(1 / f.n + (f.meanx / std::sqrt(f.sxx)) * (f.meanx / std::sqrt(f.sxx)));
    f.tslope = f.slope / f.seslope;
    f.tintercept = f.intercept / f.seintercept;
    f.pslope = TTWOTAILED(f.tslope, f.df);
    f.pintercept = TTWOTAILED(f.tintercept, f.df);
    f.f = mss / (f.sse / f.df);
    f.pf = FUPPER(f.f, 1, f.df);
    const bool finite = std::isfinite(f.seslope) && std::isfinite(f.seintercept) &&
                        std::isfinite(f.tslope) && std::isfinite(f.tintercept) &&
                        std::isfinite(f.f) && std::isfinite(f.intercept) &&
                        PROBOK(f.pslope) && PROBOK(f.pintercept) && PROBOK(f.pf);
    f.status = finite ? LSFIT::COMPUTED : LSFIT::BADINPUT;
}

}  // namespace

LSFIT LSLINE(std::span<const double> x, std::span<const double> y) {
    if (x.size() != y.size() || x.size() > LSMAXPAIRS) return EMPTYFIT(LSFIT::BADINPUT);
    if (x.size() < LSMINPAIRS) return EMPTYFIT(LSFIT::TOOFEW);
    for (size_t i = 0; i < x.size(); ++i)
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return EMPTYFIT(LSFIT::BADINPUT);
    LSFIT f{};
    f.n = static_cast<double>(x.size());
    f.originx = x[0];
    f.originy = y[0];
    // First pass: the means relative to the first pair.
    double su = 0, sv = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        su += x[i] - f.originx;
        sv += y[i] - f.originy;
    }
    f.meanu = su / f.n;
    f.meanv = sv / f.n;
    // Second pass: the centred sums of squares and products.
    for (size_t i = 0; i < x.size(); ++i) {
        const double du = (x[i] - f.originx) - f.meanu;
        const double dv = (y[i] - f.originy) - f.meanv;
        f.sxx += du * du;
        f.syy += dv * dv;
        f.sxy += du * dv;
    }
    if (!std::isfinite(f.sxx) || !std::isfinite(f.syy) || !std::isfinite(f.sxy))
        return EMPTYFIT(LSFIT::BADINPUT);
    if (!(f.sxx > 0)) return EMPTYFIT(LSFIT::XEQUAL);
    if (!(f.syy > 0)) return EMPTYFIT(LSFIT::YEQUAL);
    f.meanx = f.originx + f.meanu;
    f.meany = f.originy + f.meanv;
    f.slope = f.sxy / f.sxx;
    // The residual sum of squares from the residuals themselves, which keeps
    // its digits where the fit is close (Syy - Sxy^2 / Sxx would cancel).
    for (size_t i = 0; i < x.size(); ++i) {
        const double e = ((y[i] - f.originy) - f.meanv) - f.slope * ((x[i] - f.originx) - f.meanu);
        f.sse += e * e;
    }
    f.r = f.sxy / (std::sqrt(f.sxx) * std::sqrt(f.syy));
    f.r = f.r > 1 ? 1.0 : f.r < -1 ? -1.0 : f.r;
    FINISH(f);
    return f;
}

LSFIT LSSUMMARY(double n, double meanx, double sdx, double meany, double sdy, double r) {
    for (const double v : {n, meanx, sdx, meany, sdy, r})
        if (!std::isfinite(v)) return EMPTYFIT(LSFIT::BADINPUT);
    if (n < 3) return EMPTYFIT(LSFIT::TOOFEW);
    if (!(sdx > 0)) return EMPTYFIT(LSFIT::XEQUAL);
    if (!(sdy > 0)) return EMPTYFIT(LSFIT::YEQUAL);
    if (r < -1 || r > 1) return EMPTYFIT(LSFIT::BADR);
    LSFIT f{};
    f.n = n;
    f.meanx = meanx;
    f.meany = meany;
    f.meanu = meanx;
    f.meanv = meany;
    f.sxx = (n - 1) * sdx * sdx;
    f.syy = (n - 1) * sdy * sdy;
    f.sxy = (n - 1) * r * sdx * sdy;
    f.slope = r * (sdy / sdx);
    f.r = r;
    if (r == 1 || r == -1) {
        f.status = LSFIT::PERFECT;
        f.intercept = meany - f.slope * meanx;
        f.rsq = f.adjrsq = 1.0;
        f.df = n - 2;
        return f;
    }
    // (1 - r)(1 + r) keeps its digits where r is close to 1 or -1.
    f.sse = (n - 1) * sdy * sdy * ((1 - r) * (1 + r));
    FINISH(f);
    // r squared as r's square itself: the summary values know no other.
    if (f.status == LSFIT::COMPUTED) f.rsq = r * r;
    return f;
}

LSINTERVAL LSSLOPEINTERVAL(const LSFIT& fit, int level) {
    LSINTERVAL ci{};
    ci.critical = TCRITICAL(level, fit.df);
    ci.lower = fit.slope - ci.critical * fit.seslope;
    ci.upper = fit.slope + ci.critical * fit.seslope;
    return ci;
}

LSPREDICTION LSPREDICT(const LSFIT& fit, double x0, int level) {
    LSPREDICTION p{};
    p.x0 = x0;
    // Relative to the first pair, as the fit was centred.
    const double d = (x0 - fit.originx) - fit.meanu;
    p.fit = fit.originy + (fit.meanv + fit.slope * d);
    p.sefit = fit.sigma * std::sqrt(1 / fit.n + (d / std::sqrt(fit.sxx)) * (d / std::sqrt(fit.sxx)));
    const double t = TCRITICAL(level, fit.df);
    const double sepred = std::sqrt(fit.sigma * fit.sigma + p.sefit * p.sefit);
    p.confidence = {t, p.fit - t * p.sefit, p.fit + t * p.sefit};
    p.prediction = {t, p.fit - t * sepred, p.fit + t * sepred};
    return p;
}

LSRESIDUALS LSRESIDUALSOF(const LSFIT& fit, std::span<const double> x, std::span<const double> y) {
    LSRESIDUALS r;
    double largest = -1;
    for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
        const double du = (x[i] - fit.originx) - fit.meanu;
        const double e = ((y[i] - fit.originy) - fit.meanv) - fit.slope * du;
        r.fitted.push_back(fit.originy + (fit.meanv + fit.slope * du));
        r.residual.push_back(e);
        // A pair whose leverage is 1 (every other x at one value) has a
        // residual of 0 and no standardised residual: NaN, which the screen
        // shows as a dash and the results file leaves out.
        const double rest = 1 - (1 / fit.n + du * du / fit.sxx);
        const double s = rest > 1e-12 && fit.sigma > 0 ? e / (fit.sigma * std::sqrt(rest)) : NAN;
        r.standardised.push_back(s);
        if (!std::isnan(s) && std::abs(s) > largest) {
            largest = std::abs(s);
            r.largest = i;
        }
    }
    return r;
}
