# Bar chart of the benchmark medians, one group per program and input.
# usage: gnuplot -e "data='chart.dat'; out='chart.png'" bench/chart.gp
set terminal pngcairo size 1400,640 font "sans,10"
set output out
set title "Median wall time per input (log scale; lower is faster)"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set boxwidth 0.9
set logscale y
set format y "%g"
set ylabel "seconds"
set grid ytics
set key outside top center horizontal
set datafile missing "-"
set xtics rotate by -30 noenhanced
set yrange [0.001:*]
plot data using 2:xtic(1) title "cat (floor)" lc rgb "#9e9e9e", \
     '' using 3 title "ours" lc rgb "#1f77b4", \
     '' using 4 title "peer tool" lc rgb "#ff7f0e", \
     '' using 5 title "before (v0.1.0)" lc rgb "#d62728"
