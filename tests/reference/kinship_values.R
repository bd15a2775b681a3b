# Reference values for the association module, worked out apart from the
# C++ code:
#   - Pearson's r: R's cor.test (t, df, p two-tailed, greater and less, the
#     Fisher z interval at 90, 95 and 99 percent);
#   - Spearman's rho: cor.test(method = "spearman"), exact = TRUE for up to
#     9 pairs without ties (R counts every ordering there), exact = FALSE
#     (the t approximation) otherwise;
#   - the point-biserial r: cor.test of the values with the marks, and the
#     group means by mean(); for two groups of values, cor.test of the
#     values pooled (group I first) with a mark 0 for group I, 1 for group II;
#   - Goodman and Kruskal's gamma: the concordant and discordant pairs
#     counted pair by pair over the observations, the ASE of Goodman and
#     Kruskal (1963) summed cell by cell, z = gamma / ASE, 2 pnorm(-|z|);
#   - two correlations compared: atanh, sqrt(1/(n1-3) + 1/(n2-3)) and
#     pnorm, each interval tanh(atanh(r) -+ qnorm((1+level)/2)/sqrt(n-3)).
# The output is C++ initializer text included by the tests, so the tests
# themselves need no R.
# Run: Rscript kinship_values.R > kinship_values.inc
options(digits = 17, warn = 1)
num <- function(v) sprintf("%.17g", v)
nums <- function(v) paste0("{", paste(sapply(v, num), collapse = ", "), "}")

cat("// Made by kinship_values.R; do not edit by hand.\n")
cat("#pragma once\n#include <vector>\n")

# ---- Pearson's r --------------------------------------------------------------

cat("struct PearsonCase { const char* name; std::vector<double> x, y; double r, t, df, p_two, p_greater, p_less; double lower[3], upper[3]; };\n")
cat("const PearsonCase PEARSON_CASES[] = {\n")
pearson <- function(name, x, y) {
  two <- cor.test(x, y)
  g <- cor.test(x, y, alternative = "greater")
  l <- cor.test(x, y, alternative = "less")
  lo <- c(); up <- c()
  for (level in c(0.90, 0.95, 0.99)) {
    if (length(x) >= 4) {
      ci <- cor.test(x, y, conf.level = level)$conf.int
      lo <- c(lo, ci[1]); up <- c(up, ci[2])
    } else { lo <- c(lo, 0); up <- c(up, 0) }
  }
  cat(sprintf("    {\"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s, %s},\n", name, nums(x), nums(y),
              num(two$estimate), num(two$statistic), num(two$parameter), num(two$p.value),
              num(g$p.value), num(l$p.value), nums(lo), nums(up)))
}
pearson("ten pairs", c(2.1, 3.4, 1.9, 5.6, 4.2, 3.3, 6.1, 5.0, 2.8, 4.7),
        c(3.0, 4.1, 2.2, 6.0, 4.4, 3.9, 6.8, 5.1, 3.6, 4.0))
pearson("three pairs", c(1, 2, 3), c(2, 1, 4))
pearson("eight negative", c(12, 15, 9, 20, 17, 11, 14, 18), c(40, 35, 38, 30, 36, 39, 41, 33))
pearson("four near zero", c(1, 2, 3, 4), c(5, -3, -2, 4.5))
pearson("large values small spread", c(1e9 + 0.5, 1e9 + 1.25, 1e9 + 2, 1e9 + 2.75, 1e9 + 4),
        c(-7.5, -7.25, -6.5, -6.75, -5.5))
set.seed(37)
x30 <- round(rnorm(30, 50, 10), 2)
pearson("thirty strong", x30, round(2 * x30 + rnorm(30, 0, 4), 2))
x200 <- round(runif(200, 0, 100), 1)
pearson("two hundred weak", x200, round(0.1 * x200 + rnorm(200, 0, 30), 1))
cat("};\n")

# ---- Spearman's rho ---------------------------------------------------------------

