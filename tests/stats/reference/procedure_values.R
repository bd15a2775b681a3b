# Reference values for the computations of the three chi-square procedures,
# worked out with R apart from the C++ code: chisq.test for the statistics,
# pchisq / pnorm for the probabilities, qt for the critical values and
# atanh / tanh for the interval of Phi. The output is C++ initializer text
# included by the tests, so the tests themselves need no R.
# Run: Rscript procedure_values.R > procedure_values.inc
num <- function(v) sprintf("%.17g", v)
nums <- function(v) paste0("{", paste(sapply(v, num), collapse = ", "), "}")

cat("// Made by procedure_values.R; do not edit by hand.\n")

# p as the procedures take it: the chi-square tail up to 30 degrees of
# freedom, the normal tail of Fisher's deviate above.
ptail <- function(chi, df) {
  if (df > 30) pnorm(sqrt(2 * chi) - sqrt(2 * df - 1), lower.tail = FALSE)
  else pchisq(chi, df, lower.tail = FALSE)
}

# df, p, Phi, Pearson's C, Cramer's V, Tschuprow's T.
measures <- function(R, C, N, X) {
  df <- (C - 1) * (R - 1)
  c(df, ptail(X, df), sqrt(X / N), sqrt(X / (N + X)), sqrt((X / N) / (min(R, C) - 1)),
    sqrt(X / (N * sqrt(df))))
}

cat("struct AssocCase { double rows, cols, n, chi, df, p, phi, pearson, cramer, tschuprow; };\n")
cat("const AssocCase ASSOC_CASES[] = {\n")
for (v in list(c(2, 2, 100, 4), c(3, 4, 200, 15.5), c(2, 3, 50, 6.2), c(5, 10, 500, 30),
               c(4, 11, 300, 40), c(5, 9, 300, 40), c(2, 2, 10.5, 1), c(49, 49, 2000, 2500),
               c(2, 2, 100, 5000), c(3, 3, 1000, 1e6), c(7, 3, 60, 0.25)))
  cat("    ", nums(c(v, measures(v[1], v[2], v[3], v[4]))), ",\n", sep = "")
cat("};\n")

# Student t critical values as the table holds them: three decimals, the
# bands above 29 degrees of freedom.
tcrit <- function(level, df) {
  head <- if (df < 30) df else if (df < 35) 30 else if (df < 50) 40 else if (df < 90) 60
          else if (df < 150) 120 else Inf
  round(qt(1 - (1 - level / 100) / 2, head), 3)
}

# Each case: the cells, Yates' correction (0 or 1), n, chi-square, p, Phi,
# then critical value, lower and upper limit at 90, 95 and 99 percent.
cat("struct TwoCase { double a, b, c, d; int yates; double n, chi, p, phi;\n")
cat("                 double ci[3][3]; };\n")
cat("const TwoCase TWO_CASES[] = {\n")
twobytwo <- function(a, b, c, d, yates) {
  m <- matrix(c(a, c, b, d), 2)
  X <- unname(suppressWarnings(chisq.test(m, correct = yates))$statistic)
  n <- a + b + c + d
  phi <- sqrt(X / n)
  df <- min(n - 2, 32767)
  ci <- sapply(c(90, 95, 99), function(level) {
    k <- tcrit(level, df)
    c(k, tanh(atanh(phi) - k / sqrt(n - 3)), tanh(atanh(phi) + k / sqrt(n - 3)))
  })
  cat(sprintf("    {%s, %s, %s, %s, %d, %s, %s, %s, %s, {%s, %s, %s}},\n", num(a), num(b), num(c),
              num(d), as.integer(yates), num(n), num(X), num(pchisq(X, 1, lower.tail = FALSE)),
              num(phi), nums(ci[, 1]), nums(ci[, 2]), nums(ci[, 3])))
}
twobytwo(10, 5, 3, 12, FALSE)
twobytwo(10, 5, 3, 12, TRUE)
twobytwo(1, 1, 1, 1, FALSE)
twobytwo(1, 1, 1, 1, TRUE)
twobytwo(2, 1, 1, 1, TRUE)
twobytwo(10000, 20000, 15000, 5000, FALSE)
twobytwo(45, 72, 23, 18, FALSE)
twobytwo(3, 30, 25, 4, TRUE)
twobytwo(20000, 20000, 1, 1, FALSE)
cat("};\n")

# Each case: rows, columns, the cells row by row, n, chi-square, then the
# measures as for the summary values.
cat("struct NxmCase { int rows, cols; std::vector<int64_t> cells; double n, chi;\n")
cat("                 double df, p, phi, pearson, cramer, tschuprow; };\n")
cat("const NxmCase NXM_CASES[] = {\n")
nxm <- function(cells) {
  m <- do.call(rbind, cells)
  X <- unname(suppressWarnings(chisq.test(m, correct = FALSE))$statistic)
  cat(sprintf("    {%d, %d, {%s}, %s, %s, %s},\n", nrow(m), ncol(m),
              paste(sprintf("%.0f", t(m)), collapse = ", "), num(sum(m)), num(X),
              paste(sapply(measures(nrow(m), ncol(m), sum(m), X), num), collapse = ", ")))
}
nxm(list(c(10, 5), c(3, 12)))
nxm(list(c(10, 20, 30), c(20, 20, 20)))
nxm(rep(list(rep(5, 7)), 7))
nxm(list(c(8, 0, 3), c(2, 7, 4), c(1, 5, 9)))
nxm(list(c(40000, 30000), c(20000, 50000)))
nxm(list(c(1, 2, 3, 4, 5, 6, 7), c(7, 6, 5, 4, 3, 2, 1), c(0, 0, 9, 0, 0, 0, 1),
         c(2, 2, 2, 2, 2, 2, 30), c(5, 0, 0, 0, 0, 0, 5), c(1, 1, 1, 1, 1, 1, 1)))
cat("};\n")
