# Reference values for the least-squares line of pairs, worked out apart from
# the C++ code with R's lm, summary.lm, confint, predict and rstandard:
#   - lm is fitted to the pairs shifted by an exactly representable origin
#     (x0, y0): for data near 1e9 or with a spread of 1e-6 the shift is exact
#     (the values are within a factor of two of the origin), and the fit of
#     the shifted pairs keeps the digits that the fit of [1, x] with x near
#     1e9 would lose; the intercept and its standard error are predict's
#     value and se.fit at the shifted x of 0. With an origin of 0 these are
#     lm's own coefficients.
#   - the line from summary values: pairs built to have exactly the given
#     means, standard deviations and r (two orthogonal standardised columns),
#     fitted by lm.
# The output is C++ initializer text included by the tests, so the tests
# themselves need no R.
# Run: Rscript regression_values.R > regression_values.inc
options(digits = 17, warn = 1)
num <- function(v) sprintf("%.17g", v)
nums <- function(v) paste0("{", paste(sapply(v, num), collapse = ", "), "}")
levels <- c(0.90, 0.95, 0.99)

cat("// Made by regression_values.R; do not edit by hand.\n")
cat("// name, x, y, intercept, slope, their standard errors, t and p (two-tailed),\n")
cat("// r, r squared, adjusted r squared, residual standard error, F, residual df,\n")
cat("// p of F, the slope's 90/95/99 intervals, x0 for the prediction, the fitted\n")
cat("// value there and its standard error, the confidence and prediction\n")
cat("// intervals at 90/95/99, then fitted values, residuals and standardised\n")
cat("// residuals.\n")
cat("const LineCase LINE_CASES[] = {\n")

line_case <- function(name, x, y, x0 = 0, y0 = 0, xp) {
  dx <- x - x0; dy <- y - y0
  stopifnot(all(dx + x0 == x), all(dy + y0 == y))
  fit <- lm(dy ~ dx)
  s <- summary(fit)
  b <- coef(fit)[[2]]
  at0 <- predict(fit, data.frame(dx = -x0), se.fit = TRUE)
  a <- at0$fit[[1]] + y0
  sea <- at0$se.fit[[1]]
  if (x0 == 0) stopifnot(isTRUE(all.equal(sea, s$coefficients[1, 2], tolerance = 1e-14)))
  df <- fit$df.residual
  ta <- a / sea
  pa <- 2 * pt(-abs(ta), df)
  seb <- s$coefficients[2, 2]; tb <- s$coefficients[2, 3]; pb <- s$coefficients[2, 4]
  f <- s$fstatistic
  pf <- pf(f[["value"]], f[["numdf"]], f[["dendf"]], lower.tail = FALSE)
  ci <- sapply(levels, function(l) confint(fit, "dx", level = l))
  nd <- data.frame(dx = xp - x0)
  stopifnot(nd$dx + x0 == xp)
  p <- predict(fit, nd, se.fit = TRUE)
  conf <- sapply(levels, function(l) predict(fit, nd, interval = "confidence", level = l)[2:3] + y0)
  pred <- sapply(levels, function(l) predict(fit, nd, interval = "prediction", level = l)[2:3] + y0)
  cat(sprintf("    {\"%s\",\n     %s,\n     %s,\n", name, nums(x), nums(y)))
  cat(sprintf("     %s, %s, %s, %s, %s, %s, %s, %s,\n", num(a), num(b), num(sea), num(seb),
              num(ta), num(tb), num(pa), num(pb)))
  cat(sprintf("     %s, %s, %s, %s, %s, %d, %s,\n", num(cor(x, y)), num(s$r.squared),
              num(s$adj.r.squared), num(s$sigma), num(f[["value"]]), df, num(pf)))
  cat(sprintf("     {%s, %s, %s},\n", nums(ci[, 1]), nums(ci[, 2]), nums(ci[, 3])))
  cat(sprintf("     %s, %s, %s,\n", num(xp), num(p$fit[[1]] + y0), num(p$se.fit[[1]])))
  cat(sprintf("     {%s, %s, %s},\n", nums(conf[, 1]), nums(conf[, 2]), nums(conf[, 3])))
  cat(sprintf("     {%s, %s, %s},\n", nums(pred[, 1]), nums(pred[, 2]), nums(pred[, 3])))
  cat(sprintf("     %s,\n     %s,\n     %s},\n", nums(fitted(fit) + y0), nums(residuals(fit)),
              nums(rstandard(fit))))
}

line_case("eight pairs", c(1, 2, 3, 4, 5, 6, 7, 8), c(2.1, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8, 16.1),
          xp = 4.5)
line_case("three falling", c(2, 5, 9), c(7, 4.5, 1), xp = 12)
line_case("weak", c(3, 1, 4, 1, 5, 9, 2, 6, 5, 3), c(2, 7, 1, 8, 2, 8, 1, 8, 2, 8), xp = 0)
line_case("near 1e9", 1e9 + c(0, 1, 3, 4, 7, 9, 12), 1e9 + c(3, 3.5, 4, 6, 7.5, 8, 10),
          x0 = 1e9, y0 = 1e9, xp = 1e9 + 6)
line_case("spread 1e-6", 1 + c(0, 1, 2, 3, 5, 6, 8, 10) * 1e-7,
          3 + c(0, 0.021, 0.039, 0.062, 0.098, 0.121, 0.162, 0.199),
          x0 = 1, y0 = 3, xp = 1 + 4e-7)
i <- 1:200
line_case("two hundred", i / 4, 3 - 0.25 * i + 5 * sin(i * 1.7), xp = 25)
cat("};\n\n")

# ---- The line from summary values ---------------------------------------------
cat("// name, n, mean x, sd x, mean y, sd y, r; intercept, slope, their standard\n")
cat("// errors, t and p (two-tailed), r squared, residual df.\n")
cat("const SummaryCase SUMMARY_CASES[] = {\n")
summary_case <- function(name, n, mx, sx, my, sy, r) {
  z1 <- scale(seq_len(n))[, 1]
  w <- cos(seq_len(n) * 2.3)
  z2 <- scale(residuals(lm(w ~ z1)))[, 1]
  x <- mx + sx * z1
  y <- my + sy * (r * z1 + sqrt(1 - r^2) * z2)
  s <- summary(lm(y ~ x))
  co <- s$coefficients
  cat(sprintf("    {\"%s\", %d, %s, %s, %s, %s, %s,\n", name, n, num(mx), num(sx), num(my),
              num(sy), num(r)))
  cat(sprintf("     %s, %s, %s, %s, %s, %s, %s, %s, %s, %d},\n", num(co[1, 1]), num(co[2, 1]),
              num(co[1, 2]), num(co[2, 2]), num(co[1, 3]), num(co[2, 3]), num(co[1, 4]),
              num(co[2, 4]), num(s$r.squared), s$df[2]))
}
summary_case("textbook", 20, 50, 10, 100, 15, 0.6)
summary_case("negative", 12, 3.25, 1.5, -7.5, 2.25, -0.35)
summary_case("three", 3, 10, 2, 20, 4, 0.5)
summary_case("strong", 150, 0.004, 0.0012, 2500, 40, 0.9951)
cat("};\n")