cat("struct SpearmanCase { const char* name; std::vector<double> x, y; double rho, s; bool exact; double t, p_two, p_greater, p_less; };\n")
cat("const SpearmanCase SPEARMAN_CASES[] = {\n")
spearman <- function(name, x, y) {
  n <- length(x)
  exact <- n <= 9 && !any(duplicated(x)) && !any(duplicated(y))
  two <- cor.test(x, y, method = "spearman", exact = exact)
  g <- cor.test(x, y, method = "spearman", exact = exact, alternative = "greater")
  l <- cor.test(x, y, method = "spearman", exact = exact, alternative = "less")
  rho <- unname(two$estimate)
  s <- sum((rank(x) - rank(y))^2)
  t <- if (exact) 0 else rho * sqrt((n - 2) / (1 - rho^2))
  cat(sprintf("    {\"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s},\n", name, nums(x), nums(y),
              num(rho), num(s), if (exact) "true" else "false", num(t), num(two$p.value),
              num(g$p.value), num(l$p.value)))
}
spearman("five untied", c(10, 20, 30, 40, 50), c(2, 1, 4, 3, 5))
spearman("seven negative", c(3.1, 1.2, 5.5, 2.2, 7.9, 4.4, 6.0), c(9, 12, 4, 10, 3, 8, 5))
spearman("nine untied", c(1, 2, 3, 4, 5, 6, 7, 8, 9), c(2, 1, 4, 3, 7, 5, 6, 9, 8))
spearman("six perfect", c(1, 2, 3, 4, 5, 6), c(10, 20, 30, 40, 50, 60))
spearman("eight with ties", c(1, 2, 2, 4, 5, 6, 6, 8), c(3, 1, 2, 5, 5, 4, 8, 7))
spearman("twelve untied", c(1:12), c(3, 1, 2, 6, 4, 5, 9, 7, 8, 12, 11, 10))
spearman("four zero", c(1, 2, 3, 4), c(2, 4, 1, 3))
cat("};\n")

# ---- Point-biserial r ---------------------------------------------------------------

cat("struct BiserialCase { const char* name; std::vector<double> values, marks; double mark0, mark1, n0, n1, mean0, mean1, r, t, p_two, p_greater, p_less; };\n")
cat("const BiserialCase BISERIAL_CASES[] = {\n")
biserial <- function(name, v, m) {
  two <- cor.test(v, m)
  g <- cor.test(v, m, alternative = "greater")
  l <- cor.test(v, m, alternative = "less")
  lo <- min(m); hi <- max(m)
  cat(sprintf("    {\"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s},\n", name, nums(v),
              nums(m), num(lo), num(hi), num(sum(m == lo)), num(sum(m == hi)),
              num(mean(v[m == lo])), num(mean(v[m == hi])), num(two$estimate),
              num(two$statistic), num(two$p.value), num(g$p.value), num(l$p.value)))
}
biserial("zero one", c(12, 15, 11, 14, 18, 20, 17, 22, 19, 13), c(0, 0, 0, 0, 1, 1, 1, 1, 1, 0))
biserial("one two uneven", c(5.5, 6.1, 4.8, 7.2, 6.6, 5.0, 7.9, 6.4), c(1, 1, 2, 2, 1, 1, 2, 1))
biserial("marks five and minus three", c(30, 28, 25, 26, 24, 20, 21), c(-3, 5, -3, 5, -3, 5, 5))
cat("};\n")

cat("struct GroupsCase { const char* name; std::vector<double> one, two; double n1, n2, mean1, mean2, r, t, p_two, p_greater, p_less; };\n")
cat("const GroupsCase GROUPS_CASES[] = {\n")
groups <- function(name, one, two) {
  v <- c(one, two)
  m <- c(rep(0, length(one)), rep(1, length(two)))
  two_sided <- cor.test(v, m)
  g <- cor.test(v, m, alternative = "greater")
  l <- cor.test(v, m, alternative = "less")
  cat(sprintf("    {\"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s},\n", name, nums(one), nums(two),
              num(length(one)), num(length(two)), num(mean(one)), num(mean(two)),
              num(two_sided$estimate), num(two_sided$statistic), num(two_sided$p.value),
              num(g$p.value), num(l$p.value)))
}
groups("five and five", c(12, 15, 11, 14, 13), c(18, 20, 17, 22, 19))
groups("one against two, group I higher", c(8.5), c(3.25, 4))
groups("uneven with negatives", c(-2.5, 0.75, -1, 3, 1.5, -0.25, 2), c(4.5, -3, 6.25, 1))
groups("large values small spread", c(1e9 + 0.5, 1e9 + 1.25, 1e9 + 0.75),
       c(1e9 + 2, 1e9 + 2.75, 1e9 + 1.5, 1e9 + 3))
