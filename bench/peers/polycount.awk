# polycount in awk: below 94000000 the answer is exact in a double.
$1 < 0 { exit }
{ printf "%.0f\n", $1 * ($1 + 1) / 2 + 1 }
