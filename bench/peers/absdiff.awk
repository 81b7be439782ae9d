# absdiff in awk: the distance of the pair, rounded by printf.
{ d = $1 - $2; if (d < 0) d = -d; printf "%.0f\n", d }
