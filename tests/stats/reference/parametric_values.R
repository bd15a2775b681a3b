# Reference values for the parametric tests of the means module, worked out
# with R's own t.test(), var.test(), oneway.test(), aov(), prop.test(correct
# = FALSE) and binom.test(), apart from the C++ code. The output is C++
# initializer text included by the tests, so the tests themselves need no R.
# Run: Rscript parametric_values.R > parametric_values.inc
#
# Data near 1e9 that differ in their last digits: R's mean() rounds the
# mean to a double, which is already 6e-8 off for such values, so t.test()
# on them is right to about seven digits only. Those cases are worked out
# on the data less an exact shift (1e9: every value v - 1e9 is exact in a
# double), which leaves every statistic of the data as it is, and the shift
# is added back to the means and limits. A summary typed as n, mean and sd
# has no data for t.test(): its t, df, p and interval come from pt() and
# qt() with t.test()'s own formulas.
options(digits = 17)
num <- function(v) sprintf("%.17g", v)
nums <- function(v) paste0("{", paste(sapply(v, num), collapse = ", "), "}")
strs <- function(v) paste0("{", paste0("\"", v, "\"", collapse = ", "), "}")

cat("// Made by parametric_values.R; do not edit by hand.\n")

# ---- One-sample t -----------------------------------------------------------
cat("struct OneSampleCase { const char* name; std::vector<const char*> values; std::vector<double> parsed;",
    "const char* n; const char* mean; const char* sd; const char* mu; int level;",
    "double xbar, s, t, df, p_two, p_below, p_above, lower, upper, d; };\n")
cat("const OneSampleCase ONESAMPLE_CASES[] = {\n")
one <- function(name, values, mu, level, shift = 0, summary = NULL) {
  if (is.null(summary)) {
    x <- as.numeric(values)
    r <- t.test(x - shift, mu = as.numeric(mu) - shift, conf.level = level / 100)
    xbar <- mean(x - shift) + shift
    s <- sd(x - shift)
    tt <- unname(r$statistic); df <- unname(r$parameter)
    ci <- r$conf.int + shift
    pb <- t.test(x - shift, mu = as.numeric(mu) - shift, alternative = "less")$p.value
    pa <- t.test(x - shift, mu = as.numeric(mu) - shift, alternative = "greater")$p.value
    p2 <- r$p.value
    d <- (mean(x - shift) - (as.numeric(mu) - shift)) / s
    sv <- c("", "", "")
  } else {
    n <- as.numeric(summary[1]); xbar <- as.numeric(summary[2]); s <- as.numeric(summary[3])
    se <- s / sqrt(n); df <- n - 1
    tt <- (xbar - as.numeric(mu)) / se
    p2 <- 2 * pt(-abs(tt), df); pb <- pt(tt, df); pa <- pt(tt, df, lower.tail = FALSE)
    q <- qt(1 - (1 - level / 100) / 2, df)
    ci <- as.numeric(mu) + (tt + c(-q, q)) * se
    d <- (xbar - as.numeric(mu)) / s
    x <- numeric(0); sv <- summary
  }
  cat(sprintf("    {\"%s\", %s, %s, \"%s\", \"%s\", \"%s\", \"%s\", %d, %s},\n", name,
              if (length(values)) strs(values) else "{}", if (length(x)) nums(x) else "{}",
              sv[1], sv[2], sv[3], mu, level,
              paste(sapply(c(xbar, s, tt, df, p2, pb, pa, ci[1], ci[2], d), num), collapse = ", ")))
}
one("eight weights", c("5.1", "4.9", "5.6", "5.8", "6.0", "5.2", "4.7", "5.5"), "5", 95)
one("negative values, 90 percent", c("-3.2", "-1.5", "-2.8", "-0.4", "-2.2", "-1.9"), "-1", 90)
one("two values, 99 percent", c("10", "13"), "20", 99)
one("near 1e9, last digits", c("1000000000.1234", "1000000000.1236", "1000000000.1229",
    "1000000000.1241", "1000000000.1238", "1000000000.1232", "1000000000.1235"),
    "1000000000.1231", 95, shift = 1e9)
