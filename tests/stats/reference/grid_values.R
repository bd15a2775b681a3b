# Reference values for the measures of an R x C table and for Kendall's W,
# worked out apart from the C++ code:
#   - Somers' d and its asymptotic standard errors: sums over the table
#     written out cell by cell (the concordant and discordant counts of each
#     cell from its four quadrants), Agresti's formulas; the Wald z and its
#     two-tailed normal p from pnorm;
#   - Goodman and Kruskal's lambda: the maxima of the table, the closed form
#     of the asymmetric errors, and every error again as the delta method in
#     matrix form (gradient g, covariance (diag(p) - p p') / n) - the two
#     must agree before anything is written;
#   - Kendall's W: friedman.test's statistic and p (W = statistic / (m (N -
#     1))), checked against W from its own definition; the exact p by
#     enumerating every ranking of every judge but the first.
# The output is C++ initializer text included by the tests, so the tests
# themselves need no R.
# Run: Rscript grid_values.R > grid_values.inc
options(digits = 17, warn = 1)
num <- function(v) sprintf("%.17g", v)
nums <- function(v) paste0("{", paste(sapply(v, num), collapse = ", "), "}")

cat("// Made by grid_values.R; do not edit by hand.\n")

tables <- list(
  list("three by three", matrix(c(8, 0, 3, 2, 7, 4, 1, 5, 9), 3, byrow = TRUE)),
  list("two by three", matrix(c(10, 20, 30, 20, 20, 20), 2, byrow = TRUE)),
  list("income and job satisfaction", matrix(c(1, 3, 10, 6, 2, 3, 10, 7, 1, 6, 14, 12, 0, 1, 9, 11), 4, byrow = TRUE)),
  list("reversed order", matrix(c(0, 2, 9, 1, 6, 3, 12, 4, 1), 3, byrow = TRUE)),
  list("tied maxima", matrix(c(10, 10, 5, 15), 2, byrow = TRUE)),
  list("five by three", matrix(c(25, 13, 4, 18, 30, 9, 7, 22, 31, 3, 11, 40, 1, 2, 17), 5, byrow = TRUE)),
  list("large counts", matrix(c(40000, 30000, 20000, 50000), 2, byrow = TRUE))
)

somers <- function(x) {
  R <- nrow(x); C <- ncol(x); n <- sum(x)
  A <- matrix(0, R, C); D <- matrix(0, R, C)
  for (i in 1:R) for (j in 1:C) for (k in 1:R) for (l in 1:C) {
    if (k == i || l == j) next
    if ((k > i) == (l > j)) A[i, j] <- A[i, j] + x[k, l] else D[i, j] <- D[i, j] + x[k, l]
  }
  P <- sum(x * A); Q <- sum(x * D)
  ri <- rowSums(x); cj <- colSums(x)
  Dr <- n^2 - sum(ri^2); Dc <- n^2 - sum(cj^2)
  rowof <- matrix(ri, R, C); colof <- matrix(cj, R, C, byrow = TRUE)
  ase_yx <- 2 / Dr^2 * sqrt(sum(x * (Dr * (A - D) - (P - Q) * (n - rowof))^2))
  ase_xy <- 2 / Dc^2 * sqrt(sum(x * (Dc * (A - D) - (P - Q) * (n - colof))^2))
  ase_s <- 4 / (Dr + Dc)^2 * sqrt(sum(x * ((Dr + Dc) * (A - D) - (P - Q) * (2 * n - rowof - colof))^2))
  d <- c((P - Q) / Dr, (P - Q) / Dc, 2 * (P - Q) / (Dr + Dc))
  ase <- c(ase_yx, ase_xy, ase_s)
  z <- ifelse(ase > 0, d / ase, 0)
  p <- ifelse(ase > 0, 2 * pnorm(abs(z), lower.tail = FALSE), -1)
  list(n = n, d = d, ase = ase, z = z, p = p)
}

# Lambda and its errors; the first maximum where maxima tie (which.max).
lambda <- function(x) {
  R <- nrow(x); C <- ncol(x); n <- sum(x)
  ri <- rowSums(x); cj <- colSums(x)
  amax <- apply(x, 1, which.max)   # column of each row's largest count
  bmax <- apply(x, 2, which.max)   # row of each column's largest count
  cm <- which.max(cj); rm <- which.max(ri)
  sr <- sum(apply(x, 1, max)); sc <- sum(apply(x, 2, max))
  lcr <- (sr - cj[cm]) / (n - cj[cm])
  lrc <- (sc - ri[rm]) / (n - ri[rm])
  lsym <- (sr + sc - cj[cm] - ri[rm]) / (2 * n - cj[cm] - ri[rm])
  # The closed forms of the asymmetric errors.
  srp <- sum(apply(x, 1, max)[amax == cm])
  scp <- sum(apply(x, 2, max)[bmax == rm])
  closed_cr <- sqrt((n - sr) * (sr + cj[cm] - 2 * srp) / (n - cj[cm])^3)
  closed_rc <- sqrt((n - sc) * (sc + ri[rm] - 2 * scp) / (n - ri[rm])^3)
  # The delta method in proportions: N(p) / D(p), gradient by the chain rule.
  p <- as.vector(x) / n            # column-major, as the indicators below
  I <- as.vector(row(x)); J <- as.vector(col(x))
  V <- (diag(p) - p %*% t(p)) / n
  delta <- function(Nc, Dc) {      # coefficients of each cell in N and D
    Nv <- sum(Nc * p); Dv <- sum(Dc * p)
    g <- (Nc * Dv - Nv * Dc) / Dv^2
    sqrt(max(0, as.numeric(t(g) %*% V %*% g)))
  }
  top <- as.numeric(J == amax[I]); left <- as.numeric(I == bmax[J])
  incm <- as.numeric(J == cm); inrm <- as.numeric(I == rm)
  dcr <- delta(top - incm, 1 - incm)
  drc <- delta(left - inrm, 1 - inrm)
  dsym <- delta(top + left - incm - inrm, 2 - incm - inrm)
  stopifnot(abs(dcr - closed_cr) <= 1e-12 * max(closed_cr, 1e-300) || closed_cr < 1e-14)
  stopifnot(abs(drc - closed_rc) <= 1e-12 * max(closed_rc, 1e-300) || closed_rc < 1e-14)
  list(n = n, value = c(lcr, lrc, lsym), ase = c(closed_cr, closed_rc, dsym))
}

