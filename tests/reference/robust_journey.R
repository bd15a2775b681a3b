# The work file expected after the journey through every procedure (the key
# script tests/support/scripted/every-procedure.keys and the terminal journey type the
# same values), worked out with R apart from the C++ code and formatted with
# the procedures' printf formats. Lines end in LF here; the file itself
# stores CR LF. No line break at the end, as in the work file.
# Run: Rscript robust_journey.R > robust_journey.txt

block <- function(title, lines) cat("\n\n", title, paste0("\n", lines, collapse = ""), sep = "")

# A: two rows, two columns, n = 100, chi-square 4 (1 df: Phi is shown).
R <- 2; C <- 2; N <- 100; X <- 4
df <- (R - 1) * (C - 1)
block("CHI-SQUARE MEASURES OF ASSOCIATION", c(
  sprintf(" Number of rows    = %-8.0f", R), sprintf(" Number of columns = %-8.0f", C),
  sprintf(" Sample size       = %-8.0f", N), sprintf(" Chi-square        = %-8.5f", X),
  sprintf(" df                = %-8.0f", df),
  sprintf(" p                <= %-8.5f", pchisq(X, df, lower.tail = FALSE)),
  sprintf(" Phi               = %-8.5f", sqrt(X / N)),
  sprintf(" Pearson's C       = %-8.5f", sqrt(X / (N + X))),
  sprintf(" Cramer's V        = %-8.5f", sqrt((X / N) / (min(R, C) - 1))),
  sprintf(" Tschuprow's T     = %-8.5f", sqrt(X / (N * sqrt(df))))))

# B: the table 10 5 / 3 12 with Yates' correction, the 95 percent interval
# for Phi from Fisher's z with the t critical value at n - 2 = 28 df as the
# three-decimal table holds it.
a <- 10; b <- 5; c <- 3; d <- 12; n <- a + b + c + d
X2 <- unname(chisq.test(matrix(c(a, c, b, d), 2), correct = TRUE)$statistic)
phi <- sqrt(X2 / n)
k <- round(qt(0.975, n - 2), 3)
block("2x2 CHI-SQUARE", c(
  "        B1         B2", "    _____________________", "   |          |          |",
  sprintf("A1 |  %-8.0f|  %-8.0f|", a, b), "   |          |          |",
  "   |----------|----------|", "   |          |          |",
  sprintf("A2 |  %-8.0f|  %-8.0f|", c, d), "   |__________|__________|",
  "", " df    = 1", sprintf(" Chi^2 = %-12.5f", X2),
  sprintf("    p <= %-12.5f", pchisq(X2, 1, lower.tail = FALSE)), "With Yates Correction",
  sprintf("    Phi   = %-8.5f", phi), sprintf("    Phi^2 = %-8.5f", phi^2),
  "95% Confidence interval",
  sprintf("%11.5f <= Phi <= %-11.5f", tanh(atanh(phi) - k / sqrt(n - 3)),
          tanh(atanh(phi) + k / sqrt(n - 3)))))

# C: the table 10 20 30 / 20 20 20 (2 df: no Phi line).
m <- rbind(c(10, 20, 30), c(20, 20, 20))
X3 <- unname(chisq.test(m)$statistic)
df3 <- (nrow(m) - 1) * (ncol(m) - 1)
block("NxM CHI-SQUARE", c(
  sprintf(" Number of rows    = %-8.0f", nrow(m)), sprintf(" Number of columns = %-8.0f", ncol(m)),
  sprintf(" Sample size       = %-8.0f", sum(m)), sprintf(" Chi-square        = %-8.5f", X3),
  sprintf(" df                = %-8.0f", df3),
  sprintf(" p                <= %-8.5f", pchisq(X3, df3, lower.tail = FALSE)),
  sprintf(" Pearson's C       = %-8.5f", sqrt(X3 / (sum(m) + X3))),
  sprintf(" Cramer's V        = %-8.5f", sqrt((X3 / sum(m)) / (min(dim(m)) - 1))),
  sprintf(" Tschuprow's T     = %-8.5f", sqrt(X3 / (sum(m) * sqrt(df3))))))

# D: four cases with Y equal to X; p is the exact upper tail of S as the
# published three-decimal table holds it.
x <- 1:4; y <- 1:4; N4 <- length(x)
tau <- cor(x, y, method = "kendall")
z <- tau / sqrt((4 * N4 + 10) / (9 * N4 * (N4 - 1)))
p4 <- round(cor.test(x, y, method = "kendall", alternative = "greater", exact = TRUE)$p.value, 3)
block("KENDALL'S TAU", c(sprintf("   N = %d", N4), sprintf(" Tau = %-12.4f", tau),
                         sprintf("   z = %-12.4f", z), sprintf("  p <= %-12.4f", p4)))

# J: groups 1..10 and 11..20, no ties: rank sums, U as the smaller, and the
# normal approximation.
g1 <- 1:10; g2 <- 11:20; n1 <- length(g1); n2 <- length(g2)
r <- rank(c(g1, g2)); R1 <- sum(r[1:n1]); R2 <- sum(r[-(1:n1)])
W <- unname(wilcox.test(g1, g2, exact = FALSE, correct = FALSE)$statistic)
U <- min(W, n1 * n2 - W); U2 <- max(W, n1 * n2 - W)
zu <- abs(U - n1 * n2 / 2) / sqrt(n1 * n2 * (n1 + n2 + 1) / 12)
block("MANN-WHITNEY U-TEST", c(
  sprintf(" N1 = %-8.0f  N2 = %-0.0f", n1, n2), sprintf(" R1 = %-8.0f  R2 = %-0.0f", R1, R2),
  sprintf(" U  = %-8.0f  U' = %-0.0f", U, U2),
  sprintf(" z  = %-8.3f  p <= %-0.4f", zu, pnorm(zu, lower.tail = FALSE))))