one("far from mu: p below 0.00001", c("101.2", "100.9", "101.1", "101.0", "101.3", "100.8",
    "101.2", "101.1", "100.9", "101.0"), "98", 95)
one("summary", character(0), "100", 95, summary = c("25", "102.3", "8.1"))
one("summary, 99 percent", character(0), "0.5", 99, summary = c("200", "0.47", "0.12"))
cat("};\n")

# ---- Two independent samples ---------------------------------------------------
cat("struct TwoSampleCase { const char* name; std::vector<const char*> one, two; std::vector<double> parsed1, parsed2;",
    "std::vector<const char*> summary; int level; double difference,",
    "pooled_t, pooled_df, pooled_p, pooled_lower, pooled_upper,",
    "welch_t, welch_df, welch_p, welch_lower, welch_upper;",
    "bool ftest; double f, df1, df2, f_p, ratio_lower, ratio_upper; };\n")
cat("const TwoSampleCase TWOSAMPLE_CASES[] = {\n")
two <- function(name, g1, g2, level, shift = 0, summary = NULL) {
  cl <- level / 100
  if (is.null(summary)) {
    x <- as.numeric(g1) - shift; y <- as.numeric(g2) - shift
    p <- t.test(x, y, var.equal = TRUE, conf.level = cl)
    w <- t.test(x, y, var.equal = FALSE, conf.level = cl)
    diff <- mean(x) - mean(y)
    ft <- var(x) > 0 && var(y) > 0
    v <- if (ft) var.test(x, y, conf.level = cl) else NULL
    pooled <- c(p$statistic, p$parameter, p$p.value, p$conf.int)
    welch <- c(w$statistic, w$parameter, w$p.value, w$conf.int)
    ftv <- if (ft) c(v$statistic, v$parameter, v$p.value, v$conf.int) else rep(0, 6)
    sv <- character(0)
  } else {
    s <- as.numeric(summary)
    n1 <- s[1]; m1 <- s[2]; s1 <- s[3]; n2 <- s[4]; m2 <- s[5]; s2 <- s[6]
    diff <- m1 - m2
    df <- n1 + n2 - 2
    se <- sqrt(((n1 - 1) * s1^2 + (n2 - 1) * s2^2) / df * (1 / n1 + 1 / n2))
    tt <- diff / se; q <- qt(1 - (1 - cl) / 2, df)
    pooled <- c(tt, df, 2 * pt(-abs(tt), df), (tt + c(-q, q)) * se)
    a <- s1^2 / n1; b <- s2^2 / n2
    se <- sqrt(a + b); df <- (a + b)^2 / (a^2 / (n1 - 1) + b^2 / (n2 - 1))
    tt <- diff / se; q <- qt(1 - (1 - cl) / 2, df)
    welch <- c(tt, df, 2 * pt(-abs(tt), df), (tt + c(-q, q)) * se)
    f <- s1^2 / s2^2; d1 <- n1 - 1; d2 <- n2 - 1
    pf1 <- pf(f, d1, d2)
    ftv <- c(f, d1, d2, 2 * min(pf1, 1 - pf1),
             f / qf(1 - (1 - cl) / 2, d1, d2), f / qf((1 - cl) / 2, d1, d2))
    ft <- TRUE; x <- numeric(0); y <- numeric(0); sv <- summary
  }
  cat(sprintf("    {\"%s\", %s, %s, %s, %s, %s, %d, %s, %s, %s},\n", name,
              if (length(g1)) strs(g1) else "{}", if (length(g2)) strs(g2) else "{}",
              if (length(x)) nums(x + shift) else "{}", if (length(y)) nums(y + shift) else "{}",
              if (length(sv)) strs(sv) else "{}", level,
              paste(sapply(c(diff, pooled, welch), num), collapse = ", "),
              if (ft) "true" else "false", paste(sapply(ftv, num), collapse = ", ")))
}
two("five and six", c("12.1", "14.3", "11.8", "13.5", "12.9"),
    c("10.2", "11.1", "12.4", "10.8", "9.9", "11.5"), 95)
