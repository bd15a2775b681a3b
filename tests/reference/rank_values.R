# Reference values for Kendall's tau and the Mann-Whitney U test, worked out
# with R's own cor(), cor.test(), rank(), wilcox.test() and pnorm(), apart from
# the C++ code. The output is C++ initializer text included by the tests, so
# the tests themselves need no R.
# Run: Rscript rank_values.R > rank_values.inc
options(digits = 17)
num <- function(v) sprintf("%.17g", v)
ints <- function(v) paste0("{", paste(v, collapse = ", "), "}")
nums <- function(v) paste0("{", paste(sapply(v, num), collapse = ", "), "}")

cat("// Made by rank_values.R; do not edit by hand.\n")

# Kendall's S: concordant minus discordant pairs.
kendall_s <- function(x, y) {
  s <- 0
  n <- length(x)
  for (i in 1:(n - 1)) for (j in (i + 1):n) s <- s + sign(x[j] - x[i]) * sign(y[j] - y[i])
  s
}

# P(S >= s) for 10 untied cases, from the exact null distribution that
# cor.test() uses, on an ordering with (45 - s) / 2 discordant pairs.
exact_tail10 <- function(s) {
  k <- (45 - s) / 2
  y <- 1:10
  for (i in seq_len(k)) y[c(2 * i - 1, 2 * i)] <- y[c(2 * i, 2 * i - 1)]
  stopifnot(kendall_s(1:10, y) == s)
  suppressWarnings(cor.test(1:10, y, method = "kendall", alternative = "greater",
                            exact = TRUE)$p.value)
}

# Each case: X ranks, Y ranks, tau (tau-b from cor()), z with the untied
# variance, and p: the normal upper tail above 10 cases; for 10 cases past the
# exact table's last row the exact tail, read at |S| + 1 when ties give S the
# other parity than 45.
cat("struct KendallCase { const char* name; std::vector<int> x, y; int s; double tau, z, p; };\n")
cat("const KendallCase KENDALL_CASES[] = {\n")
kcase <- function(name, x, y) {
  n <- length(x)
  tau <- cor(x, y, method = "kendall")
  z <- tau / sqrt((4 * n + 10) / (9 * n * (n - 1)))
  s <- kendall_s(x, y)
  if (n > 10) {
    p <- pnorm(abs(z), lower.tail = FALSE)
  } else {
    stopifnot(n == 10, abs(s) > 35)
    a <- abs(s)
    if ((45 - a) %% 2 != 0) a <- a + 1
    p <- exact_tail10(a)
  }
  cat(sprintf("    {\"%s\", %s, %s, %d, %s, %s, %s},\n", name, ints(x), ints(y), s, num(tau),
              num(z), num(p)))
}
set.seed(4)
kcase("untied twelve", 1:12, sample(1:12))
kcase("tied fifteen", 1:15, c(3, 1, 2, 2, 5, 4, 4, 8, 7, 9, 9, 9, 12, 15, 14))
kcase("tied twenty reversed", 20:1, c(1, 1, 1, 2, 3, 3, 4, 5, 5, 5, 5, 7, 6, 8, 9, 9, 10, 12, 11, 12))
kcase("many ties thirty", 1:30, rep(c(2, 1, 3), 10))
kcase("ten equal", 1:10, 1:10)
kcase("ten reversed", 1:10, 10:1)
kcase("ten S 37", 1:10, c(2, 1, 4, 3, 6, 5, 8, 7, 9, 10))
kcase("ten S 39", 1:10, c(2, 1, 4, 3, 6, 5, 7, 8, 9, 10))
kcase("ten tied S 36", 1:10, c(1, 1, 3, 2, 5, 4, 7, 6, 9, 8))
kcase("ten tied S -44", 1:10, c(10, 9, 8, 7, 6, 5, 4, 3, 1, 1))
set.seed(150)
kcase("hundred fifty", 1:150, sample(1:60, 150, replace = TRUE))
cat("};\n")

# The exact upper tail of S for 10 untied cases past the table's last row:
# the number of orderings of 1 to 10 with S of at least s, from the number of
# orderings with k discordant pairs (the coefficients of the product of
# 1 + q + ... + q^(i - 1) for i = 1 to 10), checked against cor.test().
mahonian <- 1
for (i in 2:10) {
  nxt <- rep(0, length(mahonian) + i - 1)
  for (j in 0:(i - 1)) nxt[(j + 1):(j + length(mahonian))] <- nxt[(j + 1):(j + length(mahonian))] + mahonian
  mahonian <- nxt
}
stopifnot(sum(mahonian) == factorial(10))
cat("struct KendallTail { int s; long long orderings; };\n")
cat("constexpr long long KENDALL_ORDERINGS10 = 3628800;\n")
cat("const KendallTail KENDALL_TAIL10[] = {\n")
for (s in seq(37, 45, by = 2)) {
  count <- sum(mahonian[1:((45 - s) / 2 + 1)])
  stopifnot(abs(count / factorial(10) - exact_tail10(s)) < 1e-15)
  cat(sprintf("    {%d, %d},\n", s, count))
}
cat("};\n")