cat("};\n")

# ---- Goodman and Kruskal's gamma ----------------------------------------------------

cat("struct GammaCase { const char* name; int rows, cols; std::vector<long long> cells; double n, concordant, discordant, gamma, ase, z, p; };\n")
cat("const GammaCase GAMMA_CASES[] = {\n")
gkgamma <- function(name, tab) {
  R <- nrow(tab); C <- ncol(tab)
  # Pair by pair over the observations: one row per observation.
  obs <- NULL
  for (i in 1:R) for (j in 1:C) if (tab[i, j] > 0) obs <- rbind(obs, matrix(c(i, j), tab[i, j], 2, byrow = TRUE))
  conc <- 0; disc <- 0
  for (a in 1:(nrow(obs) - 1)) {
    s <- sign(obs[(a + 1):nrow(obs), 1] - obs[a, 1]) * sign(obs[(a + 1):nrow(obs), 2] - obs[a, 2])
    conc <- conc + sum(s > 0); disc <- disc + sum(s < 0)
  }
  A <- matrix(0, R, C); D <- matrix(0, R, C)
  for (i in 1:R) for (j in 1:C) {
    A[i, j] <- sum(tab[row(tab) < i & col(tab) < j]) + sum(tab[row(tab) > i & col(tab) > j])
    D[i, j] <- sum(tab[row(tab) < i & col(tab) > j]) + sum(tab[row(tab) > i & col(tab) < j])
  }
  g <- (conc - disc) / (conc + disc)
  ase <- 2 / (conc + disc)^2 * sqrt(sum(tab * (disc * A - conc * D)^2))
  z <- if (ase > 0) g / ase else 0
  p <- if (ase > 0) 2 * pnorm(-abs(z)) else -1
  cat(sprintf("    {\"%s\", %d, %d, {%s}, %s, %s, %s, %s, %s, %s, %s},\n", name, R, C,
              paste(as.vector(t(tab)), collapse = ", "), num(sum(tab)), num(conc), num(disc),
              num(g), num(ase), num(z), num(p)))
}
gkgamma("three by three", matrix(c(8, 0, 3, 2, 7, 4, 1, 5, 9), 3, byrow = TRUE))
gkgamma("two by three", matrix(c(10, 20, 30, 20, 20, 20), 2, byrow = TRUE))
gkgamma("three by four negative", matrix(c(1, 3, 6, 9, 4, 5, 3, 2, 8, 4, 1, 0), 3, byrow = TRUE))
gkgamma("perfect", matrix(c(5, 0, 0, 5), 2, byrow = TRUE))
gkgamma("strong many", matrix(c(40, 5, 1, 6, 35, 4, 0, 7, 50), 3, byrow = TRUE))
cat("};\n")

# ---- Two correlations compared --------------------------------------------------------

cat("struct TwoRCase { const char* name; double r1, n1, r2, n2; int level; double z, p, lower1, upper1, lower2, upper2; };\n")
cat("const TwoRCase TWOR_CASES[] = {\n")
twor <- function(name, r1, n1, r2, n2, level) {
  z <- (atanh(r1) - atanh(r2)) / sqrt(1 / (n1 - 3) + 1 / (n2 - 3))
  q <- qnorm((1 + level / 100) / 2)
  cat(sprintf("    {\"%s\", %s, %s, %s, %s, %d, %s, %s, %s, %s, %s, %s},\n", name, num(r1), num(n1),
              num(r2), num(n2), level, num(z), num(2 * pnorm(-abs(z))),
              num(tanh(atanh(r1) - q / sqrt(n1 - 3))), num(tanh(atanh(r1) + q / sqrt(n1 - 3))),
              num(tanh(atanh(r2) - q / sqrt(n2 - 3))), num(tanh(atanh(r2) + q / sqrt(n2 - 3)))))
}
twor("fifty and sixty", 0.5, 50, 0.3, 60, 95)
twor("opposite signs", -0.2, 20, 0.6, 25, 90)
twor("four each", 0.9, 4, 0.1, 4, 99)
twor("large samples far apart", 0.8, 1000, 0.2, 1000, 95)
cat("};\n")
