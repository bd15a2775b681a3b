# Reference values for the exact and two-tailed probabilities and for the
# counts of small expected frequencies, worked out apart from the C++ code:
#   - Mann-Whitney without ties: R's wilcox.test(exact = TRUE);
#   - Mann-Whitney with ties: a complete enumeration of every way to choose
#     the smaller group's positions (combn), on R's own mid-ranks (rank());
#   - Kendall's S: cor.test(method = "kendall", exact = TRUE), two-sided;
#   - Fisher's exact test: fisher.test, two-sided and one-sided;
#   - expected counts: chisq.test()$expected.
# The output is C++ initializer text included by the tests, so the tests
# themselves need no R.
# Run: Rscript exact_values.R > exact_values.inc
options(digits = 17, warn = 1)
num <- function(v) sprintf("%.17g", v)
nums <- function(v) paste0("{", paste(sapply(v, num), collapse = ", "), "}")

cat("// Made by exact_values.R; do not edit by hand.\n")

# ---- Mann-Whitney ----------------------------------------------------------

# One- and two-tailed p by enumeration: the smaller group's rank sum over all
# choose(N, m) choices of its positions. Doubled mid-ranks keep the sums
# whole, so "as far from the mean" is decided exactly.
mw_enumerated <- function(x, y) {
  small <- if (length(x) <= length(y)) x else y
  big <- if (length(x) <= length(y)) y else x
  pooled <- c(small, big)
  r2 <- as.integer(round(2 * rank(pooled)))
  m <- length(small)
  N <- length(pooled)
  w <- sum(r2[1:m])
  sums <- combn(N, m, function(idx) sum(r2[idx]))
  mu <- m * (N + 1)
  lower <- mean(sums <= w)
  upper <- mean(sums >= w)
  one <- if (w > mu) upper else if (w < mu) lower else min(lower, upper)
  two <- mean(abs(sums - mu) >= abs(w - mu))
  c(one, two)
}

# R's exact p without ties: the alternative on the side observed, and the
# two-sided one.
mw_r <- function(x, y) {
  w <- wilcox.test(x, y, exact = TRUE)$statistic  # U of x
  mu <- length(x) * length(y) / 2
  less <- wilcox.test(x, y, exact = TRUE, alternative = "less")$p.value
  greater <- wilcox.test(x, y, exact = TRUE, alternative = "greater")$p.value
  one <- if (w > mu) greater else if (w < mu) less else min(less, greater)
  c(one, wilcox.test(x, y, exact = TRUE)$p.value)
}

emit_mw <- function(name, x, y, p) {
  cat(sprintf("    {\"%s\", %s, %s, %s, %s},\n", name, nums(x), nums(y), num(p[1]), num(p[2])))
}

cat("struct MwExactCase { const char* name; std::vector<double> one, two; double onetailed, twotailed; };\n")
cat("const MwExactCase MW_EXACT_R[] = {\n")
set.seed(23)
untied <- list(
  # U = 6 of groups of 7 and 8: R gives 0.009324 two-sided.
  list("seven and eight U 6", c(1, 2, 3, 4, 5, 6, 13), c(7, 8, 9, 10, 11, 12, 14, 15)),
  list("three and four U 0", c(1, 2, 3), c(4, 5, 6, 7)),
  list("one and one", c(2), c(1)),
  list("one and nine middle", c(5.5), c(1, 2, 3, 4, 5, 6, 7, 8, 9)),
  list("four and five at the mean", c(1, 4, 7, 10), c(2, 3, 8, 9, 5)),
  list("negative values", c(-2, 0.5, -7.25, 3), c(3.5, -1, 10, 11, 12)),
  list("nine and twelve", round(rnorm(9, 1), 4), round(rnorm(12), 4)),
  list("eight and thirty", round(rnorm(8, 0.6), 5), round(rnorm(30), 5)),
  list("nine and ninety", round(rnorm(9, 0.3), 6), round(rnorm(90), 6)),
  list("hundred and nine", round(rnorm(100), 6), round(rnorm(9, 0.9), 6)),
  list("nine and hundred ninety-one", round(rnorm(9, 0.4), 6), round(rnorm(191), 6)))
for (c in untied) {
  stopifnot(!any(duplicated(c(c[[2]], c[[3]]))))
  emit_mw(c[[1]], c[[2]], c[[3]], mw_r(c[[2]], c[[3]]))
}
cat("};\n")

# Without ties R and the enumeration agree (a check of the enumeration).
for (c in untied[1:6]) stopifnot(abs(mw_r(c[[2]], c[[3]]) - mw_enumerated(c[[2]], c[[3]])) < 1e-12)

