# Reference values for the settings file scrambling, worked out apart from
# the C++ code: the seed of the key word "lantern", the offsets k (0 to 95) of
# the first draws of the 48-bit generator, and the scrambled bytes of the
# texts used by the settings tests.
# Run: Rscript settings_scramble.R > settings_scramble.txt
two24 <- 2^24
two48 <- 2^48

keyseed <- function(word) {
  s <- 0
  for (ch in utf8ToInt(word)) s <- (s * 8 + ch) %% 2^32
  s
}

# X = a * X + c modulo 2^48, with X and a split into 24-bit halves so every
# intermediate stays an exact integer in a double.
a <- 25214903917  # 0x5DEECE66D
ah <- floor(a / two24); al <- a %% two24
step <- function(x) {
  xh <- floor(x / two24); xl <- x %% two24
  lo <- al * xl
  mid <- ((ah * xl + al * xh) %% two24) * two24
  (lo + mid + 11) %% two48
}

offsets <- function(seed, n) {
  x <- seed * 65536 + 13070   # 0x330E
  k <- integer(n)
  for (i in seq_len(n)) { x <- step(x); k[i] <- floor(x / two48 * 96) }
  k
}

scramble <- function(text, k) {
  p <- utf8ToInt(text)
  s <- p + k[seq_along(p)]
  s <- ifelse(s > 127, s - 96, s)
  c(s, 227)   # 0xE3 ends the field
}

seed <- keyseed("lantern")
cat("seed", sprintf("%.0f", seed), "\n")
k <- offsets(seed, 120)
cat("offsets", k, "\n")
long <- paste(rep("0123456789", 10), collapse = "")  # 100 characters
texts <- c("Field one", "County Survey Office", "Department of Statistics",
           "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd", long)
for (t in texts) {
  cat("text", shQuote(t), "\n")
  cat("bytes", sprintf("0x%02X", scramble(t, k)), "\n")
}

# Field 1 of a file with a line break after the output digit: the line feed
# is decoded as the first character, then the bytes of "Field one" with the
# offsets moved on by one.
decode <- function(bytes, k) {
  v <- bytes - k[seq_along(bytes)]
  ifelse(v < 32, v + 96, v)
}
shifted <- decode(c(10, scramble("Field one", k)[1:9]), k)
cat("field1 after line break", sprintf("0x%02X", shifted), "\n")