cat("struct TableCase { const char* name; int rows, cols; std::vector<int64_t> cells;\n",
    "    double n; double d[3], ase[3], z[3], p[3]; double lambda[3], lambdaase[3]; };\n", sep = "")
cat("const TableCase TABLES_R[] = {\n")
for (t in tables) {
  x <- t[[2]]
  s <- somers(x); l <- lambda(x)
  cat(sprintf("    {\"%s\", %d, %d, %s, %s, %s, %s, %s, %s, %s, %s},\n", t[[1]], nrow(x), ncol(x),
              nums(as.vector(t(x))), num(s$n), nums(s$d), nums(s$ase), nums(s$z), nums(s$p),
              nums(l$value), nums(unname(l$ase))))
}
cat("};\n")

# ---- Kendall's W -------------------------------------------------------------

perms <- function(n) {
  if (n == 1) return(matrix(1, 1, 1))
  p <- perms(n - 1); out <- NULL
  for (k in 1:n) out <- rbind(out, cbind(k, ifelse(p >= k, p + 1, p)))
  unname(out)
}

# P(S >= s) over every ranking of judges 2 to m, judge 1 as 1..N.
exact_w <- function(m, N, s) {
  P <- perms(N); k <- nrow(P)
  idx <- as.matrix(expand.grid(rep(list(1:k), m - 1)))
  base <- matrix(1:N, nrow(idx), N, byrow = TRUE)
  sums <- base
  for (a in 1:(m - 1)) sums <- sums + P[idx[, a], , drop = FALSE]
  S <- rowSums((sums - m * (N + 1) / 2)^2)
  mean(S >= s - 1e-9)
}

grids <- list(
  list("three judges four objects", rbind(c(1, 2, 3, 4), c(2, 1, 3, 4), c(1, 3, 2, 4)), TRUE),
  list("two judges five objects reversed", rbind(c(1, 2, 3, 4, 5), c(5, 4, 3, 2, 1)), TRUE),
  list("four judges four objects", rbind(c(1, 2, 3, 4), c(1, 3, 2, 4), c(2, 1, 4, 3), c(1, 2, 4, 3)), TRUE),
  list("three judges five objects with ties", rbind(c(1, 2, 3, 4, 5), c(2.5, 2.5, 1, 4, 5), c(1, 2, 4, 4, 4)), FALSE),
  list("four judges six objects", rbind(c(1, 2, 3, 4, 5, 6), c(2, 1, 3, 5, 4, 6), c(1, 3, 2, 4, 6, 5), c(6, 5, 4, 3, 2, 1)), FALSE),
  list("judges who agree", rbind(1:5, 1:5, 1:5), TRUE)
)
set.seed(30)
g <- t(replicate(12, sample(1:9)))
grids[[length(grids) + 1]] <- list("twelve judges nine objects", g, FALSE)
g <- t(replicate(20, rank(sample(1:49) %/% 3)))
grids[[length(grids) + 1]] <- list("twenty judges forty-nine objects tied", g, FALSE)

cat("struct WCase { const char* name; int judges, objects; std::vector<double> ranks;\n",
    "    double w, chi, df, p, rho; bool exact; double pexact; };\n", sep = "")
cat("const WCase W_R[] = {\n")
for (c in grids) {
  y <- c[[2]]; m <- nrow(y); N <- ncol(y)
  f <- friedman.test(y)
  Rj <- colSums(y); S <- sum((Rj - m * (N + 1) / 2)^2)
  Ti <- sum(apply(y, 1, function(r) { t <- table(r); sum(t^3 - t) }))
  W <- 12 * S / (m^2 * (N^3 - N) - m * Ti)
  stopifnot(abs(W - f$statistic / (m * (N - 1))) <= 1e-13 * W)
  rho <- (m * W - 1) / (m - 1)
  if (Ti == 0) {                   # without ties rho is the mean of the pairs' Spearman rho
    r <- cor(t(y), method = "spearman")
    stopifnot(abs(mean(r[upper.tri(r)]) - rho) < 1e-13)
  }
  pexact <- if (c[[3]]) exact_w(m, N, S) else -1
  cat(sprintf("    {\"%s\", %d, %d, %s, %s, %s, %s, %s, %s, %s, %s},\n", c[[1]], m, N,
              nums(as.vector(t(y))), num(W), num(unname(f$statistic)), num(unname(f$parameter)),
              num(f$p.value), num(rho), if (c[[3]]) "true" else "false", num(pexact)))
}
cat("};\n")
