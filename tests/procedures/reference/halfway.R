# Result lines whose value lies exactly halfway between two shown values, one
# or more for each procedure, worked out with R apart from the C++ code. The
# PC run-time library rounded such a half away from zero, where R's sprintf
# (the C library's) rounds it to even; fixed() below does the former: it
# reads the value's exact decimal digits (sprintf writes them exactly) and
# rounds a 5 followed by nothing but zeros upwards in size.
# Run: Rscript halfway.R > halfway.txt
fixed <- function(x, places) {
  digits <- sprintf("%.80f", abs(x))
  frac <- sub("^[0-9]*\\.", "", digits)
  rest <- substring(frac, places + 2)
  if (substr(frac, places + 1, places + 1) == "5" && !grepl("[1-9]", rest)) {
    away <- (trunc(abs(x) * 10^places) + 1) / 10^places
    return(paste0(if (x < 0) "-" else "", sprintf("%.*f", places, away)))
  }
  sprintf("%.*f", places, x)
}
left <- function(text, width) formatC(text, width = -width)
line <- function(label, x, places, width) cat("[", label, left(fixed(x, places), width), "]\n", sep = "")

cat("== A: 2 2 100 0.015625\n")
line(" Chi-square        = ", 0.015625, 5, 8)
cat("== A: 2 2 100 0.015635 (stored below the half)\n")
line(" Chi-square        = ", 0.015635, 5, 8)

cat("== B: 1 1 1 7, no correction\n")
m <- matrix(c(1, 1, 1, 7), 2)
X <- unname(suppressWarnings(chisq.test(m, correct = FALSE))$statistic)
line(" Chi^2 = ", X, 5, 12)
line("    Phi   = ", sqrt(X / 10), 5, 8)
line("    Phi^2 = ", X / 10, 5, 8)

cat("== C: 0 1 / 1 7\n")
m <- rbind(c(0, 1), c(1, 7))
X <- unname(suppressWarnings(chisq.test(m, correct = FALSE))$statistic)
line(" Chi-square        = ", X, 5, 8)
line(" Phi               = ", sqrt(X / 9), 5, 8)

# 128 untied cases with 3937 discordant pairs: S = 8128 - 2 * 3937 = 254.
cat("== D: 128 cases, S 254\n")
s <- 254
tau <- s / (128 * 127 / 2)
line(" Tau = ", tau, 4, 12)

# Group I 33 to 46 and 52, group II the other values of 1 to 79.
cat("== J: 15 and 64 values\n")
one <- c(33:46, 52)
two <- setdiff(1:79, one)
w <- unname(wilcox.test(one, two, exact = FALSE, correct = FALSE)$statistic)
u <- min(w, 15 * 64 - w)
z <- abs(u - 15 * 64 / 2) / sqrt(15 * 64 * (79 + 1) / 12)
cat("[ U  = ", left(sprintf("%.0f", u), 8), "  U' = ", sprintf("%.0f", 15 * 64 - u), "]\n", sep = "")
cat("[ z  = ", left(fixed(z, 3), 8), "  p <= ", fixed(pnorm(z, lower.tail = FALSE), 4), "]\n", sep = "")