cat("const MwExactCase MW_EXACT_TIES[] = {\n")
tied <- list(
  list("one two two and two three", c(1, 2, 2), c(2, 3)),
  list("halves", c(1, 2), c(2, 3)),
  list("all tied", c(4, 4, 4), c(4, 4, 4, 4)),
  list("runs of three", c(1, 1, 2, 3, 5), c(1, 2, 2, 3, 3, 4, 4, 5)),
  list("uneven tails", c(1, 1, 1, 1, 2), c(1, 1, 1, 1, 1, 1, 2, 2, 3)),
  list("group two smaller", c(3, 3, 4, 5, 6, 6, 7, 8, 8, 9, 9), c(1, 2, 3, 6, 9)),
  list("nine and eleven", sample(1:6, 9, replace = TRUE), sample(2:8, 11, replace = TRUE)))
for (c in tied) emit_mw(c[[1]], c[[2]], c[[3]], mw_enumerated(c[[2]], c[[3]]))
cat("};\n")

# ---- Kendall's S -----------------------------------------------------------

# An ordering of n untied cases with S = s (s of the parity of n(n - 1)/2):
# the sorted order with (pairs - s) / 2 discordant pairs made by moving
# elements leftwards one step at a time.
ordering <- function(n, s) {
  k <- (n * (n - 1) / 2 - s) / 2
  y <- 1:n
  while (k > 0) {
    for (i in 1:(n - 1)) if (k > 0 && y[i] < y[i + 1]) {
      y[c(i, i + 1)] <- y[c(i + 1, i)]
      k <- k - 1
    }
  }
  y
}
cat("struct TauTwoCase { int n, s; double twotailed; };\n")
cat("const TauTwoCase TAU_TWO_R[] = {\n")
for (n in 4:10) {
  pairs <- n * (n - 1) / 2
  for (s in seq(pairs %% 2, pairs, by = 2)) {
    p <- cor.test(1:n, ordering(n, s), method = "kendall", exact = TRUE)$p.value
    cat(sprintf("    {%d, %d, %s},\n", n, s, num(p)))
  }
}
cat("};\n")

# ---- Fisher's exact test ---------------------------------------------------

cat("struct FisherCase { long long a, b, c, d; int direction; double twotailed, onetailed; };\n")
cat("const FisherCase FISHER_R[] = {\n")
tables <- list(c(10, 5, 3, 12), c(1, 1, 1, 1), c(3, 1, 1, 3), c(2, 7, 8, 2), c(1, 9, 11, 3),
               c(0, 5, 5, 0), c(1, 1, 1, 100), c(2, 3, 3, 2), c(5, 5, 5, 5), c(20, 30, 25, 45),
               c(7, 1, 2, 9), c(1000, 1200, 1100, 1000), c(10000, 20000, 15000, 5000),
               c(100000, 100100, 99000, 100500), c(1, 50, 60, 2), c(500, 1, 1, 500),
               c(3, 40, 1, 1000), c(1000000, 1001000, 1000000, 1000000))
for (t in tables) {
  m <- matrix(t, 2, byrow = TRUE)
  cross <- t[1] * t[4] - t[2] * t[3]
  greater <- fisher.test(m, alternative = "greater")$p.value
  less <- fisher.test(m, alternative = "less")$p.value
  one <- if (cross > 0) greater else if (cross < 0) less else min(greater, less)
  cat(sprintf("    {%s, %s, %s, %s, %d, %s, %s},\n", format(t[1], scientific = FALSE),
              format(t[2], scientific = FALSE), format(t[3], scientific = FALSE),
              format(t[4], scientific = FALSE), as.integer(sign(cross)),
              num(fisher.test(m)$p.value), num(one)))
}
cat("};\n")

# ---- Small expected counts -------------------------------------------------

cat("struct ExpectedCase { int rows, cols; std::vector<long long> cells; int below5, below1; };\n")
cat("const ExpectedCase EXPECTED_R[] = {\n")
counts <- list(
  list(2, 3, c(10, 20, 30, 20, 20, 20)),
  list(2, 2, c(10, 5, 3, 12)),
  list(2, 2, c(1, 1, 1, 100)),
  list(2, 2, c(5, 5, 5, 5)),
  list(3, 4, c(2, 3, 10, 20, 3, 4, 15, 25, 10, 12, 30, 40)),
  list(2, 5, c(1, 0, 0, 0, 50, 1, 1, 1, 1, 60)),
  list(7, 7, rep(5, 49)),
  list(4, 4, c(1, 2, 3, 4, 2, 4, 6, 8, 3, 6, 9, 12, 4, 8, 12, 16)),
  list(3, 3, c(8, 0, 3, 2, 7, 4, 1, 5, 9)))
for (c in counts) {
  m <- matrix(c[[3]], c[[1]], byrow = TRUE)
  e <- suppressWarnings(chisq.test(m, correct = FALSE)$expected)
  cat(sprintf("    {%d, %d, {%s}, %d, %d},\n", c[[1]], c[[2]], paste(c[[3]], collapse = ", "),
              sum(e < 5), sum(e < 1)))
}
cat("};\n")
