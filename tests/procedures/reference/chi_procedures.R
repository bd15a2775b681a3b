# Reference report lines for the three chi-square procedures, worked out with
# R apart from the C++ code: chisq.test for the statistics, pchisq / pnorm for
# the probabilities, qt for the critical values and atanh / tanh for the
# interval of Phi. Each line is formatted with the same printf format the
# procedure uses, so the text can be compared byte for byte.
# Run: Rscript chi_procedures.R > chi_procedures.txt

# p as the procedures take it: the chi-square tail up to 30 degrees of
# freedom, the normal tail of Fisher's deviate above.
ptail <- function(chi, df) {
  if (df > 30) pnorm(sqrt(2 * chi) - sqrt(2 * df - 1), lower.tail = FALSE)
  else pchisq(chi, df, lower.tail = FALSE)
}

measures <- function(R, C, N, X) {
  df <- (C - 1) * (R - 1)
  k <- min(R, C)
  lines <- c(sprintf(" Number of rows    = %-8.0f", R),
             sprintf(" Number of columns = %-8.0f", C),
             sprintf(" Sample size       = %-8.0f", N),
             sprintf(" Chi-square        = %-8.5f", X),
             sprintf(" df                = %-8.0f", df),
             sprintf(" p                <= %-8.5f", ptail(X, df)))
  if (df == 1) lines <- c(lines, sprintf(" Phi               = %-8.5f", sqrt(X / N)))
  c(lines, sprintf(" Pearson's C       = %-8.5f", sqrt(X / (N + X))),
    sprintf(" Cramer's V        = %-8.5f", sqrt((X / N) / (k - 1))),
    sprintf(" Tschuprow's T     = %-8.5f", sqrt(X / (N * sqrt(df)))))
}

show <- function(title, lines) {
  cat("== ", title, "\n", sep = "")
  for (l in lines) cat("[", l, "]\n", sep = "")
}

cat("# Summary values (rows, columns, sample size, chi-square)\n")
for (v in list(c(2, 2, 100, 4), c(3, 4, 200, 15.5), c(2, 3, 50, 6.2), c(5, 10, 500, 30),
               c(4, 11, 300, 40), c(5, 9, 300, 40), c(2, 2, 100, 5000), c(3, 3, 1000, 1e6)))
  show(paste(v, collapse = " "), measures(v[1], v[2], v[3], v[4]))

# Student t critical values as the table holds them: three decimals, the
# bands above 29 degrees of freedom.
tcrit <- function(level, df) {
  head <- if (df < 30) df else if (df < 35) 30 else if (df < 50) 40 else if (df < 90) 60
          else if (df < 150) 120 else Inf
  round(qt(1 - (1 - level / 100) / 2, head), 3)
}

cat("# Two-by-two tables (a b c d, Yates, level)\n")
twobytwo <- function(a, b, c, d, yates, level) {
  m <- matrix(c(a, c, b, d), 2)
  X <- unname(suppressWarnings(chisq.test(m, correct = yates))$statistic)
  n <- a + b + c + d
  phi <- sqrt(X / n)
  df <- min(n - 2, 32767)
  k <- tcrit(level, df)
  lo <- tanh(atanh(phi) - k / sqrt(n - 3))
  hi <- tanh(atanh(phi) + k / sqrt(n - 3))
  lines <- c(sprintf(" Chi^2 = %-12.5f", X),
             sprintf("    p <= %-12.5f", pchisq(X, 1, lower.tail = FALSE)),
             sprintf("    Phi   = %-8.5f", phi), sprintf("    Phi^2 = %-8.5f", phi^2),
             sprintf("%11.5f <= Phi <= %-11.5f", lo, hi), sprintf("critical %.3f", k))
  show(sprintf("%g %g %g %g yates=%d level=%d", a, b, c, d, yates, level), lines)
}
twobytwo(10, 5, 3, 12, FALSE, 95)
twobytwo(10, 5, 3, 12, TRUE, 95)
twobytwo(10, 5, 3, 12, FALSE, 90)
twobytwo(10, 5, 3, 12, FALSE, 99)
twobytwo(1, 1, 1, 1, FALSE, 95)
twobytwo(1, 1, 1, 1, TRUE, 95)
twobytwo(2, 1, 1, 1, TRUE, 95)
twobytwo(10000, 20000, 15000, 5000, FALSE, 95)
# The lower limit is about -4.8e-6: printf writes it as -0.00000, which the
# module shows as 0.00000.
twobytwo(45, 72, 23, 18, FALSE, 95)
# Phi squared is 0.140625, exactly halfway at five decimals: printf writes
# 0.14062, the module 0.14063 (halfway.R).
twobytwo(1, 1, 1, 7, FALSE, 95)

cat("# Contingency tables (rows of cells)\n")
nxm <- function(cells) {
  m <- do.call(rbind, cells)
  X <- unname(suppressWarnings(chisq.test(m, correct = FALSE))$statistic)
  show(paste(sapply(cells, paste, collapse = " "), collapse = " / "),
       measures(nrow(m), ncol(m), sum(m), X))
}
nxm(list(c(10, 5), c(3, 12)))
nxm(list(c(10, 20, 30), c(20, 20, 20)))
nxm(rep(list(rep(5, 7)), 7))
nxm(list(c(8, 0, 3), c(2, 7, 4), c(1, 5, 9)))
nxm(list(c(40000, 30000), c(20000, 50000)))
# Chi-square 0.140625, exactly halfway: the module shows 0.14063 (halfway.R).
nxm(list(c(0, 1), c(1, 7)))
