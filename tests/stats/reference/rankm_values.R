# Reference values for Kendall's partial rank correlation and Jaspen's M,
# worked out apart from the C++ code:
#   - the three taus: R's cor(method = "kendall") (tau-b);
#   - tau XY.Z from them by its formula; z = 3 tau sqrt(N(N-1)) / sqrt(2(2N+5))
#     and its p by pnorm;
#   - the exact p (N up to 9): every one of the N! orders of the Y ranks,
#     X and Z held, written out as a matrix of permutations, with the taus
#     of each order summed pair by pair over the columns (orders with tau
#     YZ = +-1, where the partial tau has no value, left out);
#   - Jaspen's M by its formula with qnorm and dnorm, and for two categories
#     the biserial r, (M1 - M0) / s * p q / y, worked out on its own.
# The output is C++ initializer text included by the tests, so the tests
# themselves need no R.
# Run: Rscript rankm_values.R > rankm_values.inc
options(digits = 17, warn = 1)
num <- function(v) sprintf("%.17g", v)
nums <- function(v) paste0("{", paste(sapply(v, num), collapse = ", "), "}")
ints <- function(v) paste0("{", paste(v, collapse = ", "), "}")

cat("// Made by rankm_values.R; do not edit by hand.\n")

# ---- Kendall's partial tau --------------------------------------------------

# Every permutation of 1:n, one a row.
perms <- function(n) {
  if (n == 1) return(matrix(1L, 1, 1))
  p <- perms(n - 1)
  out <- NULL
  for (first in 1:n) {
    rest <- setdiff(1:n, first)
    out <- rbind(out, cbind(first, matrix(rest[p], nrow(p))))
  }
  unname(out)
}

partial <- function(txy, txz, tyz) (txy - txz * tyz) / sqrt((1 - txz^2) * (1 - tyz^2))

# The exact one- and two-tailed p: the partial tau of every order of y,
# x = 1:n and z held.
exact_p <- function(y, z, t) {
  n <- length(y)
  P <- perms(n)
  Y <- matrix(y[P], nrow(P))
  sxy <- 0; syz <- 0; ty <- 0; tz <- 0; sxz <- 0
  for (i in 1:(n - 1)) for (j in (i + 1):n) {
    d <- sign(Y[, j] - Y[, i])
    sxy <- sxy + d
    syz <- syz + d * sign(z[j] - z[i])
    ty <- ty + (y[j] == y[i])
    tz <- tz + (z[j] == z[i])
    sxz <- sxz + sign(z[j] - z[i])
  }
  m <- n * (n - 1) / 2
  txz <- sxz / sqrt(m * (m - tz))
  u <- partial(sxy / sqrt(m * (m - ty)), txz, syz / sqrt((m - ty) * (m - tz)))
  # Orders with Y exactly as Z or against it have no partial tau: left out.
  u <- u[syz^2 != (m - ty) * (m - tz)]
  eps <- 1e-9
  up <- mean(u >= t - eps)
  down <- mean(u <= t + eps)
  one <- if (abs(t) <= eps) min(up, down) else if (t > 0) up else down
  c(one, mean(abs(u) >= abs(t) - eps))
}

partial_case <- function(name, y, z) {
  n <- length(y)
  x <- 1:n
  txy <- cor(x, y, method = "kendall")
  txz <- cor(x, z, method = "kendall")
  tyz <- cor(y, z, method = "kendall")
  t <- partial(txy, txz, tyz)
  zz <- 3 * t * sqrt(n * (n - 1)) / sqrt(2 * (2 * n + 5))
  if (n <= 9) {
    p <- exact_p(y, z, t)
  } else {
    one <- pnorm(-abs(zz))
    p <- c(one, min(1, 2 * one))
  }
  cat(sprintf("    {\"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s},\n", name, ints(y), ints(z),
              num(txy), num(txz), num(tyz), num(t), num(zz), num(p[1]), num(p[2])))
}

cat("struct PartialCase { const char* name; std::vector<int> y, z; double txy, txz, tyz, partial, z_, onetailed, twotailed; };\n")
cat("const PartialCase PARTIAL_CASES[] = {\n")
partial_case("four untied", c(2, 1, 4, 3), c(1, 3, 2, 4))
partial_case("five negative", c(5, 3, 4, 1, 2), c(2, 1, 3, 5, 4))
partial_case("six with ties in Y and Z", c(1, 3, 3, 2, 6, 5), c(2, 2, 1, 4, 4, 6))
partial_case("seven Y as X", c(1, 2, 3, 4, 5, 6, 7), c(1, 2, 3, 4, 5, 7, 6))
# The first order of five (in the order perms gives) with tau XY = tau YZ = 0
# against Z = 2 1 4 3 5: a partial tau of exactly 0.
zero_z <- c(2, 1, 4, 3, 5)
P5 <- perms(5)
zero <- Filter(function(r) cor(1:5, P5[r, ], method = "kendall") == 0 &&
                 cor(P5[r, ], zero_z, method = "kendall") == 0, 1:nrow(P5))
