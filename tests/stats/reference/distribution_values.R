# Reference values for the probability functions: R's own d/p/q functions
# (dnorm, pnorm, qnorm, dt, pt, qt, dchisq, pchisq, qchisq, df, pf, qf,
# dbinom, pbinom, qbinom, dpois, ppois, qpois), each upper tail with
# lower.tail = FALSE, including far tails (z = 9, chi-square 250 with 3 df)
# and extreme degrees of freedom (0.5, 1e6).
#   - from a value: the density (P(X = k) for binomial and Poisson), the
#     lower tail P(X <= x), the upper tail (P(X > x); P(X >= k) =
#     P(X > k - 1) for the discrete ones) and for the normal and t the
#     two-tailed p 2 P(X > |x - mean|), at most 1;
#   - from a probability: the lower quantile, the upper quantile
#     (lower.tail = FALSE) or the pair with p / 2 in each tail; for the
#     discrete ones qbinom and qpois, the smallest k with P(X <= k) >= q.
# R's qf takes qchisq(p, df1) / df1 in place of F's own quantile when df2 is
# above 4e5 (and df1 <= df2): an approximation that is off in the fifth
# decimal at df2 = 1e6 (3.34992 for 3.34994). Such a quantile is worked out
# instead as the root of R's pf (pbeta, exact there) with uniroot at
# tol = 1e-15.
# The output is C++ initializer text included by the tests, so the tests
# themselves need no R.
# Run: Rscript distribution_values.R > distribution_values.inc
options(digits = 17, warn = 1)
num <- function(v) sprintf("%.17g", v)

probs <- function(kind, a, b, x) {
  switch(kind,
    NORMALDIST = c(dnorm(x, a, b), pnorm(x, a, b), pnorm(x, a, b, lower.tail = FALSE),
                   min(1, 2 * pnorm(abs(x - a) / b, lower.tail = FALSE))),
    TDIST = c(dt(x, a), pt(x, a), pt(x, a, lower.tail = FALSE),
              min(1, 2 * pt(abs(x), a, lower.tail = FALSE))),
    CHISQDIST = c(dchisq(x, a), pchisq(x, a), pchisq(x, a, lower.tail = FALSE), 0),
    FDIST = c(df(x, a, b), pf(x, a, b), pf(x, a, b, lower.tail = FALSE), 0),
    BINOMIALDIST = c(dbinom(x, a, b), pbinom(x, a, b),
                     if (x < 1) 1 else pbinom(x - 1, a, b, lower.tail = FALSE), 0),
    POISSONDIST = c(dpois(x, a), ppois(x, a),
                    if (x < 1) 1 else ppois(x - 1, a, lower.tail = FALSE), 0))
}

quant <- function(kind, a, b, p, tail) {
  q <- switch(kind,
    NORMALDIST = function(p, lower) qnorm(p, a, b, lower.tail = lower),
    TDIST = function(p, lower) qt(p, a, lower.tail = lower),
    CHISQDIST = function(p, lower) qchisq(p, a, lower.tail = lower),
    FDIST = function(p, lower) {
      if (b > 4e5 && a <= b) {
        f <- function(x) pf(x, a, b, lower.tail = lower) - p
        hi <- 2 * qf(p, a, b, lower.tail = lower) + 1
        uniroot(f, c(0, hi), tol = 1e-15)$root
      } else qf(p, a, b, lower.tail = lower)
    },
    BINOMIALDIST = function(p, lower) qbinom(p, a, b, lower.tail = lower),
    POISSONDIST = function(p, lower) qpois(p, a, lower.tail = lower))
  switch(tail,
    LOWERTAIL = c(q(p, TRUE), q(p, TRUE)),
    UPPERTAIL = c(q(p, FALSE), q(p, FALSE)),
    TWOTAILS = c(q(p / 2, TRUE), q(p / 2, FALSE)))
}

