# Reference values for the Fisher-Freeman-Halton exact test of R x C tables
# and for the conditional odds ratio of four-fold tables, worked out apart
# from the C++ code:
#   - the exact p of an R x C table: R's fisher.test (its network algorithm,
#     FEXACT), and for the smaller tables also a complete enumeration of
#     every table with the same margins, summing those with a probability
#     at most the observed one times 1 + 1e-7;
#   - the odds ratio: fisher.test's own estimate and interval code (the
#     conditional maximum-likelihood estimate, its exact limits) copied from
#     R 4.2's fisher.test with uniroot's tolerance set to 1e-15 instead of
#     its default, which holds the roots to about 1e-4 only (fisher.test
#     gives 31.8423 for the upper limit of 12 5 / 7 19, whose root is
#     31.8650).
# The output is C++ initializer text included by the tests, so the tests
# themselves need no R.
# Run: Rscript ffh_values.R > ffh_values.inc
options(digits = 17, warn = 1)
num <- function(v) sprintf("%.17g", v)
nums <- function(v) paste0("{", paste(sapply(v, num), collapse = ", "), "}")

cat("// Made by ffh_values.R; do not edit by hand.\n")

# Every table with row totals r and column totals cc, as the log of
# prod 1 / x!, filled column by column.
tables <- function(r, cc) {
  if (length(cc) == 1) return(-sum(lfactorial(r)))
  out <- c()
  split <- function(i, left, x) {
    if (i == length(r)) {
      if (left <= r[i]) {
        x[i] <- left
        out <<- c(out, -sum(lfactorial(x)) + tables(r - x, cc[-1]))
      }
      return(invisible())
    }
    for (v in 0:min(left, r[i])) { x[i] <- v; split(i + 1, left - v, x) }
  }
  split(1, cc[1], integer(length(r)))
  out
}
enumerated <- function(x) {
  r <- rowSums(x); cc <- colSums(x); n <- sum(x)
  k <- sum(lfactorial(r)) + sum(lfactorial(cc)) - lfactorial(n)
  l <- tables(r, cc)
  obs <- -sum(lfactorial(x))
  p <- exp(k + l)
  sum(p[p <= exp(k + obs) * (1 + 1e-7)])
}

cat("struct FfhCase { const char* name; int rows, cols; std::vector<int64_t> cells; double p; };\n")
# Tables small enough to enumerate whole: the enumeration is the reference,
# fisher.test agrees with it (checked here, to 1e-9).
cat("const FfhCase FFH_ENUMERATED[] = {\n")
small <- list(
  list("2x3 with a zero", matrix(c(1, 2, 3, 4, 0, 6), 2, byrow = TRUE)),
  list("3x3 sparse", matrix(c(3, 1, 0, 1, 4, 2, 0, 2, 5), 3, byrow = TRUE)),
  list("3x4 ties of probability", matrix(c(1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2), 3, byrow = TRUE)),
  list("4x3 one cell each", matrix(c(1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1), 4, byrow = TRUE)),
  list("3x3 uniform", matrix(2, 3, 3)),
  list("2x5 unbalanced", matrix(c(0, 1, 2, 3, 4, 5, 4, 3, 2, 0), 2, byrow = TRUE)),
  list("4x4 diagonal", diag(3, 4) + 0),
  list("3x5 mixed", matrix(c(2, 0, 1, 3, 0, 0, 4, 1, 0, 2, 1, 1, 0, 2, 1), 3, byrow = TRUE)),
  # The table of C's result rows test (procedure_values.R), last.
  list("3x3 of 39", matrix(c(8, 0, 3, 2, 7, 4, 1, 5, 9), 3, byrow = TRUE))
)
for (s in small) {
  x <- s[[2]]
  e <- enumerated(x)
  f <- fisher.test(x)$p.value
  if (abs(e - f) > 1e-9 * max(e, 1e-300)) stop(paste("fisher.test and enumeration differ:", s[[1]]))
  cat(sprintf("    {\"%s\", %d, %d, %s, %s},\n", s[[1]], nrow(x), ncol(x),
              paste0("{", paste(as.vector(t(x)), collapse = ", "), "}"), num(e)))
}
cat("};\n")

