# Reference values for the upper-tail probabilities and the critical-value
# table, worked out with R's own distribution functions (pnorm, pchisq, qchisq,
# qt), apart from the C++ code. The output is C++ initializer text included by
# the tests, so the tests themselves need no R.
# Run: Rscript chi_values.R > chi_values.inc
options(digits = 17)
num <- function(v) sprintf("%.17g", v)

cat("// Made by chi_values.R; do not edit by hand.\n")

# Upper normal tail P(Z > |z|) on a grid inside the cut-off.
z <- c(0, 0.01, 0.1, 0.25, 0.5, 0.75, 1, 1.2816, 1.5, 1.645, 1.96, -1.96, 2, 2.326, 2.5,
       2.576, 3, 3.5, 4, 4.5, 4.99, 5)
cat("struct NormCase { double z, upper; };\n")
cat("constexpr NormCase NORM_CASES[] = {\n")
for (v in z) cat(sprintf("    {%s, %s},\n", num(v), num(pnorm(abs(v), lower.tail = FALSE))))
cat("};\n")

# Chi-square upper tail at the 0.05 and 0.01 critical values, df 1 to 100.
cat("struct ChiCase { double df, x, upper; };\n")
cat("constexpr ChiCase CHI_CRITICAL[] = {\n")
for (df in 1:100) for (a in c(0.05, 0.01)) {
  x <- qchisq(a, df, lower.tail = FALSE)
  cat(sprintf("    {%d, %s, %s},\n", df, num(x), num(pchisq(x, df, lower.tail = FALSE))))
}
cat("};\n")

# A grid of df and x for the series range, far into the tail and past the
# point where the series terms would overflow.
cat("constexpr ChiCase CHI_GRID[] = {\n")
for (df in c(1, 2, 3, 4, 5, 7, 10, 29, 30, 31, 50, 99, 100))
  for (x in c(1e-6, 0.001, 0.5, 1, 2, 5, 10, 20, 43.773, 50, 100, 150, 300, 700, 1000,
              1400, 1430, 1500, 1570, 1810, 2000, 1e4, 1e6)) {
    cat(sprintf("    {%d, %s, %s},\n", df, num(x), num(pchisq(x, df, lower.tail = FALSE))))
  }
cat("};\n")

# Above 100 degrees of freedom the module uses Fisher's normal deviate
# sqrt(2x) - sqrt(2 df - 1); the reference is R's normal tail of that deviate
# (the exact tail is given too, to show how close the approximation is).
cat("struct FisherCase { double df, x, upper, exact; };\n")
cat("constexpr FisherCase CHI_FISHER[] = {\n")
for (p in list(c(150, 150), c(150, 100), c(101, 100), c(101, 130), c(200, 250), c(500, 450),
               c(1000, 1100), c(100.5, 90))) {
  df <- p[1]; x <- p[2]
  zz <- sqrt(2 * x) - sqrt(2 * df - 1)
  cat(sprintf("    {%s, %s, %s, %s},\n", num(df), num(x), num(pnorm(zz, lower.tail = FALSE)),
              num(pchisq(x, df, lower.tail = FALSE))))
}
cat("};\n")

# Two-sided Student t critical values (upper 5, 2.5 and 0.5 percent points)
# rounded to three decimals, for df 1 to 29 and the band heads 30, 40, 60,
# 120 and infinity.
cat("struct TCase { int df; double t90, t95, t99; };\n")
cat("constexpr TCase T_TABLE[] = {\n")
for (df in c(1:30, 40, 60, 120, Inf)) {
  q <- round(qt(c(0.95, 0.975, 0.995), df), 3)
  cat(sprintf("    {%d, %.3f, %.3f, %.3f},\n", if (is.finite(df)) df else 0L, q[1], q[2], q[3]))
}
cat("};\n")

# Fisher interval tanh(atanh(r) -+ crit / sqrt(m - 1)).
cat("struct FisherCiCase { double r, m, crit, lower, upper; };\n")
cat("constexpr FisherCiCase FISHER_CI[] = {\n")
for (p in list(c(0, 10, 2.228), c(0.5, 28, 2.048), c(0.4708709, 28, 2.048), c(0, 2, 4.303),
               c(-0.3, 50, 2.000), c(0.95, 5, 9.925))) {
  r <- p[1]; m <- p[2]; k <- p[3]
  cat(sprintf("    {%s, %s, %s, %s, %s},\n", num(r), num(m), num(k),
              num(tanh(atanh(r) - k / sqrt(m - 1))), num(tanh(atanh(r) + k / sqrt(m - 1)))))
}
cat("};\n")
