# Reference values for Kendall's S when the Y ranks hold ties, worked out
# apart from the C++ code:
#   - up to 10 cases: a complete enumeration of all N! orderings of the Y
#     ranks against X = 1 to N (every permutation, repeated ranks counted as
#     often as they occur), S computed pair by pair;
#   - above 10 cases: R's cor.test(method = "kendall", exact = FALSE,
#     continuity = FALSE), the normal deviate with the tie-corrected
#     variance; one-tailed p from alternative = "greater" or "less" on the
#     side of S, two-tailed p from "two.sided".
# The output is C++ initializer text included by the tests, so the tests
# themselves need no R.
# Run: Rscript tauties_values.R > tauties_values.inc
options(digits = 17, warn = 1)
num <- function(v) sprintf("%.17g", v)
ints <- function(v) paste0("{", paste(v, collapse = ", "), "}")

# All permutations of 1:n as the rows of a matrix.
perms <- function(n) {
  p <- matrix(1L, 1, 1)
  if (n > 1) for (k in 2:n) {
    rows <- nrow(p)
    q <- matrix(0L, rows * k, k)
    for (at in 1:k) {
      block <- ((at - 1) * rows + 1):(at * rows)
      q[block, at] <- k
      q[block, -at] <- p
    }
    p <- q
  }
  p
}

score <- function(y) {
  s <- 0
  n <- length(y)
  for (i in 1:(n - 1)) for (j in (i + 1):n) s <- s + sign(y[j] - y[i])
  s
}

enumerated <- function(y) {
  n <- length(y)
  p <- perms(n)
  yy <- matrix(y[p], ncol = n)
  s <- numeric(nrow(yy))
  for (i in 1:(n - 1)) for (j in (i + 1):n) s <- s + sign(yy[, j] - yy[, i])
  obs <- abs(score(y))
  c(score(y), mean(s >= obs), mean(abs(s) >= obs))
}

cat("// Made by tauties_values.R; do not edit by hand.\n")
cat("struct TauTiesCase { const char* name; std::vector<int> y; int s; double onetailed, twotailed; double z; };\n")
cat("const TauTiesCase TAU_TIES_EXACT[] = {\n")
exact_cases <- list(
  list("nine, two pairs tied", c(3, 1, 2, 5, 5, 7, 4, 8, 8)),
  list("four, odd S", c(1, 2, 2, 3)),
  list("five, two pairs", c(2, 1, 3, 3, 2)),
  list("four, S 0", c(1, 2, 2, 1)),
  list("seven reversed, a run of three", c(7, 6, 5, 5, 5, 2, 1)),
  list("ten in five pairs", c(1, 1, 2, 2, 3, 3, 4, 4, 5, 5)),
  list("ten, one pair at the top", c(1, 2, 3, 4, 5, 6, 7, 8, 10, 10)),
  list("ten, odd S", c(2, 1, 4, 3, 5, 5, 7, 6, 9, 8)),
  list("ten, two values", c(1, 2, 1, 2, 2, 1, 2, 2, 1, 2))
)
for (c in exact_cases) {
  e <- enumerated(c[[2]])
  cat(sprintf("    {\"%s\", %s, %d, %s, %s, 0},\n", c[[1]], ints(c[[2]]), as.integer(e[1]),
              num(e[2]), num(e[3])))
}
cat("};\n")

cat("const TauTiesCase TAU_TIES_NORMAL[] = {\n")
normal_cases <- list(
  list("eleven, one pair", c(1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 11)),
  list("twelve, negative S", c(12, 10, 10, 9, 7, 8, 6, 6, 6, 3, 2, 1)),
  list("twenty in runs", c(1, 1, 1, 2, 2, 3, 3, 3, 3, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 8)),
  list("fifteen in pairs", c(2, 2, 1, 1, 3, 3, 8, 8, 4, 4, 5, 6, 7, 6, 5))
)
for (c in normal_cases) {
  y <- c[[2]]
  x <- seq_along(y)
  s <- score(y)
  side <- if (s >= 0) "greater" else "less"
  one <- suppressWarnings(cor.test(x, y, method = "kendall", exact = FALSE,
                                   continuity = FALSE, alternative = side))
  two <- suppressWarnings(cor.test(x, y, method = "kendall", exact = FALSE,
                                   continuity = FALSE))
  cat(sprintf("    {\"%s\", %s, %d, %s, %s, %s},\n", c[[1]], ints(y), as.integer(s),
              num(one$p.value), num(two$p.value), num(unname(two$statistic))))
}
cat("};\n")
