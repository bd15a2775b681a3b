# Reference values for the Hodges-Lehmann shift of the Mann-Whitney test,
# its 95 percent interval and the rank-biserial r, worked out apart from
# the C++ code with R's own wilcox.test(x, y, conf.int = TRUE):
#   - the interval: exact (exact = TRUE) for a group under 10 values
#     without ties, the normal approximation with the continuity correction
#     (exact = FALSE, R's default correct = TRUE) otherwise;
#   - R finds the normal limits with uniroot, by default to tol.root = 1e-4
#     only; here tol.root = 1e-15, so that they hold to full precision;
#   - the shift: median(outer(x, y, "-")), the median of the differences
#     (in the normal case R's own estimate is a root of its W function,
#     which for an even number of differences may be any point between the
#     two middle ones; the comment beside each case gives it);
#   - r: 1 - 2 min(W, n1 n2 - W) / (n1 n2), W wilcox.test's statistic.
# The output is C++ initializer text included by the tests, so the tests
# themselves need no R.
# Run: Rscript mwshift_values.R > mwshift_values.inc
options(digits = 17, warn = 1)
num <- function(v) sprintf("%.17g", v)
nums <- function(v) paste0("{", paste(sapply(v, num), collapse = ", "), "}")

set.seed(40)
cases <- list(
  list("three and four", c(1, 2, 3), c(4, 5, 6, 7), TRUE),
  list("two and three, level not reached", c(1.5, 4), c(2, 3, 7), TRUE),
  list("one and one", c(2), c(1), TRUE),
  list("seven and eight", c(1, 2, 3, 4, 5, 6, 13), c(7, 8, 9, 10, 11, 12, 14, 15), TRUE),
  list("nine and twelve", round(rnorm(9, 1), 4), round(rnorm(12), 4), TRUE),
  list("five and forty", round(rnorm(5, 0.5), 5), round(rnorm(40), 5), TRUE),
  list("ten and ten", 1:10, 11:20, FALSE),
  list("ties in small groups", c(1, 2, 2), c(2, 3), FALSE),
  list("fifteen and twenty, tied", round(rnorm(15, 0.8), 1), round(rnorm(20), 1), FALSE),
  list("thirty and forty", round(rnorm(30, -0.3), 3), round(rnorm(40), 3), FALSE),
  list("the interval at the ends", c(1, 1), c(2:30, 30), FALSE),
  list("decimals twelve and eleven", c(-3.5, 2.25, 0, 7, 7, -1, 4.5, 10, 2.25, -0.5, 6, 3),
       c(5, 7, 8.75, 12, -2, 9, 7, 11.5, 4.5, 13, 6.5), FALSE)
)

cat("// Made by mwshift_values.R; do not edit by hand.\n")
cat("struct MwShiftCase { const char* name; std::vector<double> one, two; bool exact; double shift, lower, upper, level, r; };\n")
cat("const MwShiftCase MW_SHIFT_R[] = {\n")
for (c in cases) {
  x <- c[[2]]
  y <- c[[3]]
  w <- suppressWarnings(wilcox.test(x, y, conf.int = TRUE, exact = c[[4]], tol.root = 1e-15))
  W <- unname(w$statistic)
  nn <- length(x) * length(y)
  cat(sprintf("    // R's estimate %s\n", num(unname(w$estimate))))
  cat(sprintf("    {\"%s\", %s, %s, %s, %s, %s, %s, %s, %s},\n", c[[1]], nums(x), nums(y),
              if (c[[4]]) "true" else "false", num(median(outer(x, y, "-"))),
              num(w$conf.int[1]), num(w$conf.int[2]), num(attr(w$conf.int, "conf.level")),
              num(1 - 2 * min(W, nn - W) / nn)))
}
cat("};\n")