two("unequal spreads, 90 percent", c("20.1", "35.7", "28.4", "41.2", "15.3", "30.0", "25.6"),
    c("24.8", "25.3", "25.1", "24.6"), 90)
two("near 1e9, last digits, 99 percent",
    c("1000000000.1234", "1000000000.1236", "1000000000.1229", "1000000000.1241", "1000000000.1238"),
    c("1000000000.1221", "1000000000.1226", "1000000000.1219", "1000000000.1230",
      "1000000000.1224", "1000000000.1222"), 99, shift = 1e9)
two("one group without spread", c("3", "3", "3"), c("1", "2", "4", "5", "6"), 95)
two("summary", character(0), character(0), 95, summary = c("30", "5.2", "1.1", "25", "4.6", "1.9"))
cat("};\n")

# ---- Paired t -------------------------------------------------------------------
cat("struct PairedCase { const char* name; std::vector<const char*> x, y; int level;",
    "double mean, sd, t, df, p_two, p_below, p_above, lower, upper, d; };\n")
cat("const PairedCase PAIRED_CASES[] = {\n")
paired <- function(name, xs, ys, level) {
  x <- as.numeric(xs); y <- as.numeric(ys)
  dd <- x - y  # exact for the values here, as in the program
  r <- t.test(x, y, paired = TRUE, conf.level = level / 100)
  pb <- t.test(x, y, paired = TRUE, alternative = "less")$p.value
  pa <- t.test(x, y, paired = TRUE, alternative = "greater")$p.value
  cat(sprintf("    {\"%s\", %s, %s, %d, %s},\n", name, strs(xs), strs(ys), level,
              paste(sapply(c(mean(dd), sd(dd), r$statistic, r$parameter, r$p.value, pb, pa,
                             r$conf.int, mean(dd) / sd(dd)), num), collapse = ", ")))
}
paired("before and after", c("72", "80", "65", "90", "77", "68", "84", "71"),
       c("70", "75", "66", "84", "73", "69", "78", "70"), 95)
paired("three pairs, 90 percent", c("1.5", "2.5", "4.0"), c("1.0", "1.0", "2.0"), 90)
paired("near 1e9, last digits, 99 percent",
       c("1000000000.1234", "1000000000.5236", "1000000000.9229", "1000000001.3241", "1000000001.7238", "1000000002.1232"),
       c("1000000000.1230", "1000000000.5231", "1000000000.9228", "1000000001.3233", "1000000001.7236", "1000000002.1225"), 99)
cat("};\n")

# ---- One-way analysis of variance -------------------------------------------------
cat("struct AnovaCase { const char* name; std::vector<std::vector<const char*>> groups;",
    "double ssb, ssw, sst, dfb, dfw, msb, msw, f, p, eta2; bool welch; double wf, wdf1, wdf2, wp; };\n")
cat("const AnovaCase ANOVA_CASES[] = {\n")
anova <- function(name, groups, shift = 0) {
  y <- unlist(lapply(groups, as.numeric)) - shift
  g <- factor(rep(seq_along(groups), sapply(groups, length)))
  t <- summary(aov(y ~ g))[[1]]
  ssb <- t[1, "Sum Sq"]; ssw <- t[2, "Sum Sq"]
  f <- t[1, "F value"]; p <- t[1, "Pr(>F)"]
  e <- oneway.test(y ~ g, var.equal = TRUE)
  stopifnot(abs(e$statistic / f - 1) < 1e-12)
  wel <- all(tapply(y, g, var) > 0)
  w <- if (wel) oneway.test(y ~ g, var.equal = FALSE) else NULL
  wv <- if (wel) c(w$statistic, w$parameter, w$p.value) else rep(0, 4)
  cat(sprintf("    {\"%s\", {%s}, %s, %s, %s},\n", name,
              paste(sapply(groups, strs), collapse = ", "),
              paste(sapply(c(ssb, ssw, ssb + ssw, t[1, "Df"], t[2, "Df"], t[1, "Mean Sq"],
                             t[2, "Mean Sq"], f, p, ssb / (ssb + ssw)), num), collapse = ", "),
              if (wel) "true" else "false", paste(sapply(wv, num), collapse = ", ")))
}
anova("three methods", list(c("23", "25", "21", "27", "24"), c("30", "28", "33", "29"),
                            c("22", "20", "25", "19", "21", "23")))
