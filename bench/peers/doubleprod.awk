# doubleprod in awk: twice the product is exact in a double for factors
# below 60000000 in magnitude; it is then wrapped to 32 bits by hand.
{
    p = (2 * $1 * $2) % 4294967296
    if (p < 0) p += 4294967296
    if (p >= 2147483648) p -= 4294967296
    printf "%d\n", p
}