stopifnot(length(zero) > 0)
partial_case("five partial zero", P5[zero[1], ], zero_z)
partial_case("eight with ties", c(2, 1, 4, 4, 3, 7, 7, 6), c(1, 3, 2, 5, 5, 4, 8, 6))
partial_case("nine untied", c(3, 1, 2, 5, 4, 8, 6, 9, 7), c(2, 4, 1, 3, 6, 5, 9, 7, 8))
partial_case("nine tied runs", c(1, 1, 3, 3, 3, 6, 7, 7, 9), c(2, 1, 2, 5, 4, 4, 9, 7, 7))
partial_case("ten normal approximation", c(2, 1, 4, 3, 6, 5, 8, 10, 7, 9), c(1, 3, 2, 5, 4, 7, 6, 9, 10, 8))
set.seed(30)
y30 <- sample(1:30); z30 <- pmin(30, pmax(1, round(y30 / 2 + sample(1:30) / 2)))
partial_case("thirty with ties", y30, rank(z30, ties.method = "min"))
y150 <- sample(1:150); z150 <- sample(1:150)
partial_case("one hundred fifty", y150, z150)
y150s <- sort(sample(1:150, 150, replace = TRUE)); z150s <- rank(1:150 + sample(1:150) / 3, ties.method = "min")
partial_case("one hundred fifty strong", rank(y150s, ties.method = "min"), z150s)
cat("};\n")

# ---- Jaspen's M -------------------------------------------------------------

jaspen <- function(values, cats) {
  k <- max(cats)
  n <- length(values)
  s <- sqrt(mean((values - mean(values))^2))
  p <- tabulate(cats, k) / n
  o <- c(0, dnorm(qnorm(cumsum(p)[-k])), 0)
  means <- sapply(1:k, function(j) mean(values[cats == j]))
  d <- o[1:k] - o[2:(k + 1)]
  # The d sum to 0, so the means may be taken from the grand mean: the same
  # M, without the digits that large values with a small spread would lose.
  list(m = sum((means - mean(values)) * d) / (s * sum(d^2 / p)), means = means, counts = tabulate(cats, k),
       s = s, grand = mean(values))
}

biserial <- function(values, cats) {
  upper <- values[cats == 2]; lower <- values[cats == 1]
  n <- length(values)
  p <- length(upper) / n; q <- 1 - p
  s <- sqrt(sum((values - mean(values))^2) / n)
  (mean(upper) - mean(lower)) / s * p * q / dnorm(qnorm(q))
}

jaspen_case <- function(name, values, cats) {
  r <- jaspen(values, cats)
  cat(sprintf("    {\"%s\", %d, %s, %s, %s, %s, %s, %s, %s},\n", name, max(cats), nums(values),
              ints(cats - 1), ints(r$counts), nums(r$means), num(r$grand), num(r$s), num(r$m)))
}

cat("struct JaspenCase { const char* name; int k; std::vector<double> values; std::vector<int> category; std::vector<int> counts; std::vector<double> means; double grandmean, sd, m; };\n")
cat("const JaspenCase JASPEN_CASES[] = {\n")
two_v <- c(12, 15, 11, 14, 18, 20, 17, 22, 19)
two_c <- c(1, 1, 1, 1, 2, 2, 2, 2, 2)
jaspen_case("two categories", two_v, two_c)
three_v <- c(3.5, 4.25, 2, 5, 6.5, 5.75, 7, 6, 8.5, 9, 7.75)
three_c <- c(1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3)
jaspen_case("three categories", three_v, three_c)
neg_v <- c(30, 28, 25, 26, 24, 20, 21, 18, 19, 15, 16, 14, 12)
neg_c <- c(1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5)
jaspen_case("five categories falling", neg_v, neg_c)
set.seed(46)
ten_c <- sort(sample(c(1:10, sample(1:10, 190, replace = TRUE))))
ten_v <- round(ten_c * 0.8 + rnorm(200, 50, 3), 2)
jaspen_case("ten categories two hundred values", ten_v, ten_c)
big_v <- 1e9 + c(0.5, 1.5, 0.25, 2.5, 3.25, 2.75)
big_c <- c(1, 1, 2, 2, 3, 3)
jaspen_case("large values small spread", big_v, big_c)
cat("};\n")
# The biserial r of the two-category cases, on its own formula.
cat("struct BiserialCase { const char* name; std::vector<double> values; std::vector<int> category; double r; };\n")
cat("const BiserialCase BISERIAL_CASES[] = {\n")
bis <- function(name, v, cc) cat(sprintf("    {\"%s\", %s, %s, %s},\n", name, nums(v), ints(cc - 1), num(biserial(v, cc))))
bis("two categories", two_v, two_c)
bis("uneven groups", c(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2.5, 7.5), c(1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2))
bis("upper lower", c(10, 9, 8, 1, 2), c(1, 1, 1, 2, 2))
cat("};\n")