# Larger tables: fisher.test alone (FEXACT keeps about 12 digits), with
# room for its work.
cat("const FfhCase FFH_R[] = {\n")
large <- list(
  list("2x10 of 100", matrix(c(1, 9, 3, 17, 0, 2, 1, 12, 13, 2, 0, 4, 1, 5, 15, 7, 3, 1, 3, 1), 2, byrow = TRUE)),
  list("3x3 of 200", matrix(c(34, 55, 12, 12, 93, 9, 20, 59, 6), 3, byrow = TRUE)),
  list("4x4 of 40", matrix(c(5, 1, 2, 0, 1, 4, 3, 1, 0, 2, 6, 3, 2, 1, 1, 8), 4, byrow = TRUE)),
  list("5x5 of 30", matrix(c(2, 0, 1, 0, 3, 1, 1, 0, 2, 0, 0, 3, 1, 1, 1, 2, 0, 0, 3, 1, 1, 1, 2, 0, 3), 5, byrow = TRUE))
)
for (s in large) {
  x <- s[[2]]
  cat(sprintf("    {\"%s\", %d, %d, %s, %s},\n", s[[1]], nrow(x), ncol(x),
              paste0("{", paste(as.vector(t(x)), collapse = ", "), "}"), num(fisher.test(x, workspace = 2e7)$p.value)))
}
cat("};\n")

# ---- The conditional odds ratio ----------------------------------------------
# fisher.test's code for a 2 x 2 table (R 4.2.2, src/library/stats/R/fisher.test.R),
# with tol = 1e-15 in each uniroot.
or_ci <- function(x, conf.level) {
  m <- sum(x[, 1L]); n <- sum(x[, 2L]); k <- sum(x[1L, ]); x <- x[1L, 1L]
  lo <- max(0L, k - n); hi <- min(k, m)
  support <- lo:hi
  logdc <- dhyper(support, m, n, k, log = TRUE)
  dnhyper <- function(ncp) {
    d <- logdc + log(ncp) * support
    d <- exp(d - max(d))
    d / sum(d)
  }
  mnhyper <- function(ncp) {
    if (ncp == 0) return(lo)
    if (ncp == Inf) return(hi)
    sum(support * dnhyper(ncp))
  }
  pnhyper <- function(q, ncp, upper.tail = FALSE) {
    if (ncp == 1) {
      return(if (upper.tail) phyper(x - 1, m, n, k, lower.tail = FALSE) else phyper(x, m, n, k))
    }
    if (ncp == 0) return(as.numeric(if (upper.tail) q <= lo else q >= lo))
    if (ncp == Inf) return(as.numeric(if (upper.tail) q <= hi else q >= hi))
    sum(dnhyper(ncp)[if (upper.tail) support >= q else support <= q])
  }
  tol <- 1e-15
  mle <- function(x) {
    if (x == lo) return(0)
    if (x == hi) return(Inf)
    mu <- mnhyper(1)
    if (mu > x) uniroot(function(t) mnhyper(t) - x, c(0, 1), tol = tol)$root
    else if (mu < x) 1 / uniroot(function(t) mnhyper(1 / t) - x, c(.Machine$double.eps, 1), tol = tol)$root
    else 1
  }
  ncp.U <- function(x, alpha) {
    if (x == hi) return(Inf)
    p <- pnhyper(x, 1)
    if (p < alpha) uniroot(function(t) pnhyper(x, t) - alpha, c(0, 1), tol = tol)$root
    else if (p > alpha) 1 / uniroot(function(t) pnhyper(x, 1 / t) - alpha, c(.Machine$double.eps, 1), tol = tol)$root
    else 1
  }
  ncp.L <- function(x, alpha) {
    if (x == lo) return(0)
    p <- pnhyper(x, 1, upper.tail = TRUE)
    if (p > alpha) uniroot(function(t) pnhyper(x, t, upper.tail = TRUE) - alpha, c(0, 1), tol = tol)$root
    else if (p < alpha) 1 / uniroot(function(t) pnhyper(x, 1 / t, upper.tail = TRUE) - alpha, c(.Machine$double.eps, 1), tol = tol)$root
    else 1
  }
  alpha <- (1 - conf.level) / 2
  c(mle(x), ncp.L(x, alpha), ncp.U(x, alpha))
}

cat("struct OddsCase { int64_t a, b, c, d; int level; double estimate, lower, upper; double rdefault; };\n")
cat("const OddsCase ODDS_R[] = {\n")
odds <- list(
  c(12, 5, 7, 19, 95), c(10, 5, 3, 12, 90), c(10, 5, 3, 12, 99), c(2, 7, 8, 2, 95),
  c(1, 1, 1, 100, 95), c(1, 1, 1, 1, 90), c(7, 1, 2, 9, 99), c(40, 35, 30, 45, 95),
  c(3, 20, 15, 4, 90), c(250, 240, 260, 230, 95)
)
for (o in odds) {
  x <- matrix(o[1:4], 2, byrow = TRUE)
  v <- or_ci(x, o[5] / 100)
  # fisher.test's own upper limit, at uniroot's default tolerance, beside
  # it: the two differ in the fourth digit or so.
  rd <- fisher.test(x, conf.level = o[5] / 100)$conf.int[2]
  cat(sprintf("    {%d, %d, %d, %d, %d, %s, %s, %s, %s},\n", o[1], o[2], o[3], o[4], o[5],
              num(v[1]), num(v[2]), num(v[3]), num(rd)))
}
cat("};\n")