values <- list(
  list("NORMALDIST", 0, 1, 2.1), list("NORMALDIST", 0, 1, 9), list("NORMALDIST", 0, 1, -9),
  list("NORMALDIST", 0, 1, -37.5), list("NORMALDIST", 100, 15, 130), list("NORMALDIST", 0, 1, 0),
  list("NORMALDIST", 5, 0.001, 5.003), list("NORMALDIST", -2.5, 4, -20),
  list("TDIST", 7, 0, 2.3), list("TDIST", 0.5, 0, 3), list("TDIST", 1e6, 0, 2.1),
  list("TDIST", 2.5, 0, -1.2), list("TDIST", 1, 0, 1000), list("TDIST", 30, 0, 6),
  list("TDIST", 0.5, 0, -1e6), list("TDIST", 5.3, 0, 0),
  list("CHISQDIST", 5, 0, 11.07), list("CHISQDIST", 3, 0, 250), list("CHISQDIST", 0.5, 0, 0.01),
  list("CHISQDIST", 1e6, 0, 1001000), list("CHISQDIST", 2, 0, 0), list("CHISQDIST", 12.7, 0, 3),
  list("FDIST", 3, 10, 3.71), list("FDIST", 0.5, 0.5, 2), list("FDIST", 1e6, 1e6, 1.001),
  list("FDIST", 2, 20, 60), list("FDIST", 4.5, 17.25, 0.3),
  list("BINOMIALDIST", 10, 0.5, 3), list("BINOMIALDIST", 100, 0.01, 0),
  list("BINOMIALDIST", 20, 0.3, 20), list("BINOMIALDIST", 1000, 0.5, 600),
  list("BINOMIALDIST", 10, 0, 0), list("BINOMIALDIST", 10, 1, 10),
  list("BINOMIALDIST", 1e6, 0.2, 199000),
  list("POISSONDIST", 3.5, 0, 2), list("POISSONDIST", 0.1, 0, 5), list("POISSONDIST", 1000, 0, 1100),
  list("POISSONDIST", 1e6, 0, 1e6), list("POISSONDIST", 2, 0, 0))

quantiles <- list(
  list("NORMALDIST", 0, 1, 0.05, "TWOTAILS"), list("NORMALDIST", 0, 1, 0.05, "UPPERTAIL"),
  list("NORMALDIST", 0, 1, 1e-10, "LOWERTAIL"), list("NORMALDIST", 100, 15, 0.975, "LOWERTAIL"),
  list("NORMALDIST", 0, 1, 1e-300, "UPPERTAIL"),
  list("TDIST", 7, 0, 0.05, "TWOTAILS"), list("TDIST", 0.5, 0, 0.05, "UPPERTAIL"),
  list("TDIST", 1e6, 0, 0.01, "TWOTAILS"), list("TDIST", 12.3, 0, 0.1, "LOWERTAIL"),
  list("TDIST", 1, 0, 0.999, "LOWERTAIL"),
  list("CHISQDIST", 5, 0, 0.05, "UPPERTAIL"), list("CHISQDIST", 3, 0, 1e-50, "UPPERTAIL"),
  list("CHISQDIST", 0.5, 0, 0.5, "LOWERTAIL"), list("CHISQDIST", 10, 0, 0.05, "TWOTAILS"),
  list("CHISQDIST", 1e6, 0, 0.05, "UPPERTAIL"),
  list("FDIST", 3, 10, 0.05, "UPPERTAIL"), list("FDIST", 0.5, 0.5, 0.5, "LOWERTAIL"),
  list("FDIST", 5, 1e6, 0.01, "TWOTAILS"), list("FDIST", 7.5, 2.25, 0.9, "LOWERTAIL"),
  list("BINOMIALDIST", 10, 0.5, 0.5, "LOWERTAIL"), list("BINOMIALDIST", 10, 0.5, 0.171875, "LOWERTAIL"),
  list("BINOMIALDIST", 100, 0.01, 0.99, "LOWERTAIL"), list("BINOMIALDIST", 20, 0.3, 1e-12, "LOWERTAIL"),
  list("BINOMIALDIST", 1e6, 0.2, 0.975, "LOWERTAIL"),
  list("POISSONDIST", 3.5, 0, 0.5, "LOWERTAIL"), list("POISSONDIST", 1000, 0, 0.975, "LOWERTAIL"),
  list("POISSONDIST", 0.1, 0, 0.9, "LOWERTAIL"), list("POISSONDIST", 1e6, 0, 0.5, "LOWERTAIL"),
  list("POISSONDIST", 2, 0, 0.5939941502901619, "LOWERTAIL"))

cat("// Made by distribution_values.R; do not edit by hand.\n")
cat("struct ValueCase { DISTKIND kind; double a, b, x; double density, lower, upper, twotailed; };\n")
cat("const ValueCase VALUES_R[] = {\n")
for (v in values) {
  r <- probs(v[[1]], v[[2]], v[[3]], v[[4]])
  cat(sprintf("    {%s, %s, %s, %s, %s},\n", v[[1]], num(v[[2]]), num(v[[3]]), num(v[[4]]),
              paste(sapply(r, num), collapse = ", ")))
}
cat("};\n")
cat("struct QuantileCase { DISTKIND kind; double a, b, p; TAIL tail; double lower, upper; };\n")
cat("const QuantileCase QUANTILES_R[] = {\n")
for (v in quantiles) {
  r <- quant(v[[1]], v[[2]], v[[3]], v[[4]], v[[5]])
  cat(sprintf("    {%s, %s, %s, %s, %s, %s, %s},\n", v[[1]], num(v[[2]]), num(v[[3]]), num(v[[4]]),
              v[[5]], num(r[1]), num(r[2])))
}
cat("};\n")