# Cases of 4 to 10 cases inside the exact table: tau and z from R, p the
# table cell for |S|, or for |S| + 1 when ties give S the other parity than
# N(N - 1)/2 (the untied tail is the same there). Cases are typed in the
# order given; x need not be sorted.
cat("const KendallCase KENDALL_TABLE_CASES[] = {\n")
tcase <- function(name, x, y, p) {
  n <- length(x)
  tau <- cor(x, y, method = "kendall")
  z <- tau / sqrt((4 * n + 10) / (9 * n * (n - 1)))
  cat(sprintf("    {\"%s\", %s, %s, %d, %s, %s, %s},\n", name, ints(x), ints(y),
              kendall_s(x, y), num(tau), num(z), num(p)))
}
tcase("four in any order", c(3, 1, 4, 2), c(3, 1, 4, 2), 0.042)
tcase("four reversed", 1:4, 4:1, 0.042)
tcase("four with S 0", 1:4, c(32767, 1, 2, 3), 0.625)
tcase("five tied, S 7 read at 8", 1:5, c(1, 2, 2, 2, 5), 0.042)
tcase("six tied, S 14 read at 15", 1:6, c(1, 1, 3, 4, 5, 6), 0.0014)
tcase("seven tied, S -18 read at 19", 7:1, c(1, 2, 3, 3, 5, 7, 6), 0.0014)
tcase("nine", 1:9, c(2, 1, 3, 5, 4, 6, 9, 7, 8), 0.0012)
tcase("ten at the last row", 1:10, c(2, 1, 4, 3, 6, 5, 8, 7, 10, 9), 0.0005)
cat("};\n")

# Each case: the two groups, N1, N2, R1, R2, U, U' (U the smaller), and z
# corrected for ties with its one-tailed p, from wilcox.test() without the
# continuity correction.
cat("struct MannWhitneyCase { const char* name; std::vector<const char*> one, two;\n")
cat("                         double n1, n2, r1, r2, u, uprime, z, p; };\n")
cat("const MannWhitneyCase MW_CASES[] = {\n")
mcase <- function(name, one, two) {
  x <- as.numeric(one)
  y <- as.numeric(two)
  n1 <- length(x)
  n2 <- length(y)
  r <- rank(c(x, y))
  r1 <- sum(r[1:n1])
  r2 <- sum(r[(n1 + 1):(n1 + n2)])
  w <- unname(suppressWarnings(wilcox.test(x, y, exact = FALSE, correct = FALSE))$statistic)
  u <- min(w, n1 * n2 - w)
  up <- max(w, n1 * n2 - w)
  n <- n1 + n2
  t <- table(c(x, y))
  z <- abs(u - n1 * n2 / 2) / sqrt(n1 * n2 / 12 * ((n + 1) - sum(t^3 - t) / (n * (n - 1))))
  p <- suppressWarnings(wilcox.test(x, y, exact = FALSE, correct = FALSE))$p.value / 2
  stopifnot(abs(qnorm(p, lower.tail = FALSE) - z) < 1e-9)
  q <- function(v) paste0("{", paste0("\"", v, "\"", collapse = ", "), "}")
  cat(sprintf("    {\"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s, %s},\n", name, q(one), q(two),
              num(n1), num(n2), num(r1), num(r2), num(u), num(up), num(z), num(p)))
}
mcase("separated ten and ten", as.character(1:10), as.character(11:20))
mcase("tied ten and ten", as.character(c(1, 1, 2:9)), as.character(1:10))
mcase("decimals twelve and eleven",
      c("-3.5", "2.25", "0", "7", "7", "-1", "4.5", "10", "2.25", "-0.5", "6", "3"),
      c("5", "7", "8.75", "12", "-2", "9", "7", "11.5", "4.5", "13", "6.5"))
set.seed(11)
mcase("thirty and twenty-five", as.character(sample(1:20, 30, replace = TRUE)),
      as.character(sample(5:25, 25, replace = TRUE)))
mcase("hundred and hundred", as.character(1:100), as.character(seq(50.5, 149.5, by = 1)))
mcase("huge values", rep("9999999999999999999", 10),
      c(rep("-9999999999999999999", 9), "1234567890123456789"))
cat("};\n")
