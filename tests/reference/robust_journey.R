# Reference lines for the scripted run through every procedure (one line of
# each report block), worked out with R apart from the C++ code and
# formatted with the procedures' own printf formats.
# Run: Rscript robust_journey.R > robust_journey.txt

# A: two rows, two columns, n = 100, chi-square 4: the chi-square tail at 1 df.
cat(sprintf(" p                <= %-8.5f", pchisq(4, 1, lower.tail = FALSE)), "\n", sep = "")

# B: the table 10 5 / 3 12 with Yates' correction.
t2 <- matrix(c(10, 3, 5, 12), nrow = 2)
cat(sprintf(" Chi^2 = %-12.5f", unname(chisq.test(t2, correct = TRUE)$statistic)), "\n", sep = "")

# C: the table 10 20 30 / 20 20 20.
t3 <- matrix(c(10, 20, 20, 20, 30, 20), nrow = 2)
cat(sprintf(" Chi-square        = %-8.5f", unname(chisq.test(t3)$statistic)), "\n", sep = "")

# D: four cases with X equal to Y.
cat(sprintf(" Tau = %-12.4f", cor(1:4, 1:4, method = "kendall")), "\n", sep = "")

# J: groups 1..10 and 11..20, no ties: the normal approximation of U.
n1 <- 10; n2 <- 10
U <- unname(wilcox.test(1:10, 11:20, exact = FALSE, correct = FALSE)$statistic)
z <- abs(U - n1 * n2 / 2) / sqrt(n1 * n2 * (n1 + n2 + 1) / 12)
cat(sprintf(" z  = %-8.3f  p <= %-0.4f", z, pnorm(z, lower.tail = FALSE)), "\n", sep = "")