anova("two groups", list(c("1.1", "2.3", "1.9"), c("2.8", "3.5", "2.2", "3.9")))
anova("near 1e9, last digits", list(
  c("1000000000.1234", "1000000000.1236", "1000000000.1229", "1000000000.1241"),
  c("1000000000.1221", "1000000000.1226", "1000000000.1219"),
  c("1000000000.1250", "1000000000.1247", "1000000000.1255", "1000000000.1244", "1000000000.1249"),
  c("1000000000.1233", "1000000000.1230", "1000000000.1238")), shift = 1e9)
anova("ten groups, p below 0.00001", lapply(1:10, function(i) as.character(c(i, i + 0.5, i + 1.25))))
anova("one group without spread", list(c("4", "4", "4"), c("1", "3", "5"), c("6", "8", "7")))
cat("};\n")

# ---- Proportions -----------------------------------------------------------------
cat("struct OnePropCase { const char* name; const char* x; const char* n; const char* p0; int level;",
    "double phat, z, p, lower, upper, exact; };\n")
cat("const OnePropCase ONEPROP_CASES[] = {\n")
oneprop <- function(name, x, n, p0, level) {
  xx <- as.numeric(x); nn <- as.numeric(n); pp <- as.numeric(p0)
  r <- prop.test(xx, nn, pp, correct = FALSE, conf.level = level / 100)
  z <- sign(xx / nn - pp) * sqrt(unname(r$statistic))
  b <- binom.test(xx, nn, pp)$p.value
  cat(sprintf("    {\"%s\", \"%s\", \"%s\", \"%s\", %d, %s},\n", name, x, n, p0, level,
              paste(sapply(c(xx / nn, z, r$p.value, r$conf.int, b), num), collapse = ", ")))
}
suppressWarnings({
  oneprop("42 of 100 against a half", "42", "100", "0.5", 95)
  oneprop("3 of 40 against 0.2, 90 percent", "3", "40", "0.2", 90)
  oneprop("none of 20 against 0.1", "0", "20", "0.1", 95)
  oneprop("all of 12 against 0.7, 99 percent", "12", "12", "0.7", 99)
  oneprop("a million trials: p below 0.00001", "502600", "1000000", "0.5", 95)
})
cat("};\n")
cat("struct TwoPropCase { const char* name; const char* x1; const char* n1; const char* x2; const char* n2; int level;",
    "double p1, p2, z, p, lower, upper; };\n")
cat("const TwoPropCase TWOPROP_CASES[] = {\n")
twoprop <- function(name, x1, n1, x2, n2, level) {
  x <- as.numeric(c(x1, x2)); n <- as.numeric(c(n1, n2))
  r <- prop.test(x, n, correct = FALSE, conf.level = level / 100)
  z <- sign(x[1] / n[1] - x[2] / n[2]) * sqrt(unname(r$statistic))
  cat(sprintf("    {\"%s\", \"%s\", \"%s\", \"%s\", \"%s\", %d, %s},\n", name, x1, n1, x2, n2, level,
              paste(sapply(c(x / n, z, r$p.value, r$conf.int), num), collapse = ", ")))
}
suppressWarnings({
  twoprop("45 of 100 and 30 of 110", "45", "100", "30", "110", 95)
  twoprop("small samples, 90 percent", "2", "9", "7", "11", 90)
  twoprop("large samples: p below 0.00001", "5200", "10000", "4800", "10000", 99)
})
cat("};\n")
